// What a game keeps as a player meets it in the built program, run by script: a restart after a load goes back to
// the save, F1 in the in-game menu neither leaves the game nor enters it in the table, closing the high-score
// window with the mouse leaves the same auto-save as Enter, and a load that fails keeps the music playing; the
// last also in the App itself, over the menu and over a level.
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/run_application.h"
#include "base/common/folders.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/util.h"
#include "base/platform/window.h"
#include "base/qv/game/game.h"
#include "platform/disk_audio.h"
#include "program_fixture.h"

namespace {

// Level 01 saved as the game writes it, with the score and the hero's lives and kills given, and more blocks
// after the level's own (a later block wins).
std::string SaveOfTheFirstLevel(int score, int lives, int kills, const std::string& moreBlocks = "") {
  std::string level = ReadTestFile("data/levels/01.lev");
  std::string header = "qwertyprogress\n";
  header.resize(127, ' ');
  header += "\n";
  const size_t blocks = level.find('{'), map = level.find('#');
  return header + level.substr(0, blocks) +
         "{\nsave_parameters\nname=progress\nversion=1\nlevel=0\nscore=" + std::to_string(score) +
         "\nhero_type=0\n}\n{\nhero_params\nname=hero\nlife=" + std::to_string(lives) +
         "\nkills=" + std::to_string(kills) + "\n}\n" + level.substr(blocks, map - blocks) + moreBlocks +
         level.substr(map);
}

void WriteSlot(int slot, const std::string& text) {
  ASSERT_EQ(RunInTestFolder("mkdir -p data/save"), 0);
  WriteTestFile("data/save/" + std::to_string(slot) + ".sav",
                ScrambleText(MiniString(text.c_str()), ScrambleKey()).CStr());
}

// From the main menu, the load window's second slot, and a key to end the loading picture's fade.
const std::string kLoadSlotTwo =
    std::string(kSkipIntro) +
    "at 12 key f3 press\nat 16 key down press\nat 18 key enter press\nat 24 key space press\n";

size_t Count(const std::string& text, const std::string& line) {
  size_t n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

// The back button of the high-score window (main_window centred at (100, 70)).
const char* const kHighScoresBack = "272 373";

}  // namespace

// The loaded hero drowns in a flood that the save starts at once; "Restart level" in the game-over window goes
// back to the level as it was loaded, and the auto-save of the restart and the one of F10 hold the save's score,
// lives and kills.
TEST(KeptProgress, RestartAfterALoadGoesBackToTheSave) {
  Install();
  WriteSlot(2, SaveOfTheFirstLevel(5000, 7, 12, "{\nwater\nheight=1\nwait_start=0.1\nspeed=500\n}\n"));
  ASSERT_EQ(RunScript(kLoadSlotTwo + "at 360 shot s/game_over.bmp\nat 362 key enter press\n"
                                     "at 380 key space press\nat 440 shot s/restarted.bmp\nat 444 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(log, {"##QV GameImpl::LoadLevel load level ok\n", "menu\\label\\info_game_over",
                            "##QV GameImpl::LoadLevel ok level = 0\n"}))
      << log;
  EXPECT_EQ(Count(log, "LoadLevel ok level"), 1u) << "the restart alone loaded the level by its index";
  const std::string autoSave = Unscrambled("data/save/1.sav");
  EXPECT_EQ(SaveValue(autoSave, "save_parameters", "score"), "5000") << autoSave.substr(0, 300);
  EXPECT_EQ(SaveValue(autoSave, "hero_params", "life"), "7");
  EXPECT_EQ(SaveValue(autoSave, "hero_params", "kills"), "12");
  EXPECT_FALSE(Shot("s/game_over.bmp").SameBelowCursor(Shot("s/restarted.bmp")));
  KeepShot("s/game_over.bmp", "restart_after_load_game_over.bmp");
  KeepShot("s/restarted.bmp", "restart_after_load_restarted.bmp");
}

// F1 with the in-game menu's exit entry focused shows help over the paused game and nothing else; Enter turns
// its pages, Esc returns to that game, and leaving it through the menu enters its score in the table once.
TEST(KeptProgress, F1InTheInGameMenuShowsHelpAndTheGameEntersTheTableOnce) {
  Install();
  WriteSlot(2, SaveOfTheFirstLevel(5000, 3, 0));
  ASSERT_EQ(RunScript(kLoadSlotTwo + "at 160 shot s/play.bmp\n"
                                     "at 162 key esc press\nat 164 key end press\nat 166 key f1 press\n"
                                     "at 170 shot s/help.bmp\nat 172 key enter press\nat 174 key enter press\n"
                                     "at 176 key esc press\nat 178 shot s/back.bmp\n"
                                     "at 180 key esc press\nat 182 key end press\nat 184 key enter press\n"
                                     "at 188 shot s/typing.bmp\nat 190 key enter press\nat 192 key enter press\n"
                                     "at 196 shot s/menu.bmp\nat 200 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  const std::string table = Unscrambled("local.hi");
  EXPECT_EQ(Count(table, "score = 5000\n"), 1u) << table;
  EXPECT_EQ(Count(table, "\nrecord\n"), 1u) << table;
  Shot play("s/play.bmp"), help("s/help.bmp"), back("s/back.bmp");
  EXPECT_FALSE(help.SameBelowCursor(play)) << "help is shown";
  EXPECT_FALSE(help.SameBelowCursor(back)) << "and Esc leaves it";
  EXPECT_EQ(SelectedRow(back), -1) << "for the game, not for the main menu";
  EXPECT_EQ(SelectedRow(Shot("s/menu.bmp")), 0) << "the main menu only after the game was left";
  KeepShot("s/help.bmp", "in_game_menu_f1_help.bmp");
}

// The same game left through the high-score window twice, from the same save: closed by Enter after the name and
// closed by a click on the back button while the name is typed. Both leave the game's own auto-save.
TEST(KeptProgress, ClosingTheHighScoresWithTheMouseLeavesTheSameAutoSaveAsEnter) {
  struct Way {
    const char* what;
    std::string close;
  } ways[] = {
      {"Enter", "at 190 key enter press\nat 192 key enter press\n"},
      {"the mouse", std::string("at 190 mouse ") + kHighScoresBack + "\nat 191 click left\n"},
  };
  std::string saves[2];
  for (int i = 0; i < 2; ++i) {
    Install();
    WriteSlot(2, SaveOfTheFirstLevel(4600, 5, 9));
    ASSERT_EQ(RunScript(kLoadSlotTwo +
                        "at 162 key esc press\nat 164 key end press\nat 166 key enter press\n"
                        "at 170 char Z\n" +
                        ways[i].close + "at 196 shot s/menu.bmp\nat 200 key f10 press\n"),
              0)
        << ways[i].what << ReadTestFile("stderr.txt");
    saves[i] = Unscrambled("data/save/1.sav");
    EXPECT_EQ(SaveValue(saves[i], "save_parameters", "score"), "4600") << ways[i].what;
    EXPECT_EQ(SaveValue(saves[i], "hero_params", "life"), "5") << ways[i].what;
    EXPECT_EQ(SaveValue(saves[i], "hero_params", "kills"), "9") << ways[i].what;
    EXPECT_EQ(SelectedRow(Shot("s/menu.bmp")), 0) << ways[i].what << ": on the main menu";
    EXPECT_TRUE(Has(Unscrambled("local.hi"), "score = 4600\n")) << ways[i].what;
  }
  EXPECT_EQ(saves[0], saves[1]) << "the same auto-save either way";
}

namespace {

// The level of the menu music as the disk driver writes it, over the run's second half: long after the load at
// pass 18 that finds no auto-save.
double MusicLevelAfterAFailedLoad() {
  Install();
  const std::string script = std::string(kSkipIntro) +
                             "at 12 key f3 press\nat 16 key enter press\n"
                             "at 30 shot s/after.bmp\nat 400 quit\n";
  if (RunScript(script, "", TOFFEEDEN_NO_DISPLAY_DISK_AUDIO_ENV("out.raw")) != 0) return -1;
  return SecondHalfLoudness("out.raw");
}

}  // namespace

// Enter on the load window's auto slot with no auto-save on disk: the load is refused and the menu music plays on.
TEST(KeptProgress, AFailedLoadFromTheMainMenuKeepsTheMenuMusic) {
  double level = MusicLevelAfterAFailedLoad();
  EXPECT_GT(level, 300) << "the menu music is still heard";
  EXPECT_FALSE(TestFileExists("data/save/1.sav"));
  EXPECT_FALSE(Has(ReadTestFile("test.log"), "GameImpl::LoadLevel")) << "nothing was loaded";
  EXPECT_EQ(SelectedRow(Shot("s/after.bmp")), 0) << "the main menu is back";
}

namespace {

// The App over the running game of the generated data set, in this process, with a save folder of its own.
class LoadMusic : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunInTestFolder("mkdir -p data/save && for d in '" TOFFEEDEN_DATA_DIR "'/*; do case \"$d\" in "
                              "*/save) ;; *) ln -s \"$d\" data/ ;; esac; done"),
              0);
    SetAppModules(GetGraph(), GetGame());
    GetGame()->SetUtil(GetUtil());
    // The dummy driver has no audio output at all; the disk driver plays into a file.
    disk_audio::UseDiskAudio();
    ASSERT_TRUE(app.Create("Toffeeden"));
  }
  void TearDown() override {
    platform::DestroyWindow(app.GetWindow());
    SetAppModules(nullptr, nullptr);
  }
  // Loads that the game refuses: no file, and a file that is no save.
  void LoadBadSlots() {
    WriteTestFile("data/save/4.sav", "not a save");
    for (const char* slot : {"5.sav", "4.sav"}) app.Command("load_game", GetSaveFilePath(slot).CStr());
  }
  App app;
};

}  // namespace

// Over the main menu and over a level, a refused load leaves the music that was playing, and the state.
TEST_F(LoadMusic, ARefusedLoadLeavesTheMenuOrTheLevelMusicPlaying) {
  ASSERT_TRUE(GetUtil()->PlayMusic("menu", 255, true));
  ASSERT_TRUE(GetUtil()->IsMusicPlaying("menu"));
  LoadBadSlots();
  EXPECT_TRUE(GetUtil()->IsMusicPlaying("menu"));
  EXPECT_NE(app.GetState(), APP_GAME);

  ASSERT_TRUE(app.Command("new_game", "boy"));
  const std::string levelMusic = GetUtil()->GetMusicName();
  ASSERT_NE(levelMusic, "menu");
  ASSERT_TRUE(GetUtil()->IsMusicPlaying(levelMusic.c_str()));
  LoadBadSlots();
  EXPECT_TRUE(GetUtil()->IsMusicPlaying(levelMusic.c_str())) << levelMusic;
  EXPECT_EQ(app.GetState(), APP_GAME);

  // A good load plays its world's music in place of the menu's.
  ASSERT_TRUE(GetUtil()->PlayMusic("menu", 255, true));
  app.Command("load_game", GetSaveFilePath("1.sav").CStr());
  EXPECT_EQ(app.GetState(), APP_GAME);
  EXPECT_TRUE(GetUtil()->IsMusicPlaying(levelMusic.c_str()));
  EXPECT_FALSE(GetUtil()->IsMusicPlaying("menu"));
}
