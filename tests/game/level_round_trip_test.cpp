// Every generated level parses into its blocks, its tile map and its objects, and the objects write back the
// blocks they were made from: a generator change that breaks a level, or a type name it misspells, fails here.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/common/property_block.h"
#include "base/common/text_files.h"
#include "base/common/text_numbers.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/util_impl.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"
#include "directdrawgraph/picture_fixture.h"
#include "support/test_folder.h"

namespace {

// Blocks the level loader reads itself; every other block names an object type.
const std::set<std::string> kLevelBlocks = {"land",  "level_type",      "add_back",
                                            "water", "save_parameters", "hero_params"};
// Keys every object writes from its own fields.
const std::set<std::string> kBaseKeys = {"go_type", "go_subtype", "status",       "go_id",        "x", "y", "dir",
                                         "r",       "speed",      "vital_status", "draw_priority"};

std::vector<std::string> LevelFiles() {
  std::vector<std::string> names;
  if (DIR* folder = opendir(TOFFEEDEN_DATA_DIR "/levels")) {
    while (dirent* entry = readdir(folder)) {
      std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lev") == 0) names.push_back(name);
    }
    closedir(folder);
  }
  std::sort(names.begin(), names.end());
  return names;
}

UtilImpl* util = nullptr;
Util* ReadUtil() { return util; }
Graph* ReadGraph() { return GetGraph(); }

// The map's lines as the generator wrote them: every line one cell per character.
std::vector<std::string> MapLines(const MiniString& map) {
  std::vector<std::string> lines;
  std::istringstream text(std::string(map.CStr(), map.Length()));
  for (std::string line; std::getline(text, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void CheckWrittenBack(const std::string& where, const PropertyBlock& file, GameObject* object) {
  PropertyBlock saved;
  ASSERT_TRUE(object->SaveProperties(saved)) << where;
  EXPECT_STREQ(saved.Name().CStr(), object->name.CStr()) << where;
  for (const char* key : {"x", "y"})
    if (!file.GetValue(key).Empty()) {
      EXPECT_FLOAT_EQ(static_cast<float>(TextToDouble(saved.GetValue(key).CStr())),
                      static_cast<float>(TextToDouble(file.GetValue(key).CStr())))
          << where << " " << key;
    }
  for (const std::string& key : kBaseKeys) EXPECT_NE(saved.Find(key.c_str()), nullptr) << where << " " << key;
}

// The generated data set behind the test folder, and the game's services read from the test's own.
class GeneratedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunInTestFolder("ln -s '" TOFFEEDEN_DATA_DIR "' data"), 0);
    InitObjectTypes();
    // Monsters and the hero read the running game, whose first making installs its own service readers: it is
    // made before the test's readers are set.
    GetGameImpl();
    util = &levelUtil;
    SetGameServiceReaders(ReadUtil, ReadGraph);
  }
  void TearDown() override {
    SetGameServiceReaders(nullptr, nullptr);
    util = nullptr;
  }
  UtilImpl levelUtil;
};

TEST_F(GeneratedLevels, EveryLevelParsesIntoItsMapAndObjectsAndWritesItsBlocksBack) {
  GetGraph()->SetUtil(&levelUtil);
  Display* display = OpenDisplay(640, 480, true);
  ASSERT_NE(display, nullptr);

  std::vector<std::string> levels = LevelFiles();
  ASSERT_FALSE(levels.empty()) << "no levels in " TOFFEEDEN_DATA_DIR "/levels";
  for (const std::string& level : levels) {
    MiniString text = ReadTextFile((std::string(TOFFEEDEN_DATA_DIR "/levels/") + level).c_str(), 0);
    ASSERT_FALSE(text.Empty()) << level;
    Platform* map = new Platform(text);
    const PropertyFile& file = map->level_file;
    EXPECT_GT(file.BlockCount(), 0u) << level;

    std::vector<std::string> lines = MapLines(file.Title());
    ASSERT_FALSE(lines.empty()) << level;
    EXPECT_EQ(map->cols, static_cast<int>(lines[0].size())) << level;
    EXPECT_EQ(map->rows, static_cast<int>(lines.size())) << level;
    for (const std::string& line : lines) EXPECT_EQ(line.size(), lines[0].size()) << level << ": uneven rows";
    EXPECT_STREQ(levelUtil.GetWorld(), file.Type().CStr()) << level;
    ASSERT_NE(map->tiles, nullptr) << level;
    EXPECT_EQ(display->GetScreen()->GetWidth(), static_cast<uint32_t>(map->cols * 32)) << level;
    EXPECT_EQ(display->GetScreen()->GetHeight(), static_cast<uint32_t>(map->rows * 32)) << level;
    for (int row = 0; row < map->rows; ++row)
      for (int col = 0; col < map->cols; ++col)
        ASSERT_EQ(map->cells[col + row * map->cols], TileCodeOf(lines[static_cast<size_t>(row)][col]))
            << level << " cell " << col << "," << row;

    int heroes = 0;
    for (uint32_t i = 0; i < file.BlockCount(); ++i) {
      const PropertyBlock& block = file.GetBlock(i);
      std::string name = block.Name().CStr();
      std::string where = level + " block " + std::to_string(i) + " \"" + name + "\"";
      if (name == "land") {
        EXPECT_TRUE(map->ReadLand(block)) << where;
        continue;
      }
      if (name == "hero_params") {
        HeroParams params;
        EXPECT_TRUE(params.Read(block)) << where;
        continue;
      }
      if (kLevelBlocks.count(name)) continue;
      heroes += name == "hero";
      GameObject* object = CreateObject(name.c_str(), block);
      ASSERT_NE(object, nullptr) << where << " names no object type";
      CheckWrittenBack(where, block, object);
    }
    EXPECT_EQ(heroes, 1) << level;
    DeleteAllObjects();
    delete map;
  }
}

bool ReadDisplayView(GameRect* view) {
  Rect rect;
  GetGraph()->GetDisplay()->GetViewRect(&rect);
  *view = GameRect{rect.left, rect.top, rect.right, rect.bottom};
  return true;
}

TEST_F(GeneratedLevels, TheFirstLevelDrawsItsTilesAndItsObjectsInView) {
  SetViewRectReader(ReadDisplayView);
  GetGraph()->SetUtil(&levelUtil);
  Display* display = OpenDisplay(640, 480, true);
  ASSERT_NE(display, nullptr);

  Platform* map = new Platform(ReadTextFile(TOFFEEDEN_DATA_DIR "/levels/01.lev", 0));
  const PropertyFile& file = map->level_file;
  std::vector<GameObject*> objects;
  for (uint32_t i = 0; i < file.BlockCount(); ++i)
    if (GameObject* object = CreateObject(file.GetBlock(i).Name().CStr(), file.GetBlock(i))) objects.push_back(object);
  ASSERT_FALSE(objects.empty());
  // The view over the bottom of the level, as the camera shows the start.
  Rect view{0, map->rows * 32 - 413, 640, map->rows * 32};
  display->SetViewRect(&view);
  ASSERT_TRUE(map->Draw());
  UpdateAllObjects(0.01f);  // the pass that takes the view the draw pass culls by
  DrawAllObjects();
  Surface* screen = display->GetScreen();
  int objectsInView = 0;
  for (GameObject* object : objects) {
    int left = static_cast<int>(object->x - object->r), top = static_cast<int>(object->y - object->r);
    if (left < view.left || top < view.top || left >= view.right || top >= view.bottom) continue;
    ++objectsInView;
  }
  EXPECT_GT(objectsInView, 0);
  ASSERT_TRUE(screen->SaveBmp("level.bmp"));
  ASSERT_EQ(RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR "' && cp level.bmp '" TOFFEEDEN_SHOT_DIR "/level_01.bmp'"),
            0);
  DeleteAllObjects();
  delete map;
  SetViewRectReader(nullptr);
}

}  // namespace
