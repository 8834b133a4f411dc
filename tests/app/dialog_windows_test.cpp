// The dialog windows as a player meets them in the built program, run by script: the hero choice, the in-game
// menu pausing play, the exit question and the level-complete window leading to the next level.
#include <string>

#include "program_fixture.h"

namespace {

// The auto-save's text, unscrambled.
std::string AutoSave() { return Unscrambled("data/save/1.sav"); }

// From the main menu's first entry to the hero choice, then play after the loading picture's wait.
const std::string kToHeroChoice = std::string(kSkipIntro) + "at 12 key enter press\n";

// The hero buttons of the 400 x 220 info window centred on the screen.
const char* const kBoyButton = "227 309";
const char* const kGirlButton = "418 309";

}  // namespace

TEST(DialogWindows, HeroChoiceByKeysAndByTheMouseStartsThatHero) {
  struct Case {
    const char* what;
    std::string choice;  // input from pass 18, after the window has opened
    const char* heroType;
  } cases[] = {
      {"N", "at 18 key n press\n", "hero_type=1"},
      {"Y", "at 18 key y press\n", "hero_type=0"},
      {"Right, Enter", "at 18 key right press\nat 20 key enter press\n", "hero_type=1"},
      {"a click on the girl", std::string("at 18 mouse ") + kGirlButton + "\nat 20 click left\n", "hero_type=1"},
      {"a click on the boy", std::string("at 18 mouse ") + kBoyButton + "\nat 20 click left\n", "hero_type=0"},
  };
  for (const Case& c : cases) {
    Install();
    ASSERT_EQ(RunScript(kToHeroChoice + "at 16 shot s/choice.bmp\n" + c.choice + "at 60 key space press\n" +
                        "at 100 shot s/play.bmp\nat 110 key f10 press\n"),
              0)
        << c.what << ReadTestFile("stderr.txt");
    std::string log = ReadTestFile("test.log");
    EXPECT_TRUE(Has(log, "##QV GameImpl::LoadLevel ok level = 0")) << c.what << log;
    std::string save = AutoSave();
    EXPECT_NE(save.find(c.heroType), std::string::npos) << c.what << "\n" << save;
    EXPECT_FALSE(Shot("s/choice.bmp").SameBelowCursor(Shot("s/play.bmp"))) << c.what;
  }
  KeepShot("s/choice.bmp", "window_hero_choice.bmp");
  KeepShot("s/play.bmp", "window_hero_choice_boy_play.bmp");

  // Esc closes the choice without a game: the main menu is back and takes keys.
  Install();
  ASSERT_EQ(RunScript(kToHeroChoice + "at 18 key esc press\nat 22 key down press\nat 26 shot s/menu.bmp\n"
                                      "at 30 key f10 press\n"),
            0);
  EXPECT_FALSE(Has(ReadTestFile("test.log"), "GameImpl::LoadLevel"));
  EXPECT_FALSE(TestFileExists("data/save/1.sav"));
  EXPECT_EQ(SelectedRow(Shot("s/menu.bmp")), 1);
}

TEST(DialogWindows, EscInPlayOpensTheInGameMenuAndStopsPlayASecondEscResumes) {
  Install();
  ASSERT_EQ(RunScript(kToHeroChoice + "at 18 key y press\nat 60 key space press\n"
                                      "at 150 shot s/play.bmp\nat 152 key esc press\n"
                                      // Right held under the menu moves nothing; held after it, the hero walks.
                                      "at 156 shot s/menu_a.bmp\nat 160 key right down\nat 200 key right up\n"
                                      "at 206 shot s/menu_b.bmp\nat 210 key esc press\n"
                                      "at 250 shot s/play_a.bmp\nat 251 key right down\nat 300 shot s/play_b.bmp\n"
                                      "at 301 key right up\nat 310 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  Shot play("s/play.bmp"), menuA("s/menu_a.bmp"), menuB("s/menu_b.bmp"), playA("s/play_a.bmp"), playB("s/play_b.bmp");
  ASSERT_TRUE(play.Valid());
  EXPECT_FALSE(menuA.SameBelowCursor(play)) << "the menu is shown";
  EXPECT_TRUE(menuA.SameBelowCursor(menuB)) << "50 passes later nothing has moved";
  EXPECT_FALSE(playA.SameBelowCursor(menuA)) << "the menu is gone";
  EXPECT_FALSE(playA.SameBelowCursor(playB)) << "and play goes on";
  KeepShot("s/menu_a.bmp", "window_in_game_menu.bmp");
}

TEST(DialogWindows, ExitQuestionOnTheMainMenu) {
  struct Case {
    const char* what;
    const char* answer;  // at pass 18, the question open since pass 12
    bool exits;
  } cases[] = {
      {"no", "at 18 key n press\n", false},
      {"Esc", "at 18 key esc press\n", false},
      {"a click on no", "at 18 mouse 418 309\nat 20 click left\n", false},
      {"yes", "at 18 key y press\n", true},
      {"Enter at once", "at 18 key enter press\n", true},
      {"a click on yes", "at 18 mouse 227 309\nat 20 click left\n", true},
  };
  for (const Case& c : cases) {
    Install();
    int exitCode = RunScript(std::string(kSkipIntro) + "at 11 shot s/menu.bmp\nat 12 key esc press\n" +
                             "at 16 shot s/question.bmp\n" + c.answer +
                             "at 26 key down press\nat 30 shot s/after.bmp\nat 40 key f10 press\n");
    std::string errors = ReadTestFile("stderr.txt");
    Shot question("s/question.bmp");
    ASSERT_TRUE(question.Valid()) << c.what << errors;
    EXPECT_FALSE(question.SameBelowCursor(Shot("s/menu.bmp"))) << c.what << ": the question is shown";
    if (c.exits) {
      // The program ended at the answer: the script reports the shot it could not take.
      EXPECT_NE(exitCode, 0) << c.what;
      EXPECT_TRUE(Has(errors, "shot s/after.bmp at pass 30 never came: the window closed at pass "))
          << c.what << errors;
    } else {
      EXPECT_EQ(exitCode, 0) << c.what << errors;
      EXPECT_EQ(SelectedRow(Shot("s/after.bmp")), 1) << c.what << ": the menu takes keys again";
    }
    EXPECT_TRUE(Has(ReadTestFile("test.log"), "##QV App::~App()\n")) << c.what;
    RunInTestFolder("rm -rf s");
  }
  Install();
  RunScript(std::string(kSkipIntro) + "at 12 key esc press\nat 16 shot s/question.bmp\nat 18 key n press\n");
  KeepShot("s/question.bmp", "window_exit_question.bmp");
}

TEST(DialogWindows, LevelCompleteAfterADebugCompletionLeadsToTheNextLevel) {
  Install();
  ASSERT_EQ(RunScript(kToHeroChoice + "at 18 key y press\nat 60 key space press\n"
                                      "at 100 key insert press\nat 106 shot s/complete.bmp\nat 156 shot s/still.bmp\n"
                                      "at 160 key enter press\nat 166 shot s/next.bmp\nat 200 key f10 press\n",
                      "debug_mode"),
            0)
      << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(log, {"##QV GameImpl::LoadLevel ok level = 0", "##QV GameImpl::LoadLevel ok level = 1"})) << log;
  Shot complete("s/complete.bmp"), still("s/still.bmp"), next("s/next.bmp");
  EXPECT_TRUE(complete.SameBelowCursor(still)) << "the next level waits for the window";
  EXPECT_FALSE(next.SameBelowCursor(complete));
  KeepShot("s/complete.bmp", "window_level_complete.bmp");
  KeepShot("s/next.bmp", "window_level_complete_next_level.bmp");
}

TEST(DialogWindows, CreditsAndTheExitEntryOfTheMainMenu) {
  Install();
  // The last entry asks the exit question; the one above it shows the credits.
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 10 shot s/menu.bmp\nat 12 key end press\nat 14 key enter press\n"
                      "at 18 shot s/question.bmp\nat 20 key n press\n"
                      "at 24 key up press\nat 26 key enter press\nat 30 shot s/credits.bmp\nat 32 key esc press\n"
                      "at 36 shot s/back.bmp\nat 40 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  Shot menu("s/menu.bmp"), question("s/question.bmp"), credits("s/credits.bmp"), back("s/back.bmp");
  EXPECT_FALSE(question.SameBelowCursor(menu));
  EXPECT_FALSE(credits.SameBelowCursor(question));
  EXPECT_EQ(SelectedRow(back), 5) << "back on the menu where it was left";
  KeepShot("s/credits.bmp", "window_credits.bmp");
}
