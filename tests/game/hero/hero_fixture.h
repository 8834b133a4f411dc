// The hero's tests' world: the generated data set's pictures, a windowless display, a level map written by the
// test, controls from a script and play steps of a fixed length driven as the running game drives them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/common/mini_string.h"
#include "base/common/property_block.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/util_impl.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"
#include "directdrawgraph/picture_fixture.h"
#include "support/test_folder.h"

// The controls a person would hold, one value per step.
class ScriptedUtil : public UtilImpl {
 public:
  uint32_t ReadControls() override { return bits; }
  uint32_t bits = 0;
};

inline Util* FixtureUtil() { return GetGameImpl()->util; }
inline Graph* FixtureGraph() { return GetGameImpl()->graph; }

inline bool ReadFixtureView(GameRect* view) {
  Display* display = GetGraph()->GetDisplay();
  if (!display) return false;
  Rect rect;
  display->GetViewRect(&rect);
  *view = GameRect{rect.left, rect.top, rect.right, rect.bottom};
  return true;
}

// A level text of the insect world from map rows (one string per row) and object blocks.
inline std::string LevelText(const std::vector<std::string>& rows, const std::string& blocks = "") {
  std::string text = "[\ninsect\n" + blocks + "#\n";
  for (const std::string& row : rows) text += row + "\n";
  return text + "#\n]\n";
}

// An open map of cols x rows with an impassable floor in the last row, and cells set by (col, row, char).
struct MapCell {
  int col;
  int row;
  char code;
};
inline std::vector<std::string> OpenMap(int cols, int rows, const std::vector<MapCell>& cells = {}) {
  std::vector<std::string> map(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.'));
  map.back() = std::string(static_cast<size_t>(cols), '{');
  for (const MapCell& cell : cells) map[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = cell.code;
  return map;
}

class HeroWorld : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunInTestFolder("ln -s '" TOFFEEDEN_DATA_DIR "' data"), 0);
    SeedRandom(12345);
    InitObjectTypes();
    util = new ScriptedUtil;
    GetGraph()->SetUtil(util);
    display = OpenDisplay(640, 480, true);
    ASSERT_NE(display, nullptr);
    game = GetGameImpl();
    game->SetGraph(GetGraph());
    game->SetUtil(util);
    SetGameServiceReaders(FixtureUtil, FixtureGraph);
    SetViewRectReader(ReadFixtureView);
    game->hero_params = HeroParamsTable::CreateDefault("hero");
    LoadRainbowFrames();
  }

  void TearDown() override {
    DeleteAllObjects();
    delete game->platform;
    game->platform = nullptr;
    ReleaseRainbowFrames();
    game->SetUtil(nullptr);
    GetGraph()->SetUtil(nullptr);
    SetGameServiceReaders(nullptr, nullptr);
    SetViewRectReader(nullptr);
    delete util;
  }

  // The map, then the hero made by the registry at a place in tiles, as the level loader makes it last.
  Hero* Load(const std::vector<std::string>& rows, float tileX, float tileY, const std::string& blocks = "") {
    delete game->platform;
    game->platform = new Platform(MiniString(LevelText(rows, blocks).c_str()));
    std::string block = "hero\nx=" + std::to_string(tileX) + "\ny=" + std::to_string(tileY) + "\n";
    hero = static_cast<Hero*>(CreateObject("hero", PropertyBlock(MiniString(block.c_str()))));
    hero->UpdateCamera();
    return hero;
  }

  // One play step of the object model with the controls held, as the running game's play step runs it.
  void Step(uint32_t bits = 0) {
    util->bits = bits;
    now += dt;
    GameClock = now;
    game->now = now;
    UpdateAllObjects(dt);
    LimitRainbows();
  }
  void Steps(int count, uint32_t bits = 0) {
    for (int i = 0; i < count; ++i) Step(bits);
  }

  // The level as the player sees it: the map's dirty cells and the objects into the screen, the view saved.
  void Shot(const std::string& path) {
    if (game->platform) game->platform->Draw();
    DrawAllObjects();
    Rect view;
    display->GetViewRect(&view);
    Surface* picture = GetGraph()->NewSurface(uint32_t(view.right - view.left), uint32_t(view.bottom - view.top));
    ASSERT_NE(picture, nullptr);
    picture->Blt(0, 0, display->GetScreen(), &view, false);
    EXPECT_TRUE(picture->SaveBmp(path.c_str())) << path;
    picture->Release();
  }

  float dt = 1.0f / 64;
  float now = 0;
  ScriptedUtil* util = nullptr;
  Display* display = nullptr;
  GameImpl* game = nullptr;
  Hero* hero = nullptr;
};
