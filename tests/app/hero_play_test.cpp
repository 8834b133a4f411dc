// The first level played in the built program as a person plays it, run by script twice from the same seed:
// the boy walks, hops onto the first platform, throws a rainbow, walks up it and jumps off onto a higher one.
#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

const char* const kShots[] = {"1_play", "2_on_the_first_platform", "3_rainbow", "4_on_the_rainbow", "5_higher"};

// A pass is 16 ms, so a walking step is 2.4 pixels. Play begins after the loading picture's fade; F10 saves the
// game as it stands and quits.
std::string ClimbScript(const std::string& folder) {
  auto shot = [&](int pass, int i) {
    return "at " + std::to_string(pass) + " shot " + folder + "/" + kShots[i] + ".bmp\n";
  };
  return std::string(kSkipIntro) + "at 12 key enter press\nat 18 key y press\nat 60 key space press\n" + shot(240, 0) +
         "at 250 key right down\nat 310 key up press\nat 345 key right up\n" + shot(360, 1) +
         "at 370 key space press\n" + shot(400, 2) + "at 410 key right down\n" + shot(456, 3) +
         "at 458 key up press\nat 520 key right up\n" + shot(540, 4) + "at 550 key f10 press\n";
}

// The hero's height in tiles from the game saved on leaving.
double SavedHeroY() {
  std::string save = Unscrambled("data/save/1.sav");
  size_t block = save.find("\nhero\n");
  if (block == std::string::npos) return -1;
  size_t y = save.find("\ny=", block);
  return y == std::string::npos ? -1 : std::stod(save.substr(y + 3));
}

}  // namespace

TEST(HeroPlay, TheFirstLevelIsClimbedTheSameWayInTwoRunsFromOneSeed) {
  std::vector<double> heights;
  for (const char* run : {"a", "b"}) {
    Install();
    ASSERT_EQ(RunInTestFolder(std::string("mkdir -p ") + run), 0);
    ASSERT_EQ(RunScript(ClimbScript(run)), 0) << ReadTestFile("stderr.txt");
    heights.push_back(SavedHeroY());
  }
  // Standing on the first level's floor the hero is at 38 tiles; the first platform puts it at 36 or higher.
  EXPECT_GT(heights[0], 0);
  EXPECT_LT(heights[0], 35) << "above the first platform, by the rainbow";
  EXPECT_EQ(heights[0], heights[1]);
  for (size_t i = 0; i < 5; ++i) {
    Shot a(std::string("a/") + kShots[i] + ".bmp"), b(std::string("b/") + kShots[i] + ".bmp");
    ASSERT_TRUE(a.Valid()) << kShots[i];
    EXPECT_TRUE(a.SameBelowCursor(b)) << kShots[i] << " differs between the runs";
    if (i > 0) { EXPECT_FALSE(a.SameBelowCursor(Shot(std::string("a/") + kShots[i - 1] + ".bmp"))) << kShots[i]; }
    KeepShot(std::string("a/") + kShots[i] + ".bmp", std::string("hero_play_") + kShots[i] + ".bmp");
  }
}

// Started from another folder, the game is the install's own: a picture named like the rainbow's and an old
// high-score table in the start folder change nothing in play, the save, the log or the table beside the program;
// the old table is read from there while the program's folder has none, and is left as it was.
TEST(HeroPlay, StartedFromAnotherFolderThePlayAndTheFilesAreTheInstallsOwn) {
  Install();
  ASSERT_EQ(RunInTestFolder("mkdir -p a"), 0);
  ASSERT_EQ(RunScript(ClimbScript("a")), 0) << ReadTestFile("stderr.txt");
  const std::string fromInstall = Unscrambled("data/save/1.sav");
  ASSERT_FALSE(fromInstall.empty());

  const std::string oldTable = "[\nHI_SCORES\n\n{\nparams\nlast = 0\n}\n{\nrecord\nname = OLD\nscore = 777\n}\n\n]\n";
  ASSERT_EQ(RunInTestFolder("rm -f data/save/1.sav test.log && mkdir -p elsewhere/b && /usr/bin/python3 -c \""
                            "from PIL import Image\n"
                            "Image.new('RGB', (32, 16), (255, 255, 255)).save('elsewhere/r0000.bmp')\""),
            0);
  WriteTestFile("elsewhere/local.hi", ScrambleText(MiniString(oldTable.c_str()), ScrambleKey()).CStr());
  const std::string elsewhereTable = ReadTestFile("elsewhere/local.hi");
  WriteTestFile("elsewhere/run.txt", ClimbScript("b"));
  ASSERT_EQ(RunInTestFolder("cd elsewhere && " TOFFEEDEN_NO_DISPLAY_ENV " TOFFEEDEN_SCRIPT=run.txt ../toffeeden "
                            "2>../stderr.txt"),
            0)
      << ReadTestFile("stderr.txt");
  const std::string fromElsewhere = Unscrambled("data/save/1.sav");
  EXPECT_TRUE(fromElsewhere == fromInstall)
      << "the same game, saved beside the program: score " << SaveValue(fromElsewhere, "save_parameters", "score")
      << " against " << SaveValue(fromInstall, "save_parameters", "score");
  EXPECT_TRUE(Has(ReadTestFile("test.log"), "##QV UtilImpl::UtilImpl()")) << "the log stays beside the program";
  EXPECT_FALSE(Has(ReadTestFile("test.log"), "r0000.bmp"));
  for (const char* shot : kShots)
    EXPECT_TRUE(
        Shot(std::string("a/") + shot + ".bmp").SameBelowCursor(Shot(std::string("elsewhere/b/") + shot + ".bmp")))
        << shot;

  // The main menu's table, from the start folder: shown, then saved beside the program at the end.
  WriteTestFile("elsewhere/run.txt", std::string(kSkipIntro) +
                                         "at 12 key down press\nat 13 key down press\nat 14 key down press\n"
                                         "at 15 key down press\nat 16 key enter press\nat 20 shot table.bmp\n"
                                         "at 22 key esc press\nat 26 key f10 press\n");
  ASSERT_EQ(RunInTestFolder("cd elsewhere && " TOFFEEDEN_NO_DISPLAY_ENV " TOFFEEDEN_SCRIPT=run.txt ../toffeeden "
                            "2>../stderr.txt"),
            0)
      << ReadTestFile("stderr.txt");
  EXPECT_TRUE(Shot("elsewhere/table.bmp").Valid());
  EXPECT_TRUE(Has(Unscrambled("local.hi"), "name = OLD\nscore = 777\n")) << Unscrambled("local.hi");
  EXPECT_EQ(ReadTestFile("elsewhere/local.hi"), elsewhereTable);
}
