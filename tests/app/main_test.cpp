// The program as a player or a script runs it: the built executable with the generated data, in the test's own
// folder, driven by TOFFEEDEN_SCRIPT and judged by its exit code, its log, options.ini and its shots.
#include <string>

#include "program_fixture.h"

// 16 ms passes: the logo alone for 2 s (125 passes), the cross-fade for 2 s, the intro picture for 4 s, then the
// 2 s fade of the intro picture over the main menu, which takes keys from about pass 628.
TEST(Program, IntroTimelineOfLogoCrossFadeIntroAndFadeIntoTheMainMenu) {
  Install();
  ASSERT_EQ(RunScript("at 60 shot s/logo.bmp\nat 122 shot s/logo_end.bmp\nat 128 shot s/cross_begun.bmp\n"
                      "at 190 shot s/cross.bmp\nat 247 shot s/cross_end.bmp\nat 253 shot s/intro_begun.bmp\n"
                      "at 375 shot s/intro.bmp\nat 499 shot s/intro_end.bmp\nat 505 shot s/fade.bmp\n"
                      "at 560 shot s/fade_mid.bmp\n"
                      "at 626 key end press\nat 629 shot s/fade_end.bmp\n"
                      "at 630 key end press\nat 633 shot s/menu.bmp\nat 640 quit\n"),
            0)
      << ReadTestFile("stderr.txt");
  Shot logo("s/logo.bmp"), logoEnd("s/logo_end.bmp"), crossBegun("s/cross_begun.bmp"), cross("s/cross.bmp"),
      crossEnd("s/cross_end.bmp"), introBegun("s/intro_begun.bmp"), intro("s/intro.bmp"), introEnd("s/intro_end.bmp"),
      fade("s/fade.bmp"), fadeEnd("s/fade_end.bmp"), menu("s/menu.bmp");
  EXPECT_TRUE(logo.SameBelowCursor(logoEnd)) << "the logo stands alone until pass 125";
  EXPECT_FALSE(logo.SameBelowCursor(crossBegun)) << "the cross-fade has begun by pass 127";
  EXPECT_FALSE(cross.SameBelowCursor(logo));
  EXPECT_FALSE(cross.SameBelowCursor(intro));
  EXPECT_FALSE(crossEnd.SameBelowCursor(intro)) << "the logo still shows a little before pass 250";
  EXPECT_TRUE(introBegun.SameBelowCursor(intro)) << "the intro picture alone from pass 250";
  EXPECT_TRUE(introEnd.SameBelowCursor(intro)) << "for four seconds";
  EXPECT_FALSE(fade.SameBelowCursor(intro)) << "the fade over the main menu has begun by pass 503";
  EXPECT_EQ(SelectedRow(fadeEnd), 0) << "a key before pass 627 falls into the fade";
  EXPECT_EQ(SelectedRow(menu), 6) << "the main menu takes keys from pass 628";
  KeepShot("s/logo.bmp", "intro_logo.bmp");
  KeepShot("s/cross.bmp", "intro_cross_fade.bmp");
  KeepShot("s/intro.bmp", "intro_picture.bmp");
  KeepShot("s/fade_mid.bmp", "intro_fade.bmp");
  KeepShot("s/menu.bmp", "intro_main_menu.bmp");
}

TEST(Program, MainMenuByKeysAndByTheMouse) {
  Install();
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 10 shot s/first.bmp\n"
                      "at 12 key up press\nat 15 shot s/up.bmp\n"     // wraps to the last entry
                      "at 16 key down press\nat 22 key down press\n"  // wraps to the first, then row 1
                      "at 25 shot s/down.bmp\n"
                      "at 26 key end press\nat 27 key home press\nat 29 shot s/home.bmp\n"
                      "at 30 mouse 200 340\nat 32 shot s/hover.bmp\n"  // row 4
                      "at 33 mouse 200 117\nat 35 shot s/above.bmp\n"  // above the list: no change
                      "at 36 mouse 200 118\nat 38 shot s/top.bmp\n"    // within a row's height above: row 0
                      "at 40 click left\n"                             // on the list's top edge: nothing
                      "at 44 mouse 300 290\nat 45 click right\n"       // row 3, options: the window opens
                      "at 50 shot s/options.bmp\nat 52 key esc press\n"
                      "at 56 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  EXPECT_EQ(SelectedRow(Shot("s/first.bmp")), 0);
  EXPECT_EQ(SelectedRow(Shot("s/up.bmp")), 6);
  EXPECT_EQ(SelectedRow(Shot("s/down.bmp")), 1);
  EXPECT_EQ(SelectedRow(Shot("s/home.bmp")), 0);
  EXPECT_EQ(SelectedRow(Shot("s/hover.bmp")), 4);
  EXPECT_EQ(SelectedRow(Shot("s/above.bmp")), 4);
  EXPECT_EQ(SelectedRow(Shot("s/top.bmp")), 0);
  std::string log = ReadTestFile("test.log");
  // Each window's background picture is loaded when it is first shown.
  EXPECT_TRUE(Has(log, "menu\\win_options")) << "the options window opened: " << log;
  EXPECT_FALSE(Has(log, "info_choose_hero")) << "a click on the list's top edge executes nothing";
  KeepShot("s/hover.bmp", "main_menu_mouse_high_scores.bmp");
  KeepShot("s/up.bmp", "main_menu_keys_exit.bmp");
}

TEST(Program, NewGameFromTheMenuReachesPlayAndEscLeadsBackToTheMenu) {
  Install();
  ASSERT_EQ(
      RunScript(std::string(kSkipIntro) + "at 12 key enter press\n"  // new game: the hero choice
                                          "at 16 key enter press\n"  // the boy, focused at first
                                          "at 60 key space press\n"  // ends the loading picture's wait
                                          "at 110 key f1 press\n"    // help over the paused game
                                          "at 114 shot s/help.bmp\n"
                                          "at 116 key esc press\n"  // straight back to play
                                          "at 120 shot s/play.bmp\n"
                                          "at 122 key esc press\n"  // the in-game menu over the paused game
                                          "at 126 shot s/game_menu.bmp\n"
                                          "at 128 key end press\nat 130 key enter press\n"  // exit to the main menu
                                          "at 136 shot s/menu.bmp\n"
                                          "at 140 key f10 press\n"),
      0)
      << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(
      log, {"info: create save path = ", "save \n", "++++++START load time = ", "##QV GameImpl::SetGraph result = 1\n",
            "##QV GameImpl::LoadLevel ok level = 0", "menu\\back_help", "menu\\bmn_info_window", "##QV App::~App()\n"}))
      << log;
  Shot play("s/play.bmp"), menu("s/menu.bmp");
  ASSERT_TRUE(play.Valid());
  EXPECT_EQ(SelectedRow(play), -1) << "the level, not the menu";
  EXPECT_EQ(SelectedRow(menu), 0) << "back on the main menu";
  EXPECT_TRUE(TestFileExists("data/save"));
  KeepShot("s/play.bmp", "new_game_play.bmp");
  KeepShot("s/help.bmp", "new_game_help_over_play.bmp");
  KeepShot("s/game_menu.bmp", "new_game_in_game_menu.bmp");
  KeepShot("s/menu.bmp", "new_game_back_on_the_menu.bmp");
}

TEST(Program, F10EndsWithExitZeroAndTheSaveFolderIsMadeOnlyOnce) {
  Install();
  // The script would go on to pass 400; F10 ends the run before a second of frames has been counted.
  ASSERT_EQ(RunScript(std::string(kSkipIntro) + "at 20 key f10 press\nat 400 key down press\n"), 0)
      << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(log, {"info: create save path = ", "++++++START load time = ", "##QV App::~App()\n",
                            "AverageFps = 0\n", "Max Fps = 0\n"}))
      << log;
  EXPECT_TRUE(TestFileExists("data/save"));
  EXPECT_EQ(RunScript(std::string(kSkipIntro) + "at 20 key f10 press\n"), 0) << ReadTestFile("stderr.txt");
  log = ReadTestFile("test.log");
  EXPECT_TRUE(Has(log, "info: save path = ")) << log;
  EXPECT_FALSE(Has(log, "create save path")) << log;

  // A plain file in the folder's place is reported, and the game still runs.
  ASSERT_EQ(RunInTestFolder("rm -rf data/save && touch data/save"), 0);
  EXPECT_EQ(RunScript(std::string(kSkipIntro) + "at 20 key f10 press\n"), 0);
  EXPECT_TRUE(InOrder(ReadTestFile("test.log"), {"error: save path is not a folder = ", "++++++START load time = "}));
}

TEST(Program, AltEnterSwitchesToFullScreenAndBackWritingTheOption) {
  Install();
  WriteTestFile("options.ini", "[screen]\nfullscreen=0\n");
  ASSERT_EQ(RunScript(std::string(kSkipIntro) + "at 20 key 18 down\nat 21 key enter press\nat 23 key 18 up\n"
                                                "at 30 shot s/full.bmp\n"
                                                "at 40 key 18 down\nat 41 key enter press\nat 43 key 18 up\n"
                                                "at 50 key 18 down\nat 51 key enter press\nat 53 key 18 up\n"
                                                "at 60 quit\n"),
            0)
      << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  // The display is set up once at the start and once more for every switch.
  EXPECT_TRUE(InOrder(log, {"fullscreen = 0", "++++++START", "DirectDraw init ok", "DirectDraw init ok",
                            "DirectDraw init ok", "##QV App::~App()"}))
      << log;
  EXPECT_TRUE(Has(ReadTestFile("options.ini"), "fullscreen=1")) << ReadTestFile("options.ini");
  EXPECT_EQ(SelectedRow(Shot("s/full.bmp")), 0) << "the menu goes on in full screen";
}

// The script's positions are logical; in a 1280 x 960 window the logical (320, 240) is the window's (640, 480).
TEST(Program, MouseIsScaledFromTheWindowToTheLogicalScreen) {
  Install();
  ASSERT_EQ(RunScript(std::string(kSkipIntro) + "at 12 window 1280 960\n"
                                                "at 14 mouse 320 240\nat 16 shot s/scaled.bmp\n"  // row 1, load game
                                                "at 17 click left\nat 20 key esc press\nat 24 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  EXPECT_EQ(SelectedRow(Shot("s/scaled.bmp")), 1);
  EXPECT_TRUE(Has(ReadTestFile("test.log"), "menu\\main_window")) << "the load window opened";
  KeepShot("s/scaled.bmp", "main_menu_mouse_in_a_1280x960_window.bmp");
}

// The word on the command line, case as written, lets Insert complete the level and puts the frame rate in the
// title; a scripted run notes each title on standard error.
TEST(Program, DebugModeOnTheCommandLine) {
  const char* script =
      "at 1 key space down\nat 8 key space up\nat 12 key enter press\nat 16 key n press\nat 60 key space press\n"
      "at 120 key insert press\nat 200 quit\n";
  struct Case {
    const char* arguments;
    bool debug;
  };
  // A plain substring anywhere counts, inside a longer word too.
  for (const Case& c :
       {Case{"debug_mode", true}, Case{"", false}, Case{"DEBUG_MODE", false}, Case{"--with-debug_mode-on", true}}) {
    SCOPED_TRACE(c.arguments);
    Install();
    ASSERT_EQ(RunScript(script, c.arguments), 0) << ReadTestFile("stderr.txt");
    std::string errors = ReadTestFile("stderr.txt"), log = ReadTestFile("test.log");
    EXPECT_EQ(Has(errors, "title Toffeeden  fps = 62\n"), c.debug) << errors;
    EXPECT_TRUE(Has(log, "##QV GameImpl::LoadLevel ok level = 0")) << log;
    EXPECT_EQ(Has(log, "menu\\label\\level_complete"), c.debug) << "the level-complete window's picture";
  }
}

TEST(Program, BadScriptIsRefusedBeforeTheWindowOpens) {
  WriteTestFile("run.txt", "step 16\nat 10 key nokey press\nat 5 quit\nat 6 shot\nat 7 window 0 10\n");
  EXPECT_NE(RunInTestFolder("cp '" TOFFEEDEN_EXE "' ./toffeeden && " TOFFEEDEN_NO_DISPLAY_ENV
                            " TOFFEEDEN_SCRIPT=run.txt ./toffeeden 2>stderr.txt"),
            0);
  std::string errors = ReadTestFile("stderr.txt");
  EXPECT_TRUE(
      InOrder(errors, {"line 2: unknown key 'nokey'", "line 4: shot wants a file name", "line 5: window wants"}))
      << errors;
  EXPECT_EQ(errors.find("line 3"), std::string::npos) << errors;
  EXPECT_EQ(ReadTestFile("test.log").find("AverageFps"), std::string::npos);

  EXPECT_NE(RunInTestFolder("TOFFEEDEN_SCRIPT=missing.txt ./toffeeden 2>stderr.txt"), 0);
  EXPECT_NE(ReadTestFile("stderr.txt").find("missing.txt: cannot be read"), std::string::npos);
}

// A video driver that does not exist: the App is built and destroyed, the loop never runs, the exit code is 0.
TEST(Program, VideoStartThatFailsEndsCleanly) {
  Install();
  EXPECT_EQ(RunScript("at 10 quit\n", "", TOFFEEDEN_UNREACHABLE_DISPLAY_ENV), 0) << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(log, {"##QV App::App()\n", "##QV App::App() end \n", "error: not register class (",
                            "##QV App::~App()\n", "AverageFps = 0\n", "Max Fps = 0\n"}))
      << log;
  EXPECT_FALSE(Has(log, "++++++START")) << log;
  EXPECT_FALSE(Has(log, "init: Timer")) << log;
}
