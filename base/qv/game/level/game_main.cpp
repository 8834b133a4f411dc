// The running game: construction, the Game slots, the state machine of a level, goals and worlds.
#include "base/qv/game/level/game_main.h"

#include "base/common/fatal.h"
#include "base/common/file_list.h"
#include "base/common/folders.h"
#include "base/common/ini_file.h"
#include "base/common/log.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/key_press.h"
#include "base/framework/util.h"
#include "base/platform/clock.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/effects/bubble.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/monsters/bosses.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/resource_folders.h"

// Drives the game as a state machine: Update limits the time step and acts on state, while calls
// such as CompleteLevel, RestartLevel and GameOver mainly set a state for the next Update to carry
// out. Levels are thus torn down between steps, not from inside an object's own update. A level
// passes through loading, play, goal and completion, then leads to the next level or the end.
// SetUtil and SetGraph bring in the services, and GetGameImpl gives everyone the same instance.
float LevelStartTime = 0;

namespace {

// The unit named in the assertion reports.
constexpr const char* kSourceFile = "base\\qv\\game\\game_main";

constexpr float kWakeDistanceSquared = 640000;  // 800 pixels

float ClampSpeed(float value, float fallback) {
  // NaN is the one value unequal to itself. It would pass both limits below, as comparisons with
  // it are false.
  if (value != value) return fallback;
  // 0 froze every object, a negative value ran them backwards, a large one let them pass through walls.
  if (value < 0.25f) return 0.25f;
  if (value > 4) return 4;
  return value;
}

bool ReadDisplayView(GameRect* view) {
  Graph* graph = GetGameImpl()->graph;
  Display* display = graph ? graph->GetDisplay() : nullptr;
  // On false the caller's rectangle is left as it was.
  if (!display) return false;
  Rect rect;
  display->GetViewRect(&rect);
  *view = GameRect{rect.left, rect.top, rect.right, rect.bottom};
  return true;
}

Util* ReadGameUtil() { return GetGameImpl()->util; }
Graph* ReadGameGraph() { return GetGameImpl()->graph; }
void WakeNearHero(GameObject* object) { GetGameImpl()->WakeIfNearHero(object); }

// Whether the text begins with a decimal number ([blanks][sign][digits][.digits]), as the float reader takes it.
bool StartsWithNumber(const MiniString& text) {
  // " -.5" passes: blank, sign, point, digit. "fast", "-" and an empty text do not. The length is
  // tested before each character is read.
  uint32_t i = 0;
  while (i < text.Length() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.Length() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.Length() && text[i] == '.') ++i;
  return i < text.Length() && text[i] >= '0' && text[i] <= '9';
}

}  // namespace

float GetGameSpeed(float defaultSpeed) {
  // The static is set once, by the first call. Later calls get that value whatever default they
  // pass, and an edited options file counts from the next start.
  static float speed = [defaultSpeed] {
    IniFile ini(options::kFileName, 1);
    // The float reader makes 0 of a text without a number; here that is no setting, not a standstill.
    if (!StartsWithNumber(ini.GetString("game", "speed", ""))) return ClampSpeed(defaultSpeed, 1.0f);
    return ClampSpeed(ini.GetFloat("game", "speed", defaultSpeed), 1.0f);
  }();
  return speed;
}

GameImpl::GameImpl() : game_speed(GetGameSpeed(1.0f)) {}

// The object model reads the game's view, services and wake rule through these hooks from the moment the shell
// hands the game its services; until then whoever drives the objects may set its own.
void GameImpl::HookIntoObjectModel() {
  SetViewRectReader(ReadDisplayView);
  SetGameServiceReaders(ReadGameUtil, ReadGameGraph);
  SetNearHeroWaker(WakeNearHero);
}

GameImpl::~GameImpl() {
  // The services are borrowed and are not released here; the level list is owned, and the pictures
  // hold references that are given back.
  util = nullptr;
  delete retrieved_levels;
  retrieved_levels = nullptr;
  LogMessage("##QV GameImpl::~GameImpl()\n");
  ReleasePictures();
}

void GameImpl::ReleasePictures() {
  // A new picture member must be added both here and to the resets below. The nulls allow a second
  // call without a second release.
  GraphObject* held[] = {info_image, panel_surface, plate_image,   water_back_image, wave_sprite, wait_back_image,
                         bar_image,  world_picture, victory_image, small_font,       middle_font};
  for (GraphObject* object : held)
    if (object) object->Release();
  info_image = panel_surface = plate_image = water_back_image = wait_back_image = bar_image = nullptr;
  world_picture = victory_image = nullptr;
  wave_sprite = nullptr;
  small_font = middle_font = nullptr;
}

void GameImpl::ReleaseWorldPicture() {
  if (world_picture) world_picture->Release();
  world_picture = nullptr;
}

void GameImpl::SetUtil(Util* newUtil) {
  util = newUtil;
  // Either service may arrive first; each installs the same hooks, so doing it twice changes
  // nothing.
  if (util) HookIntoObjectModel();
}

Display* GameImpl::GetDisplay() { return graph ? graph->GetDisplay() : nullptr; }

Graph* GameImpl::RequireGraph() {
  if (!graph) AssertFailed("GetGameImpl() || GetGameImpl()->graph", kSourceFile, __LINE__);
  return graph;
}

Util* GameImpl::RequireUtil() {
  if (!util) AssertFailed("GetGameImpl() || GetGameImpl()->util", kSourceFile, __LINE__);
  return util;
}

// The Require methods report a missing service as a failed assertion, while GetDisplay and
// GetScreen quietly return null for callers that can do without.
Display* GameImpl::RequireDisplay() {
  Display* display = GetDisplay();
  if (!display)
    AssertFailed("GetGameImpl() || GetGameImpl()->graph || GetGameImpl()->graph->GetDisplay()", kSourceFile, __LINE__);
  return display;
}

Surface* GameImpl::GetScreen() {
  Display* display = GetDisplay();
  return display ? display->GetScreen() : nullptr;
}

bool GameImpl::SetGraph(Graph* newGraph) {
  // The first graph stays: a later call succeeds only when it names the same one.
  if (graph) return newGraph == graph;
  graph = newGraph;
  LogMessage("##QV GameImpl::SetGraph result = %d\n", newGraph != nullptr ? 1 : 0);
  if (graph) HookIntoObjectModel();
  return newGraph != nullptr;
}

void GameImpl::Init() {
  // The part inside runs while the state is GS_NONE, once per start. The part below runs for each
  // new game and puts the hero's parameters back to their defaults.
  if (state == GS_NONE) {
    ResourceFolderRegistrar::Flush();
    HeroParamsTable::CreateDefault("hero");
    state = GS_NEW;
    LoadPlayScreen();
  }
  hero_params = HeroParamsTable::Find("hero");
  if (hero_params) *hero_params = HeroParams();
  LoadRainbowFrames();
}

void GameImpl::LoadPlayScreen() {
  GameResources* resources = GameResources::Get();
  const MiniString& menu = GetMenuPath();
  info_image = resources->LoadSurface((menu + "info").CStr(), false);
  bool haveInfo = info_image && !info_image->IsEmpty();
  // The panel is a surface of its own with the info picture copied in, so drawing text on it
  // leaves info_image untouched. Without that picture it measures 640 by 40.
  panel_surface =
      resources->CreateSurface(haveInfo ? info_image->GetWidth() : 640, haveInfo ? info_image->GetHeight() : 40);
  if (panel_surface && haveInfo) panel_surface->Blt(0, 0, info_image, nullptr, false);
  plate_image = resources->LoadSurface((menu + "label\\info_blank").CStr(), false);
  water_back_image = resources->LoadSurface("water_back", false);
  wave_sprite = resources->LoadSprite("wave", 4, 2);
  // This picture and the next may already be loaded; loading again would overwrite the pointer and
  // lose its reference.
  if (!wait_back_image) wait_back_image = resources->LoadSurface((menu + "load_level_wait_back").CStr(), false);
  if (!bar_image) bar_image = resources->LoadSurface((menu + "load_level_bar").CStr(), false);
  victory_image = resources->LoadSurface((menu + "victory_back").CStr(), false);
  // The fonts come after the panel, because LoadPanelFont makes panel_surface their target.
  small_font = LoadPanelFont((menu + "small_font").CStr());
  middle_font = LoadPanelFont((menu + "middle_font").CStr());
  hurry_up_sound.Load("hurry_up", "default");
  victory_sound.Load("victory", "default");
  load_level_sound.Load("load_level", "default");
  flood_sound.Load("flood", "default");
}

Font* GameImpl::LoadPanelFont(const char* name) {
  Font* font = GameResources::Get()->LoadFont(name, 16, 16, 0);
  if (font) {
    font->SetTarget(panel_surface);
    font->SetColorKeyed(true);
  }
  return font;
}

bool GameImpl::NewGame() {
  level_index = 0;
  score = 0;
  music_world = "";
  add_back_name.Clear();
  Init();
  state = GS_NEW;
  SeedRandomFromCalendar();
  GameResources::Get()->tracking = true;
  // The second argument is false for a level entered afresh and true when GS_RESTART loads the
  // same level again.
  return LoadLevel(0, false);
}

bool GameImpl::CompleteLevel() {
  state = GS_LEVEL_COMPLETE;
  flood_sound.Stop();
  return true;
}

// Objects and score stay as they are until the next Update handles GS_RESTART.
bool GameImpl::RestartLevel() {
  add_back_name.Clear();
  ReleaseWorldPicture();
  LoadRainbowFrames();
  state = GS_RESTART;
  flood_sound.Stop();
  return true;
}

bool GameImpl::EndGame() {
  ReleaseRainbowFrames();
  GameResources::Get()->ReleaseAll();
  // DestroyLevel leaves the state at GS_DESTROYED, so whoever calls EndGame must set the final
  // state afterwards.
  DestroyLevel();
  world = "";
  return true;
}

void GameImpl::GameOver() {
  state = GS_GAME_OVER_START;
  flood_sound.Stop();
}

// Any other type leaves the hero as it was. The prefix takes effect at the next LoadRainbowFrames,
// so the type has to be chosen before the frames are loaded.
void GameImpl::SetHeroType(int type) {
  if (type == HERO_BOY) {
    hero_type = HERO_BOY;
    hero_name = "boy";
    rainbow_prefix = "r";
  } else if (type == HERO_GIRL) {
    hero_type = HERO_GIRL;
    hero_name = "girl";
    rainbow_prefix = "s";
  }
}

bool GameImpl::SendCommand(const char* command, const char* argument) {
  return util ? util->SendCommand(command, argument) : false;
}

bool GameImpl::Update(float stepDt, float stepNow) {
  static bool firstUpdate = true;
  // A pause of 0.2 seconds counts as 0.03, so after a stall the game slows down instead of making
  // one big jump.
  dt = stepDt < 0.001f ? 0.001f : (stepDt > 0.03f ? 0.03f : stepDt);
  // Catches NaN, which slips through both comparisons above; the negated test is true for it.
  if (!(dt >= 0.001f)) dt = 0.001f;
  now = stepNow;
  // Set before the switch, because several states copy GameClock into LevelStartTime.
  GameClock = now;
  if (firstUpdate) {
    LevelStartTime = GameClock;
    firstUpdate = false;
  }
  switch (state) {
    case GS_LOADING:
      UpdateLoading();
      return true;
    case GS_PLAY:
    case GS_FLOOD:
      return UpdatePlay();
    case GS_GOAL:
      // Play goes on while this runs down, so the hero has up to 10 seconds to collect the
      // casket's bonuses.
      goal_timer -= dt;
      if (goal_timer < 0) {
        state = GS_LEVEL_COMPLETE;
        return true;
      }
      return UpdatePlay();
    case GS_LEVEL_COMPLETE:
      FinishLevel();
      return true;
    case GS_NEXT_LEVEL:
      DestroyLevel();
      level_index += 1;
      LoadLevel(level_index, false);
      victory_sound.Stop();
      LevelStartTime = GameClock;
      return true;
    case GS_RESTART:
      goal_timer = -1;
      DestroyLevel();
      // Score and hero parameters return to their values from the level's start before the level
      // is loaded again.
      score = start_score;
      if (hero_params) *hero_params = start_hero_params;
      LoadLevel(level_index, true);
      return true;
    case GS_GAME_OVER_START:
      SendCommand("game_over", "");
      EndGame();
      // Must follow EndGame, which leaves another state behind.
      state = GS_GAME_OVER;
      return true;
    default:
      return true;
  }
}

void GameImpl::UpdateLoading() {
  // The wait runs first and the fade second, and a key press cuts either short. A negative timer
  // means that its stage is over.
  if (wait_timer >= 0) {
    wait_timer -= dt;
    if (IsAnyKeyPressed()) {
      wait_timer = -1;
      // Gives the player time to let go of the key; otherwise the same press would end the fade in
      // the next step as well.
      platform::SleepMs(300);
    }
    return;
  }
  wait_timer = -1;
  if (fade_timer >= 0) {
    fade_timer -= dt;
    if (IsAnyKeyPressed()) fade_timer = -1;
    return;
  }
  fade_timer = -1;
  // The level's time starts with play, so waiting and fading do not count.
  LevelStartTime = GameClock;
  state = GS_PLAY;
}

void GameImpl::FinishLevel() {
  goal_timer = -1;
  MiniString argument;
  if (level_type == LEVEL_BOSS) argument = GetDataPath() + world + "\\boss_victory";
  SendCommand("start_level_complete", argument.CStr());
  if (level_type == LEVEL_BOSS) {
    if (util) {
      util->StopMusic();
      music_world = "";
    }
    victory_sound.Play(255, 0, false);
  }
  flood_sound.Stop();
  // The list is made here when a saved game was loaded first, so that a save of the last level ends the game
  // instead of asking for a level past the list.
  uint32_t count = LevelList().Count();
  // With 10 levels, index 8 leads on to the next level, and index 9 ends the game.
  if (count - 1 > static_cast<uint32_t>(level_index)) {
    state = GS_NEXT_LEVEL;
  } else {
    EndGame();
    state = GS_ALL_COMPLETE;
  }
}

bool GameImpl::UpdatePlay() {
  // A boss level ends here directly, without the goal countdown; CheckLevelGoal has no case for
  // this type.
  if (level_type == LEVEL_BOSS && BossBar::AllBossesDead()) {
    state = GS_LEVEL_COMPLETE;
    goal_timer = -1;
    return true;
  }
  wake_timer -= dt;
  // The search for sleeping objects runs about once a second, not at each step, with the same 800
  // pixels as WakeIfNearHero.
  if (!(wake_timer > 0)) {
    for (int i = 0; i < GetHeroCount(); ++i) WakeObjectsNear(GetHero(i), 800);
    wake_timer = 1;
  }
  // game_speed scales the objects' time only; the timers in this method run on the plain step.
  bool result = UpdateAllObjects(dt * game_speed);
  // Comes after the objects' update, so a rainbow that has just begun to stand is already counted.
  LimitRainbows();
  UpdateWater();
  if (note_timer >= 0) {
    note_timer -= dt;
    // The note is cleared once, in the step that takes the timer below zero; after that the outer
    // test fails.
    if (note_timer < 0) ClearBonusNote();
  }
  if (kill_blink_timer >= 0) kill_blink_timer -= dt;
  return result;
}

void GameImpl::WakeIfNearHero(GameObject* object) {
  if (!object) return;
  for (int i = 0; i < GetHeroCount(); ++i) {
    Hero* hero = GetHero(i);
    float dx = object->x - hero->x;
    float dy = object->y - hero->y;
    // Squared distances spare the root. Only a sleeping object is changed, so a dead or otherwise
    // marked one keeps its status.
    if (dx * dx + dy * dy <= kWakeDistanceSquared && object->vital_status == VITAL_ASLEEP)
      object->vital_status = VITAL_ACTIVE;
  }
}

void GameImpl::CheckLevelGoal(float heroX, float heroY) {
  // Reaching the goal sets GS_GOAL below, so this test also keeps the casket from being dropped
  // twice.
  if (state != GS_PLAY && state != GS_FLOOD) return;
  Surface* screen = RequireDisplay()->GetScreen();
  float width = screen ? static_cast<float>(screen->GetWidth()) : 0;
  float height = screen ? static_cast<float>(screen->GetHeight()) : 0;
  bool reached = false;
  switch (level_type) {
    case LEVEL_NORMAL:
      // y grows downwards, so the goal is the top strip: with dist 100 a hero at y 99 has reached
      // it.
      reached = heroY < dist;
      break;
    case LEVEL_HORIZONTAL:
      reached = heroX > width - dist;
      break;
    case LEVEL_POINT:
      // With dist 50, a hero 30 across and 39 down from the goal counts: 900 + 1521 is below 2500.
      reached = dist * dist > (heroX - goal_x) * (heroX - goal_x) + (heroY - goal_y) * (heroY - goal_y);
      break;
    default:
      break;
  }
  if (!reached) return;
  ForAllMonsters(true);
  state = GS_GOAL;
  goal_timer = 10;
  // The casket appears 200 pixels above the hero, at least 32 from the edges: a hero at (10, 150)
  // gets it at (32, 32).
  float casketX = heroX < 32 ? 32 : heroX;
  if (casketX > width - 32) casketX = width - 32;
  float casketY = heroY - 200 < 32 ? 32 : heroY - 200;
  if (casketY > height - 32) casketY = height - 32;
  bonus_controlling.SpawnCasket(casketX, casketY, level_index);
  if (platform && platform->tiles) platform->tiles->InvalidateAll();
  RemoveAllBubbles();
}

void GameImpl::DestroyLevel() {
  flood_sound.Stop();
  delete platform;
  platform = nullptr;
  // The generators are game objects too, so they must be deleted and forgotten before
  // DeleteAllObjects, or these pointers would outlive them.
  bonus_controlling.Clear();
  DeleteAllObjects();
  land_blocks.Clear();
  state = GS_DESTROYED;
  goal_timer = -1;
  ClearBonusNote();
  LogMessage("##QV GameImpl::DestroyLevel()\n");
}

void GameImpl::ChangeWorld(const MiniString&, const MiniString& newWorld) {
  PlayWorldMusic(newWorld.CStr());
  ReleaseWorldPicture();
  world_picture = GameResources::Get()->LoadSurface((GetDataPath() + newWorld + "\\load_level").CStr(), false);
  // The world's picture stays up for 15 seconds unless a key is pressed; UpdateLoading counts this
  // down.
  wait_timer = 15;
  Display* display = RequireDisplay();
  display->SetAddBackEnabled(true);
  display->LoadAddBack((GetDataPath() + newWorld + "\\" + add_back_name).CStr());
}

void GameImpl::PlayWorldMusic(const char* name) {
  if (!util) return;
  util->StopMusic();
  // A world without music of its own falls back to the default tune.
  if (!util->PlayMusic(name, 255, true)) util->PlayMusic("default", 255, true);
}

bool GameImpl::Draw() {
  if (state == GS_ALL_COMPLETE) {
    Rect whole{0, 0, 640, 480};
    // The view is set to the full 640 by 480 picture, since the last level may have left it
    // scrolled elsewhere.
    RequireDisplay()->SetViewRect(&whole);
    if (Surface* screen = GetScreen()) {
      screen->Fill(127, 127, 127);
      if (victory_image) screen->Blt(0, 0, victory_image, nullptr, false);
    }
    return true;
  }
  if (state == GS_LOADING) {
    DrawLoadingState();
    return true;
  }
  // Later calls paint over earlier ones: water covers the objects, and the boss bar and plate stay
  // on top.
  if (platform) platform->Draw();
  DrawAllObjects();
  DrawWater();
  BossBar::DrawFirst();
  DrawLevelPlate();
  return true;
}

// The level under its loading picture: opaque during a new world's wait, then fading out.
void GameImpl::DrawLoadingState() {
  if (platform) platform->Draw();
  Rect view{0, 0, 0, 0};
  RequireDisplay()->GetViewRect(&view);
  DrawAllObjects();
  BossBar::DrawFirst();
  DrawLevelPlate();
  // UpdateLoading does not update the objects, so the camera is brought to the first hero here.
  if (Hero* hero = GetHero(0)) hero->UpdateCamera();
  // A world picture that is missing or has no size gives way to the general waiting picture.
  Surface* picture =
      world_picture && world_picture->GetWidth() && world_picture->GetHeight() ? world_picture : wait_back_image;
  Surface* screen = GetScreen();
  if (picture && !picture->IsEmpty() && screen) {
    if (wait_timer > 0) {
      screen->Blt(view.left, view.top, picture, nullptr, false);
      return;
    }
    // The last two seconds of the fade are visible: 2 gives 256, cut to 255, and 1 gives 128.
    int alpha = fade_timer < 0 ? 0 : static_cast<int>(fade_timer * 256 * 0.5f);
    alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    screen->BltBlend(view.left, view.top, picture, nullptr, static_cast<uint8_t>(alpha), true);
    if (picture == wait_back_image) DrawBar(picture, 100, static_cast<uint8_t>(alpha));
  }
  // The picture was painted over the background, so the tiles in view are marked to be drawn
  // again.
  if (Tiles* tiles = graph ? graph->GetMainTiles() : nullptr)
    tiles->InvalidateRect(view.left, view.top, view.right, view.bottom);
}

GameImpl* GetGameImpl() {
  // Built at the first call and kept until the program ends, so the speed setting is read at that
  // moment.
  static GameImpl game;
  return &game;
}

Game* GetGame() { return GetGameImpl(); }
