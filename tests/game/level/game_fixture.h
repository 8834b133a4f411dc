// The running game driven as the shell drives it, over the generated data set with the dummy drivers: a test
// folder whose data folder links the generated pictures and sounds but has its own levels and save folders.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/common/folders.h"
#include "base/common/scramble.h"
#include "base/common/text_files.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/command_handler.h"
#include "base/framework/util.h"
#include "base/platform/clock.h"
#include "base/platform/key_state.h"
#include "base/platform/video.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"
#include "directdrawgraph/picture_fixture.h"
#include "support/scrambled_files.h"
#include "support/test_folder.h"

// The commands the game sends to the shell, in order.
class RecordingCommands : public CommandHandler {
 public:
  bool Command(const char* name, const char* argument) override {
    sent.push_back(std::string(name) + "(" + (argument ? argument : "") + ")");
    return true;
  }
  std::vector<std::string> sent;
};

inline RecordingCommands& Commands() {
  static RecordingCommands* commands = new RecordingCommands;
  return *commands;
}

// Levels and saves in program form.
inline std::string LevelPath(const std::string& name) { return std::string(GetLevelsPath().CStr()) + name; }
inline std::string SavePath(const std::string& name) { return std::string(GetSavePath().CStr()) + name; }

inline std::string GeneratedLevel(const std::string& name) { return ReadTestFile("generated_levels/" + name); }

// A save file's text as the game wrote it, unscrambled; empty when there is none.
inline std::string SaveText(const std::string& name) { return Unscrambled("data/save/" + name); }

inline void WriteSave(const std::string& name, const std::string& plainText) {
  MiniString scrambled = ScrambleText(MiniString(plainText.c_str(), uint32_t(plainText.size())), ScrambleKey());
  WriteTestFile("data/save/" + name, std::string(scrambled.CStr(), scrambled.Length()));
}

class GameTest : public testing::Test {
 protected:
  // The generated levels are copied in (all twelve, or those named); the other data folders are linked.
  void SetUp() override {
    ASSERT_EQ(
        RunInTestFolder(
            "mkdir -p data/levels data/save generated_levels && for d in '" TOFFEEDEN_DATA_DIR
            "'/*; do case \"$d\" in */levels|*/save) ;; *) ln -s \"$d\" data/ ;; esac; done && cp '" TOFFEEDEN_DATA_DIR
            "'/levels/*.lev generated_levels/"),
        0);
    platform::UseVirtualClock(0, 1234567);
    InitObjectTypes();
    GetGraph()->SetUtil(GetUtil());
    display = OpenDisplay(640, 480);
    ASSERT_NE(display, nullptr) << platform::VideoError();
    SetUtilCommandHandler(&Commands());
    game = GetGameImpl();
    game->SetUtil(GetUtil());
    ASSERT_TRUE(game->SetGraph(GetGraph()));
  }
  void TearDown() override {
    game->EndGame();
    SetUtilCommandHandler(nullptr);
  }

  void UseGeneratedLevels(const std::vector<std::string>& names = {}) {
    std::string list;
    for (const std::string& name : names) list += " generated_levels/" + name;
    ASSERT_EQ(RunInTestFolder("cp " + (names.empty() ? std::string("generated_levels/*.lev") : list) + " data/levels/"),
              0);
  }

  // One frame as the shell makes it: a step of the game, its picture, the view and the panel to the back buffer.
  void Frame(float dt = 0.02f) {
    clock += dt;
    if (!game->IsGameOver()) {
      game->OnFrame(0);
      game->Update(dt, clock);
    }
    Render();
  }
  void Render() {
    game->Draw();
    Rect view;
    display->GetViewRect(&view);
    display->DrawToBack(0, 0, display->GetScreen(), &view);
    game->DrawInfoPanel(true);
    display->Present();
  }
  // Frames until the loading picture has gone and play runs; false when it never does.
  bool PlayFrom(int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && game->state != GS_PLAY; ++i) Frame();
    return game->state == GS_PLAY;
  }
  void Shot(const std::string& name) {
    ASSERT_TRUE(platform::SavePresentedFrameBmp(name.c_str()));
    ASSERT_EQ(RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR "' && cp '" + name + "' '" TOFFEEDEN_SHOT_DIR "/'"), 0);
  }

  Display* display = nullptr;
  GameImpl* game = nullptr;
  float clock = 1;
};
