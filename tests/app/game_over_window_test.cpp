// The game-over window in the App over the running game of the generated data set: the game's last life opens
// it, and each button and key leads where it should.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "app/run_application.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/frame_timer.h"
#include "base/framework/hi_score_table.h"
#include "base/framework/util.h"
#include "base/menu/windows/game_windows.h"
#include "base/menu/windows/save_slot_windows.h"
#include "base/menu/windows/window.h"
#include "base/platform/clock.h"
#include "base/platform/key_state.h"
#include "base/platform/window.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "platform/disk_audio.h"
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

// The hero's own road to the end: three lives on the panel, four hits, each death played out, and only the
// fourth opens the window. The revival's invulnerability is cleared so that the next hit lands at once; the
// clock moves 16 ms a frame, as in a scripted run.
TEST_F(GameOverWindowTest, TheFourthDeathOfTheHeroOpensTheWindowAndNoEarlierOne) {
  UseVirtualClock(TickCount(), CalendarTime());
  ASSERT_TRUE(app.Command("new_game", "boy"));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      AdvanceVirtualClock(16);
      Frames(1);
    }
  };
  // Space ends the loading picture; the hero plays only after it.
  SetKeyDown(VK_SPACE, true);
  frames(1);
  SetKeyDown(VK_SPACE, false);
  for (int frame = 0; frame < 1000 && GetGameImpl()->state != GS_PLAY; ++frame) frames(1);
  ASSERT_EQ(GetGameImpl()->state, GS_PLAY);
  Hero* hero = GetHero(0);
  ASSERT_NE(hero, nullptr);
  for (int death = 1; death <= 4; ++death) {
    hero->invulnerable = false;
    ASSERT_TRUE(hero->Hit()) << death;
    EXPECT_FALSE(hero->Hit()) << death << ": a dying hero is not hit again";
    // The death lasts about a second of the frame clock; the revival or the window follows it.
    for (int frame = 0; frame < 1000 && CurrentWindow == nullptr && hero->IsDying(); ++frame) frames(1);
    if (death < 4) {
      frames(10);  // the game's step after an ending would have sent "game_over" by now
      ASSERT_EQ(CurrentWindow, nullptr) << death;
      EXPECT_FALSE(hero->IsDying()) << death << ": revived";
      EXPECT_FALSE(GetGame()->IsGameOver()) << death;
    }
  }
  frames(1);
  ASSERT_NE(CurrentWindow, nullptr);
  EXPECT_NE(dynamic_cast<GameOverWindow*>(CurrentWindow), nullptr);
  EXPECT_EQ(app.GetState(), APP_GAME);
  Press(VK_RETURN);  // restart the level: a fresh hero plays on
  frames(3);
  EXPECT_EQ(CurrentWindow, nullptr);
  EXPECT_FALSE(GetGame()->IsGameOver());
  ASSERT_NE(GetHero(0), nullptr);
  EXPECT_FALSE(GetHero(0)->IsDying());
}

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

namespace {

// The same, with the mixed sound written to a file to listen to.
class ReturnToTheMenuTest : public GameOverWindowTest {
 protected:
  void SetUp() override {
    disk_audio::UseDiskAudio();
    GameOverWindowTest::SetUp();
  }
};

}  // namespace

// However play ends, the main menu comes back with its music and the cursor. Each way is taken with the music
// stopped and the cursor hidden just before, so that the return itself must bring them.
TEST_F(ReturnToTheMenuTest, EveryWayBackPlaysTheMenuMusicAndShowsTheCursor) {
  struct Way {
    const char* name;
    std::function<void()> before;  // up to the last step
    std::function<void()> last;    // the step that returns
  };
  const Way ways[] = {
      {"the game-over window's load, cancelled",
       [&] {
         LoseTheLastLife();
         Press(VK_DOWN);
         Press(VK_RETURN);  // the load window
       },
       [&] {
         Press(VK_ESCAPE);
         Frames(1);
       }},
      {"the game-over window's exit, through the high scores", [&] { LoseTheLastLife(); },
       [&] {
         Press(VK_ESCAPE);
         // The name and the table, when the table takes the score.
         for (int i = 0; i < 2 && CurrentWindow; ++i) Press(VK_RETURN);
         Frames(1);
       }},
      {"a key after the last level",
       [&] {
         ASSERT_TRUE(app.Command("new_game", "boy"));
         Frames(1);
         GetGameImpl()->state = GS_ALL_COMPLETE;
       },
       [&] {
         Press('A');
         Frames(1);
       }},
  };
  Display* display = GetGraph()->GetDisplay();
  ASSERT_NE(display, nullptr);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.before();
    GetUtil()->StopMusic();
    display->SetCursorVisible(false);
    way.last();
    EXPECT_EQ(app.GetState(), APP_MAIN_MENU);
    EXPECT_EQ(CurrentWindow, nullptr);
    EXPECT_TRUE(GetUtil()->IsMusicPlaying("menu"));
    EXPECT_TRUE(display->IsCursorVisible());
    // Heard a second on, past the button sounds of the last key.
    EXPECT_GT(disk_audio::Listen(disk_audio::Mark(), 1.0, 1.5).left, disk_audio::kAudible);
  }
}
