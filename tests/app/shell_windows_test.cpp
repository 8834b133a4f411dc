// The high-score, load, save and options windows and the help pages in the built program, run by script on the
// generated data set: what each leaves in local.hi, the save folder and options.ini, and the shots it shows.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "program_fixture.h"

namespace {

// The windows on the generated pictures: main_window (440 x 340) at (100, 70) with its slots at y 137 + 44·i and
// its back button at (262, 363); win_options (460 x 445) at (90, 17).
const char* const kNewGame = "at 12 key enter press\nat 16 key enter press\nat 60 key space press\n";

void WriteScrambled(const std::string& path, const std::string& text) {
  WriteTestFile(path, ScrambleText(MiniString(text.c_str()), ScrambleKey()).CStr());
}

std::string ReplaceValue(std::string text, const std::string& block, const std::string& key, const std::string& value) {
  size_t at = text.find("\n" + key + "=", text.find("{\n" + block + "\n"));
  size_t from = at + key.size() + 2;
  return text.replace(from, text.find('\n', from) - from, value);
}

// Pixels that differ in the rectangle (below the cursor's corner by default).
int DifferentPixels(const Shot& a, const Shot& b, int left = 0, int top = 40, int right = 640, int bottom = 480) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return n;
}

// The page counter's corner identifies the page; the sprites below it animate on their own.
bool SamePage(const Shot& a, const Shot& b) {
  for (int y = 10; y < 40; ++y)
    for (int x = 540; x < 640; ++x) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
    }
  return true;
}

// Yellow score digits of the high-score rows, as the small font tints them.
bool ScoreYellow(Rgb p) { return p.r > 150 && p.g > 150 && p.b < 60; }

// While the name is typed the first row shows it as the entered row will (the name from x 169 on, the row from
// y 143); the only difference is the half-transparent white block at the cursor, after the last letter: there
// each pixel lies halfway between the entered picture's and white.
void ExpectTypedNameWithCursorBlock(const Shot& typing, const Shot& entered) {
  ASSERT_TRUE(typing.Valid() && entered.Valid());
  int lastLetter = -1;
  for (int y = 143; y < 162; ++y)
    for (int x = 169; x < 300; ++x) {
      Rgb p = entered.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) lastLetter = std::max(lastLetter, x);
    }
  ASSERT_GT(lastLetter, 169 + 20) << "three letters in the row";
  int left = 640, right = -1, top = 480, bottom = -1, blended = 0, other = 0;
  for (int y = 40; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      Rgb p = typing.At(x, y), q = entered.At(x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
      auto halfway = [](int shown, int under) { return std::abs(shown - (under + 255) / 2) <= 10; };
      (halfway(p.r, q.r) && halfway(p.g, q.g) && halfway(p.b, q.b) ? blended : other) += 1;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  EXPECT_EQ(other, 0) << "the typed name as the entered one, and nothing else changed";
  EXPECT_GT(blended, 5 * 12) << "a block the height of a letter";
  EXPECT_GT(left, lastLetter) << "after the typed name";
  EXPECT_LT(right - left, 20);
  EXPECT_GE(top, 140);
  EXPECT_LE(bottom, 170);
}

}  // namespace

// Slot 2 saved from the in-game menu on level 2 holds that level; loaded from the main menu in a new run, the
// game plays on with the saved level, score and lives (the score and lives set in the file beforehand), and the
// game that leaves with that score enters a typed name into the table, which a third run shows.
TEST(ShellWindows, SaveIntoSlotTwoLoadItInANewRunAndEnterTheHighScore) {
  Install();
  ASSERT_EQ(RunScript(std::string(kSkipIntro) + kNewGame +
                          "at 100 key insert press\nat 140 key enter press\nat 200 key space press\n"  // level 2
                          "at 260 key esc press\nat 264 key down press\nat 266 key down press\n"
                          "at 268 key enter press\n"                      // the save window
                          "at 272 key home press\nat 274 key up press\n"  // the auto slot cannot be reached
                          "at 276 mouse 319 157\nat 277 click left\n"     // nor clicked
                          "at 280 shot s/save.bmp\n"
                          "at 282 key enter press\n"  // slot 2
                          "at 290 key f10 press\n",
                      "debug_mode"),
            0)
      << ReadTestFile("stderr.txt");
  ASSERT_TRUE(TestFileExists("data/save/2.sav"));
  std::string saved = Unscrambled("data/save/2.sav");
  // The hero may have picked up fruit on the way, so the name carries whatever score the game saved.
  std::string score = SaveValue(saved, "save_parameters", "score");
  EXPECT_EQ(saved.rfind("qwertylevel 2 score " + score + "\n", 0), 0u) << saved.substr(0, 40);
  EXPECT_EQ(SaveValue(saved, "save_parameters", "level"), "1");
  EXPECT_TRUE(Has(Unscrambled("data/save/1.sav"), "auto (level 2 score ")) << "the auto-save is the game's own";
  KeepShot("s/save.bmp", "save_window_over_level_2.bmp");

  // A score and a life less, as a game that went on would have saved them.
  saved = ReplaceValue(saved, "save_parameters", "score", "4321");
  saved = ReplaceValue(saved, "hero_params", "life", "2");
  WriteScrambled("data/save/2.sav", saved);
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 12 key down press\nat 14 key enter press\n"  // load game: the load window
                      "at 18 shot s/load.bmp\n"
                      "at 20 key down press\nat 22 key enter press\n"  // slot 2
                      "at 80 key space press\nat 140 shot s/loaded.bmp\n"
                      "at 142 key esc press\nat 144 key down press\nat 146 key down press\n"
                      "at 148 key enter press\nat 152 key down press\nat 154 key enter press\n"  // into slot 3
                      "at 160 key esc press\nat 164 key end press\nat 166 key enter press\n"     // exit to the menu
                      "at 168 key 46 press\nat 170 key 46 press\nat 172 key 46 press\n"
                      "at 174 key 46 press\nat 176 key 46 press\nat 178 key 46 press\n"
                      "at 180 char A\nat 181 char N\nat 182 char N\n"
                      "at 184 shot s/typing.bmp\n"
                      "at 186 key enter press\nat 190 shot s/entered.bmp\n"
                      "at 192 key enter press\nat 196 shot s/menu.bmp\n"
                      "at 200 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(Has(log, "##QV GameImpl::DestroyLevel()")) << log;
  std::string again = Unscrambled("data/save/3.sav");
  EXPECT_EQ(SaveValue(again, "save_parameters", "level"), "1");
  EXPECT_EQ(SaveValue(again, "save_parameters", "score"), "4321");
  EXPECT_EQ(SaveValue(again, "hero_params", "life"), "2");
  EXPECT_EQ(SelectedRow(Shot("s/menu.bmp")), 1) << "back on the main menu, where the load was chosen";
  std::string table = Unscrambled("local.hi");
  EXPECT_TRUE(Has(table, "name = ANN\nscore = 4321\n")) << table;
  ExpectTypedNameWithCursorBlock(Shot("s/typing.bmp"), Shot("s/entered.bmp"));
  KeepShot("s/load.bmp", "load_window_two_slots.bmp");
  KeepShot("s/typing.bmp", "high_scores_typing.bmp");
  KeepShot("s/entered.bmp", "high_scores_entered.bmp");

  // The table as the main menu's entry shows it in a new run: one row, the new name's.
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 12 key down press\nat 13 key down press\nat 14 key down press\nat 15 key down press\n"
                      "at 16 key enter press\nat 20 shot s/table.bmp\nat 22 key esc press\nat 26 key f10 press\n"),
            0);
  Shot shown("s/table.bmp");
  ASSERT_TRUE(shown.Valid());
  // The first row's score at (100 + 39 + 260, 70 + 73), in yellow; no second row.
  EXPECT_GT(shown.Count(399, 143, 470, 160, ScoreYellow), 10);
  EXPECT_EQ(shown.Count(399, 162, 470, 200, ScoreYellow), 0);
  KeepShot("s/table.bmp", "high_scores_second_run.bmp");
}

// Damaged files: the table reads as empty, every broken slot is empty or refused, and the game goes on.
TEST(ShellWindows, DamagedTableAndSavesShowEmptyOrAreRefused) {
  Install();
  ASSERT_EQ(RunInTestFolder("mkdir -p data/save"), 0);
  WriteTestFile("local.hi", "\x01\x02{{ garbage ]] = }}\n");
  WriteTestFile("data/save/2.sav", "");
  WriteScrambled("data/save/3.sav", "qwertytruncated\n[\ninsect\n{\nsave_par");
  WriteTestFile("data/save/4.sav", std::string("\xff\xfe\x00garbage", 10) + std::string(300, 'z'));
  WriteScrambled("data/save/5.sav", "qwerty");
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 12 key down press\nat 13 key down press\nat 14 key down press\nat 15 key down press\n"
                      "at 16 key enter press\nat 20 shot s/table.bmp\nat 22 key esc press\n"  // high scores
                      "at 24 key home press\nat 25 key down press\nat 26 key enter press\n"   // load game
                      "at 30 shot s/load.bmp\n"
                      "at 32 key down press\nat 34 key enter press\n"  // the truncated slot, refused
                      "at 40 shot s/refused.bmp\n"
                      "at 42 key home press\nat 44 key enter press\nat 48 key enter press\nat 90 key space press\n"
                      "at 150 key esc press\nat 152 key down press\nat 154 key enter press\n"  // load in play
                      "at 158 key down press\nat 160 key enter press\nat 164 shot s/play_a.bmp\n"
                      "at 166 key right down\nat 200 key right up\nat 204 shot s/play_b.bmp\n"
                      "at 210 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  Shot table("s/table.bmp"), load("s/load.bmp"), refused("s/refused.bmp"), playA("s/play_a.bmp"), playB("s/play_b.bmp");
  ASSERT_TRUE(table.Valid());
  EXPECT_EQ(table.Count(99, 140, 470, 330, ScoreYellow), 0) << "no rows";
  EXPECT_EQ(SelectedRow(refused), 1) << "the refused load leaves the main menu";
  EXPECT_EQ(SelectedRow(playA), -1) << "play";
  EXPECT_FALSE(playA.SameBelowCursor(playB)) << "play goes on after the refused load";
  std::string log = ReadTestFile("test.log");
  size_t loads = 0;
  for (size_t at = log.find("GameImpl::LoadLevel ok"); at != std::string::npos;
       at = log.find("GameImpl::LoadLevel ok", at + 1))
    ++loads;
  EXPECT_EQ(loads, 1u) << "only the new game's level was loaded";
  EXPECT_EQ(log.find("DestroyLevel()"), log.rfind("DestroyLevel()")) << "the level was destroyed only at the end";
  KeepShot("s/load.bmp", "load_window_damaged_slots.bmp");
}

// Every generated page in name order, turned by keys and by the next button, with its pictures.
TEST(ShellWindows, HelpPagesInNameOrderPagedByKeys) {
  Install();
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 12 key f1 press\nat 16 shot s/p1.bmp\n"
                      "at 18 key down press\nat 22 shot s/p2.bmp\nat 24 key down press\nat 28 shot s/p3.bmp\n"
                      "at 30 key down press\nat 34 shot s/p4.bmp\nat 36 key down press\nat 40 shot s/p5.bmp\n"
                      "at 42 key enter press\nat 46 shot s/p6.bmp\n"  // the next button, focused
                      "at 48 key down press\nat 52 shot s/still6.bmp\n"
                      "at 54 key up press\nat 58 shot s/back5.bmp\nat 60 key home press\nat 64 shot s/home.bmp\n"
                      "at 66 key end press\nat 70 shot s/end.bmp\n"
                      "at 72 key esc press\nat 76 shot s/menu.bmp\nat 80 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  std::vector<Shot> pages;
  for (int i = 1; i <= 6; ++i) pages.emplace_back("s/p" + std::to_string(i) + ".bmp");
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(pages[i].Valid()) << i;
    for (int j = 0; j < i; ++j) EXPECT_FALSE(SamePage(pages[i], pages[j])) << i + 1 << " and " << j + 1;
    KeepShot("s/p" + std::to_string(i + 1) + ".bmp", "help_page_" + std::to_string(i + 1) + ".bmp");
  }
  EXPECT_TRUE(SamePage(Shot("s/still6.bmp"), pages[5])) << "no page after the last";
  EXPECT_TRUE(SamePage(Shot("s/back5.bmp"), pages[4]));
  EXPECT_TRUE(SamePage(Shot("s/home.bmp"), pages[0]));
  EXPECT_TRUE(SamePage(Shot("s/end.bmp"), pages[5]));
  EXPECT_EQ(SelectedRow(Shot("s/menu.bmp")), 0) << "Esc returns to the main menu";
  // The pages' pictures: those named with "..\" from the data folder, the sprites too.
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(
      log, {"data\\default\\boy_run", "data\\default\\r0004", "data\\default\\bonuses\\bonus_life",
            "data\\default\\bonuses\\diamonds\\violet_diamond", "data\\piratic\\parrot", "data\\default\\bf_casket"}))
      << log;
}

// F1 in play pauses the game under the help; Esc returns to the same play, which then goes on.
TEST(ShellWindows, EscFromHelpOpenedInPlayReturnsToTheSamePlay) {
  Install();
  ASSERT_EQ(RunScript(std::string(kSkipIntro) + kNewGame +
                      "at 120 shot s/before.bmp\nat 121 key f1 press\nat 126 shot s/help.bmp\n"
                      "at 130 key right press\nat 134 key esc press\nat 135 shot s/after.bmp\n"
                      "at 140 key right down\nat 170 key right up\nat 172 shot s/later.bmp\nat 180 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  Shot before("s/before.bmp"), help("s/help.bmp"), after("s/after.bmp"), later("s/later.bmp");
  ASSERT_TRUE(before.Valid());
  EXPECT_FALSE(help.SameBelowCursor(before));
  // The hero's and the panel's own animation aside, the level is as it was: Right in the help did not move the hero.
  EXPECT_LT(DifferentPixels(after, before), 640 * 440 / 50);
  EXPECT_GT(DifferentPixels(help, before), 640 * 440 / 2);
  EXPECT_FALSE(later.SameBelowCursor(after)) << "and play goes on";
}

// A page with a missing picture, pictures outside the data folder and a block left open shows what it can, and
// nothing outside the data folder is read.
TEST(ShellWindows, DamagedHelpPageShowsWhatItCan) {
  Install();
  ASSERT_EQ(RunInTestFolder("rm -f data/menu/help_page*.cfg && cp data/default/r0004.* outside.tga 2>/dev/null || "
                            "cp \"$(ls data/default/r0004.* | head -1)\" outside.bmp; ls outside.*"),
            0);
  WriteTestFile("data/menu/help_page1.cfg",
                "{\nstring\nx=100\ny=100\ntext=STILL SHOWN\nfont=middle_font\ncolor_r=255\ncolor_g=255\ncolor_b=0\n}\n"
                "{\nimage\nx=100\ny=200\nsrc=no_such_picture\n}\n"
                "{\nimage\nx=200\ny=200\nsrc=..\\..\\outside\n}\n"
                "{\nimage\nx=300\ny=200\nsrc=" +
                    TestFolder() +
                    "outside\n}\n"
                    "{\nsprite\nx=300\ny=300\nsrc=default\\boy_run\ncol=0\n}\n"
                    "{\nimage\nx=400\ny=200\nsrc=..\\default\\r0004\n"
                    "#\nline one\n#\n");
  ASSERT_EQ(RunScript(std::string(kSkipIntro) + "at 12 key f1 press\nat 16 shot s/damaged.bmp\nat 20 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  Shot damaged("s/damaged.bmp");
  ASSERT_TRUE(damaged.Valid());
  EXPECT_GT(damaged.Count(100, 100, 300, 130, ScoreYellow), 20) << "the string block before the damage";
  std::string log = ReadTestFile("test.log");
  EXPECT_FALSE(Has(log, "outside")) << log;
  EXPECT_TRUE(Has(log, "no_such_picture")) << "the missing picture was looked for inside the data folder";
  KeepShot("s/damaged.bmp", "help_damaged_page.bmp");
}

// The music slider moved by keys is written when the window closes; runs that only open and close the window
// keep the same volumes, and a run starts at the volumes written.
TEST(ShellWindows, OptionsWrittenAtCloseWithoutDrift) {
  Install();
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 12 key f4 press\nat 14 key down press\n"
                      "at 16 key left press\nat 18 key left press\nat 20 key left press\nat 22 key left press\n"
                      "at 26 shot s/options.bmp\nat 28 key esc press\nat 30 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  EXPECT_EQ(IniValue("music_volume"), "76") << "128 is 50 %, four steps down 30 %";
  EXPECT_EQ(IniValue("sound_volume"), "128") << "the untouched slider writes back what it read";
  KeepShot("s/options.bmp", "options_music_at_30.bmp");
  for (int run = 0; run < 5; ++run) {
    ASSERT_EQ(RunScript(std::string(kSkipIntro) + "at 12 key f4 press\nat 14 key down press\nat 26 shot s/again.bmp\n"
                                                  "at 28 key esc press\nat 30 key f10 press\n"),
              0);
    EXPECT_EQ(IniValue("music_volume"), "76") << run;
    EXPECT_EQ(IniValue("sound_volume"), "128") << run;
    // 76 shows as 29 %, a step left of the 30 % that was set; from then on every run shows the same.
    if (run == 0)
      RunInTestFolder("cp s/again.bmp s/first.bmp");
    else
      EXPECT_TRUE(Shot("s/again.bmp").SameBelowCursor(Shot("s/first.bmp"))) << run << ": the knobs where they were";
  }
}

// The menu music as the disk driver writes it after the slider has moved. The driver writes on its own clock
// (1 ms a buffer, far ahead of real time), not on the script's passes: the run notes how much was written when
// the shot taken after the last key press appeared, and only what came later, past the buffers that may have
// been mixed before, is measured.
double MusicLevelAfterwards(const std::string& keys) {
  Install();
  WriteTestFile("run.txt", std::string(kSkipIntro) + "at 12 key f4 press\nat 14 key down press\n" + keys +
                               "at 28 shot s/moved.bmp\nat 30 key esc press\nat 400 quit\n");
  const std::string run = "rm -f s/moved.bmp out.raw mark.txt; " TOFFEEDEN_NO_DISPLAY_FAST_DISK_AUDIO_ENV("out.raw")
                          " TOFFEEDEN_SCRIPT=run.txt"
                          " ./toffeeden 2>stderr.txt & pid=$!;"
                          " while [ ! -e s/moved.bmp ] && kill -0 $pid 2>/dev/null; do sleep 0.001; done;"
                          " stat -c %s out.raw >mark.txt; wait $pid";
  if (RunInTestFolder(run) != 0) return -1;
  std::string bytes = ReadTestFile("out.raw");
  const size_t from = size_t(std::stoul(ReadTestFile("mark.txt"))) / 4 + 8 * 1024, frames = bytes.size() / 4;
  if (frames < from + 22050) return -2;  // less than a second of music after the slider moved
  double sum = 0;
  for (size_t i = from; i < frames; ++i) {
    int16_t left;
    memcpy(&left, bytes.data() + 4 * i, 2);
    sum += double(left) * left;
  }
  return std::sqrt(sum / double(frames - from));
}

TEST(ShellWindows, MusicSliderChangesTheLevelOfTheMenuMusic) {
  double kept = MusicLevelAfterwards("");
  double halved = MusicLevelAfterwards(
      "at 16 key left press\nat 18 key left press\nat 20 key left press\nat 22 key left press\n"
      "at 24 key left press\n");  // 50 % to 25 %
  ASSERT_GT(kept, 300) << "the menu music is heard";
  EXPECT_NEAR(halved / kept, 0.5, 0.1) << kept << " then " << halved;
  EXPECT_EQ(IniValue("music_volume"), "63");
}

TEST(ShellWindows, ScreenModeButtonSwitchesToFullScreenAndBack) {
  Install();
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 12 key f4 press\nat 14 key down press\nat 16 key down press\nat 18 shot s/windowed.bmp\n"
                      "at 20 key enter press\nat 24 shot s/full.bmp\n"
                      "at 26 key enter press\nat 30 shot s/back.bmp\n"
                      "at 32 key enter press\nat 36 key end press\nat 38 key enter press\nat 42 quit\n"),
            0)
      << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  // The display is set up again for every switch.
  EXPECT_TRUE(InOrder(
      log, {"++++++START", "DirectDraw init ok", "DirectDraw init ok", "DirectDraw init ok", "##QV App::~App()"}))
      << log;
  EXPECT_EQ(IniValue("fullscreen"), "1") << "switched three times, written at the close";
  Shot windowed("s/windowed.bmp"), full("s/full.bmp"), back("s/back.bmp");
  ASSERT_TRUE(full.Valid());
  // The screen-mode button at (251, 317), 160 x 40, shows the mode it switches to; nothing else changes.
  const int inButton = DifferentPixels(full, windowed, 251, 317, 411, 357);
  EXPECT_GT(inButton, 100);
  EXPECT_EQ(DifferentPixels(full, windowed), inButton);
  EXPECT_EQ(DifferentPixels(back, windowed), 0) << "windowed again, the same picture";
  KeepShot("s/windowed.bmp", "options_windowed.bmp");
  KeepShot("s/full.bmp", "options_full_screen.bmp");
}

// Nine records from the file: rank 1 on the top row with the highest score, rank 9 at the bottom, and the entry
// that the file records as inserted last drawn bright.
TEST(ShellWindows, NineHighScoresRankedWithTheLastInsertedBright) {
  Install();
  std::string table = "[\nHI_SCORES\n\n{\nparams\nlast = 4\n}\n";
  for (int i = 1; i <= 9; ++i)
    table += "{\nrecord\nname = P" + std::to_string(i) + "\nscore = " + std::to_string(i * 100) + "\n}\n";
  WriteScrambled("local.hi", table);
  ASSERT_EQ(RunScript(std::string(kSkipIntro) +
                      "at 12 key down press\nat 13 key down press\nat 14 key down press\nat 15 key down press\n"
                      "at 16 key enter press\nat 20 shot s/nine.bmp\nat 22 key esc press\nat 26 key f10 press\n"),
            0);
  Shot shot("s/nine.bmp");
  ASSERT_TRUE(shot.Valid());
  // The rows of score digits, top to bottom, and whether each is bright.
  std::vector<bool> rows;
  bool inRow = false, bright = false;
  for (int y = 140; y < 360; ++y) {
    int dim = shot.Count(399, y, 470, y + 1, [](Rgb p) { return p.r > 180 && p.r < 220 && p.b < 40; });
    int lit = shot.Count(399, y, 470, y + 1, [](Rgb p) { return p.r > 240 && p.g > 240 && p.b < 40; });
    if (dim + lit > 0) {
      bright = bright || lit > dim;
      inRow = true;
    } else if (inRow) {
      rows.push_back(bright);
      inRow = bright = false;
    }
  }
  EXPECT_EQ(rows, (std::vector<bool>{false, false, false, false, true, false, false, false, false}));
  KeepShot("s/nine.bmp", "high_scores_nine.bmp");
}
