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
