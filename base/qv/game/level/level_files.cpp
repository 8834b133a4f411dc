// Level files: the level list, loading a level from its file or a text, its blocks, and the loading screen.
#include "base/qv/game/level/level_files.h"

#include <new>

#include "base/common/fatal.h"
#include "base/common/file_list.h"
#include "base/common/folders.h"
#include "base/common/log.h"
#include "base/common/property_file.h"
#include "base/common/text_files.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/util.h"
#include "base/platform/files.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/effects/bubble.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/monsters/bosses.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// Turns a level file, or a level's text, into a level ready to play. LoadLevel picks a file from
// the cached list and hands its text to LoadLevelText, which tears down the old level, checks the
// text, builds the platform, applies the blocks one by one and creates the hero last. It then runs
// one step of play behind the loading picture. A failure comes back as false, and LoadLevel turns
// it into game over. DrawLoadingScreen is called along the way to show progress.
constexpr const char* kSourceFile = "base\\qv\\game\\game_main";

// The level files on disk: only regular files count, so a folder named "x.lev" is not a level.
class LevelFileList : public FileListBase {
 public:
  explicit LevelFileList(const MiniString& folder) {
    FileList all((folder + "*.lev").CStr());
    directory = all.Directory();
    for (uint32_t i = 0; i < all.Count(); ++i)
      if (platform::IsRegularFile((folder + all.Get(i)).CStr())) names.PushBack(all.Get(i));
    // A folder without usable level files counts as a failed listing.
    failed = names.Size() == 0;
  }
};

// The word becomes part of a path, so dots, slashes and capitals are refused: "ice_2" passes,
// "..\ice" does not. An empty word passes.
bool IsPlainFolderName(const MiniString& word) {
  for (uint32_t i = 0; i < word.Length(); ++i) {
    char c = word[i];
    bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// The map's size as the tile map measures it: the first row's run of cell bytes (bytes above 32, read as signed)
// after the leading control bytes gives the columns, all cell bytes over the columns the rows. A map without
// cells, or one too large for the tile map (a side or the area), is no level.
bool MapFitsTileMap(const MiniString& map) {
  uint32_t first = 0;
  while (first < map.Length() && static_cast<signed char>(map[first]) < 32) ++first;
  int64_t cols = 0, cells = 0;
  bool inFirstRow = true;
  for (uint32_t i = first; i < map.Length(); ++i) {
    bool cell = static_cast<signed char>(map[i]) > 32;
    inFirstRow = inFirstRow && cell;
    cols += inFirstRow ? 1 : 0;
    cells += cell ? 1 : 0;
  }
  return cols > 0 && cols <= Platform::kMaxMapCells && cells / cols > 0 && cells / cols <= Platform::kMaxMapCells &&
         cols * (cells / cols) <= Platform::kMaxMapArea;
}

// Pixels per second: far beyond any flood that can be played, and small enough that a step's rise (at most
// 0.03 s of it) added to a height within the largest level stays far inside the int range.
constexpr float kMaxWaterSpeed = 1000000;

// An unknown or missing word keeps the type already set. No word gives LEVEL_BOSS; LoadLevelText
// sets that itself when it finds living bosses.
LevelType LevelTypeNamed(const MiniString& word, LevelType unchanged) {
  if (word == "normal" || word == "vertical") return LEVEL_NORMAL;
  if (word == "horizontal") return LEVEL_HORIZONTAL;
  if (word == "point") return LEVEL_POINT;
  return unchanged;
}

}  // namespace

bool IsPlayableLevel(const PropertyFile& file) {
  // The file's type is the name of the world's folder and its title is the map.
  return file.BlockCount() > 0 && IsPlainFolderName(file.Type()) && MapFitsTileMap(file.Title());
}

bool IsLevelTextSizeAccepted(const MiniString& text, const char* fileName) {
  if (text.Length() <= kMaxLevelTextBytes) return true;
  LogMessage("##QV level text too large = %s, %u bytes, at most %u\n", fileName, text.Length(), kMaxLevelTextBytes);
  return false;
}

const FileListBase& GameImpl::LevelList() {
  if (!retrieved_levels) {
    retrieved_levels = new (std::nothrow) LevelFileList(GetLevelsPath());
    if (!retrieved_levels) OutOfMemory("GameImpl::LoadLevel: new retrieved_levels", kSourceFile, 1413);
  }
  return *retrieved_levels;
}

// LoadLevelText leaves the state at GS_LOADING when it fails, so whoever calls it directly has to
// move the state on.
bool GameImpl::LeavePlayAfterFailedLoad() {
  LogMessage("##QV GameImpl::LoadLevel failed level = %d, leaving play\n", level_index);
  state = GS_GAME_OVER_START;
  return false;
}

bool GameImpl::LoadLevel(int index, bool fromSave) {
  if (index < 0) index = level_index;
  const FileListBase& levels = LevelList();
  // Past the list there is no file to read (the folder itself would be read on Linux).
  if (static_cast<uint32_t>(index) >= levels.Count()) {
    LogMessage("##QV GameImpl::LoadLevel NOT LOAD LEVEL\n");
    return LeavePlayAfterFailedLoad();
  }
  MiniString path = GetLevelsPath() + levels.Get(static_cast<uint32_t>(index));
  MiniString text = ReadTextFile(path.CStr(), 0);
  if (!IsLevelTextSizeAccepted(text, path.CStr())) {
    LogMessage("##QV GameImpl::LoadLevel NOT LOAD LEVEL\n");
    return LeavePlayAfterFailedLoad();
  }
  if (!LoadLevelText(text, fromSave)) return LeavePlayAfterFailedLoad();
  level_index = index;
  AutoSave();
  LogMessage("##QV GameImpl::LoadLevel ok level = %d\n", index);
  return true;
}

bool GameImpl::LoadLevelText(const MiniString& text, bool fromSave) {
  state = GS_LOADING;
  ReleaseWorldPicture();
  wait_timer = -1;
  MiniString backName = default_add_back;
  RequireDisplay()->SetAddBackEnabled(false);
  level_type = LEVEL_NORMAL;
  dist = 163.2f;
  world_width = world_height = 0;
  wait_start = 180;
  water_height = 0;
  water_speed = 10;
  land_blocks.Clear();
  // A new game may start over a level in play: its generators go before the objects they stand among.
  bonus_controlling.Clear();
  DeleteAllObjects();
  BossBar::ClearAll();
  delete platform;
  platform = nullptr;

  // Refused before the map is built: a world word that leaves the data folder must not become the world.
  if (!IsPlayableLevel(PropertyFile(text))) {
    LogMessage("##QV GameImpl::LoadLevel NOT LOAD LEVEL\n");
    return false;
  }
  platform = new (std::nothrow) Platform(text);
  if (!platform) OutOfMemory("GameImpl::LoadLevel: new Platform", kSourceFile, 1476);
  LogMessage("##QV  GameImpl::LoadLevel platform = %p\n", static_cast<void*>(platform));
  bonus_controlling.ReInit();
  if (platform->level_file.BlockCount() == 0 || platform->cols == 0 || platform->rows == 0) {
    LogMessage("##QV GameImpl::LoadLevel NOT LOAD LEVEL\n");
    return false;
  }
  LogMessage("##QV GameImpl::LoadLevel load level ok\n");

  const MiniString& fileWorld = platform->level_file.Type();
  if (world == fileWorld) {
    if (music_world != world) PlayWorldMusic(world.CStr());
  } else {
    MiniString oldWorld = world;
    ChangeWorld(oldWorld, fileWorld);
    world = fileWorld;
  }
  music_world = world;
  if (fromSave) {
    ReleaseWorldPicture();
    wait_timer = -1;
  }

  DrawLoadingScreen(10, true);
  const PropertyFile& file = platform->level_file;
  uint32_t count = file.BlockCount();
  PropertyBlock heroBlock;
  for (uint32_t i = 0; i < count; ++i) {
    if (i % 5 == 0) DrawLoadingScreen(static_cast<int>(10 + i * 90 / count), true);
    ApplyLevelBlock(file.GetBlock(i), &heroBlock, &backName);
  }
  // Taken after the blocks, so that a restart of a loaded game goes back to the save's score and hero.
  start_score = score;
  HeroParams* heroEntry = HeroParamsTable::Find("hero");
  start_hero_params = heroEntry ? *heroEntry : HeroParams();
  SortObjectsByType();

  GameObject* hero = CreateObject("hero", heroBlock);
  if (!hero || hero->go_type != GO_HERO) {
    LogMessage("##QV GameImpl::LoadLevel NOT LOAD LEVEL\n");
    return false;
  }
  if (Hero* player = dynamic_cast<Hero*>(hero)) {
    player->UpdateCamera();
    if (reset_hero_speed) {
      player->speed = 1.5f;
      if (player->params) player->params->speed = 1.5f;
      reset_hero_speed = false;
    }
  }
  if (!BossBar::AllBossesDead()) {
    level_type = LEVEL_BOSS;
    music_world = "boss";
    PlayWorldMusic("boss");
  }
  world_width = platform->cols * 32;
  world_height = platform->rows * 32;
  SetBubbleSurface(static_cast<float>(world_height - static_cast<int>(water_height) + 16));
  SetBubbleSpeed(water_speed, 1.0f);
  LoadBackground(backName);
  RequireDisplay()->SetAddBackEnabled(true);
  if (util) util->OnLevelLoaded();

  // One step and one picture while the loading picture still covers the level: objects near the hero wake.
  state = GS_PLAY;
  wake_timer = -1;
  Update(0.01f, now);
  Draw();
  state = GS_LOADING;
  if (!(wait_timer > 0)) load_level_sound.Play(255, 0, false);
  fade_timer = 2;
  return true;
}

// False means that no object was made for the block. LoadLevelText ignores this, so a level with
// an unknown block still loads.
bool GameImpl::ApplyLevelBlock(const PropertyBlock& block, PropertyBlock* heroBlock, MiniString* backName) {
  const MiniString& name = block.Name();
  if (name == "hero") {
    *heroBlock = block;
  } else if (name == "land") {
    platform->ReadLand(block);
    land_blocks.PushBack(block);
  } else if (name == "level_type") {
    ReadLevelType(block);
  } else if (name == "add_back") {
    const MiniString& picture = block.GetValue("name");
    if (IsRelativeDataName(picture.CStr())) *backName = picture;
    // With the remembered name cleared, LoadBackground loads the picture even if it has the same
    // name as the last one.
    if (!backName->Empty()) add_back_name.Clear();
  } else if (name == "water") {
    ReadWater(block);
  } else if (name == "save_parameters") {
    ReadSaveParameters(block);
  } else if (name == "hero_params") {
    HeroParams params;
    params.Read(block);
    HeroParamsTable::Set(block.GetValue("name").CStr(), params);
  } else {
    return CreateObject(name.CStr(), block) != nullptr;
  }
  return true;
}

void GameImpl::ReadLevelType(const PropertyBlock& block) {
  float value = 0;
  // Distances and points are given in cells and kept in pixels: an x of 10 becomes 320. The
  // default of 163.2 is 5.1 cells.
  dist = ReadFloatKey(block, "dist", &value) ? value * 32 : 163.2f;
  if (ReadFloatKey(block, "x", &value)) goal_x = value * 32;
  if (ReadFloatKey(block, "y", &value)) goal_y = value * 32;
  level_type = LevelTypeNamed(block.GetValue("type"), level_type);
  int reset = 0;
  reset_hero_speed = ReadIntKey(block, "reset_hero_speed", &reset) && reset != 0;
}

void GameImpl::ReadWater(const PropertyBlock& block) {
  // The height becomes the water line in int pixels: it is kept within the level. The speed is kept to what one
  // step's rise can add to a height within the level and still give an int line.
  ReadFloatKeyWithin(block, "height", 0, static_cast<float>(platform->rows * 32), &water_height);
  ReadFloatKey(block, "wait_start", &wait_start);
  ReadFloatKeyWithin(block, "speed", -kMaxWaterSpeed, kMaxWaterSpeed, &water_speed);
}

void GameImpl::ReadSaveParameters(const PropertyBlock& block) {
  int value = 0;
  ReadIntKey(block, "level", &value);
  // The index goes to the level list and the casket's table: kept inside the list.
  int last = static_cast<int>(LevelList().Count()) - 1;
  // With 12 levels, 40 becomes 11 and -3 becomes 0. An empty list makes last -1, and the next line
  // still gives 0.
  if (value > last) value = last;
  level_index = value < 0 ? 0 : value;
  // Zeroed before each read so that a missing key does not take over the number read before it.
  value = 0;
  ReadIntKey(block, "score", &value);
  score = value;
  value = 0;
  ReadIntKey(block, "hero_type", &value);
  SetHeroType(value);
}

void GameImpl::LoadBackground(const MiniString& name) {
  if (name == add_back_name) return;
  add_back_name = name;
  MiniString path = name == default_add_back ? GetDataPath() + world + "\\" + name : GetDataPath() + "default\\" + name;
  RequireDisplay()->LoadAddBack(path.CStr());
}

bool GameImpl::DrawLoadingScreen(int percent, bool clear) {
  Display* display = GetDisplay();
  Surface* picture = wait_back_image;
  // Before the hero exists there is no camera to follow, so the view is the whole 640 by 480
  // screen.
  if (Hero* hero = GetHero(0)) {
    hero->UpdateCamera();
  } else if (display) {
    Rect whole{0, 0, 640, 480};
    display->SetViewRect(&whole);
  }
  if (world_picture && world_picture->GetWidth() && world_picture->GetHeight() && wait_timer > 0)
    picture = world_picture;
  if (!picture || picture->IsEmpty() || !display) return false;
  if (clear) display->DrawToBack(0, 0, picture, nullptr);
  // No bar while a world picture is waited on, as wait_timer is then above 0.
  if (wait_timer < 0 && bar_image && !bar_image->IsEmpty()) {
    int barWidth = static_cast<int>(bar_image->GetWidth());
    int barHeight = static_cast<int>(bar_image->GetHeight());
    int x = (static_cast<int>(picture->GetWidth()) - barWidth) / 2;
    // The bar's picture holds two bars, the filled one above the empty one, so the bar on screen
    // is half its height.
    int y = (static_cast<int>(picture->GetHeight()) - barHeight / 2) / 2;
    // At 55 percent a bar 200 wide shows 110 pixels of the upper half, then the lower half from
    // 110 on, so the two parts meet without overlap.
    int filled = barWidth * percent / 100;
    Rect under{0, 0, barWidth, barHeight / 2};
    display->DrawToBack(x, y, picture, &under);
    Rect full{0, 0, filled, barHeight / 2};
    display->DrawToBack(x, y, bar_image, &full);
    Rect empty{filled, barHeight / 2, barWidth, barHeight};
    display->DrawToBack(x + filled, y, bar_image, &empty);
  }
  display->Present();
  return true;
}

void GameImpl::DrawBar(Surface* picture, int percent, uint8_t alpha) {
  Surface* screen = GetScreen();
  Display* display = GetDisplay();
  if (!screen || !picture || !bar_image || bar_image->IsEmpty()) return;
  Rect view{0, 0, 0, 0};
  display->GetViewRect(&view);
  int barWidth = static_cast<int>(bar_image->GetWidth());
  int barHeight = static_cast<int>(bar_image->GetHeight());
  // Drawn straight onto the screen surface, so the view's corner is added: a 640-wide picture, a
  // 200-wide bar and a view starting at 32 give 220 + 32 = 252.
  int x = (static_cast<int>(picture->GetWidth()) - barWidth) / 2 + view.left;
  int y = (static_cast<int>(picture->GetHeight()) - barHeight / 2) / 2 + view.top;
  int filled = barWidth * percent / 100;
  Rect full{0, 0, filled, barHeight / 2};
  screen->BltBlend(x, y, bar_image, &full, alpha, true);
  Rect empty{filled, barHeight / 2, barWidth, barHeight};
  screen->BltBlend(x + filled, y, bar_image, &empty, alpha, true);
}
