// The game-over window in the App over the running game of the generated data set: the game's last life opens
// it, and each button and key leads where it should.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/run_application.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/frame_timer.h"
#include "base/framework/hi_score_table.h"
#include "base/framework/util.h"
#include "base/menu/windows/save_slot_windows.h"
#include "base/menu/windows/window.h"
#include "base/platform/key_state.h"
#include "base/platform/window.h"
#include "base/qv/game/level/game_main.h"
#include "support/test_folder.h"

namespace {

size_t Count(const std::string& text, const std::string& line) {
  size_t n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

class GameOverWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunInTestFolder("ln -s '" TOFFEEDEN_DATA_DIR "' data"), 0);
    SetAppModules(GetGraph(), GetGame());
    GetGame()->SetUtil(GetUtil());  // the game sends its commands through the Util service
    ASSERT_TRUE(app.Create("Toffeeden"));
  }
  void TearDown() override {
    platform::DestroyWindow(app.GetWindow());
    SetAppModules(nullptr, nullptr);
  }

  // A new game whose hero has just lost the last life: the game's next step sends "game_over".
  void LoseTheLastLife() {
    ASSERT_TRUE(app.Command("new_game", "boy"));
    GetGameImpl()->GameOver();
    Frames(1);
    ASSERT_NE(CurrentWindow, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      GetFrameTimer()->Tick();
      app.Frame();
      app.Render();
    }
  }
  void Press(int key) { app.OnKey(key, true, false, 1, 0); }

  App app;
};

}  // namespace

using namespace platform;

TEST_F(GameOverWindowTest, RestartLevelReloadsTheLevelAndPlayGoesOn) {
  LoseTheLastLife();
  Press(VK_RETURN);
  EXPECT_EQ(CurrentWindow, nullptr);
  Frames(3);
  EXPECT_EQ(app.GetState(), APP_GAME);
  EXPECT_EQ(Count(ReadTestFile("test.log"), "##QV GameImpl::LoadLevel ok level = 0"), 2u);
  EXPECT_FALSE(GetGame()->IsGameOver());
}

TEST_F(GameOverWindowTest, LoadOpensTheLoadWindowAndClosingItWithoutALoadReturnsToTheMenu) {
  LoseTheLastLife();
  Press(VK_DOWN);
  Press(VK_RETURN);
  ASSERT_NE(CurrentWindow, nullptr);
  EXPECT_NE(dynamic_cast<LoadWindow*>(CurrentWindow), nullptr);
  Press(VK_ESCAPE);
  Frames(1);
  EXPECT_EQ(app.GetState(), APP_MAIN_MENU);
}

TEST_F(GameOverWindowTest, ExitAndEscLeaveThroughTheHighScores) {
  for (int key : {int(VK_ESCAPE), int(VK_F10), int(VK_END)}) {
    LoseTheLastLife();
    Press(key);
    if (key == VK_END) Press(VK_SPACE);
    // A score of 0 is not a high score in a full table; in one with room it is entered.
    if (GetHiScoreTable()->IsHiScore(0)) {
      EXPECT_NE(CurrentWindow, nullptr) << key;
      WindowClearCurrent();
    } else {
      EXPECT_EQ(CurrentWindow, nullptr) << key;
      EXPECT_EQ(app.GetState(), APP_MAIN_MENU) << key;
    }
  }
}

TEST_F(GameOverWindowTest, F2AndF3OpenTheSaveAndLoadWindowsAndRestartTheLevelToo) {
  for (int key : {int(VK_F2), int(VK_F3)}) {
    LoseTheLastLife();
    Press(VK_DOWN);
    Press(key);
    std::string log = ReadTestFile("test.log");
    bool shown = key == VK_F2 ? dynamic_cast<SaveWindow*>(CurrentWindow) != nullptr
                              : dynamic_cast<LoadWindow*>(CurrentWindow) != nullptr;
    EXPECT_TRUE(shown) << key;
    ASSERT_NE(CurrentWindow, nullptr) << "the other window stays open";
    size_t loads = Count(log, "##QV GameImpl::LoadLevel ok level = 0");
    WindowClearCurrent();
    Frames(3);
    EXPECT_EQ(Count(ReadTestFile("test.log"), "##QV GameImpl::LoadLevel ok level = 0"), loads + 1)
        << key << ": the level was restarted as well";
  }
}
