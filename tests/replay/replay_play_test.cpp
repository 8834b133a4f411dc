// Every generated level played by its replay, with the real controls and the real game, as the program plays it:
// the goal is reached at the pass the replay names, after a monster was killed by a rainbow and a bonus taken.
// The first level's replay leaves a strip of every 25th frame, and each world's first level leaves shots.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/common/file_list.h"
#include "base/platform/video.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "support/test_folder.h"
#include "tools/replay/replay_file.h"
#include "tools/replay/replay_stage.h"

namespace {

// A thumb is 640x480 divided by 4 each way, matching the step of 4 in Add. Changing one means
// changing the other.
constexpr int kThumbWidth = 160, kThumbHeight = 120, kStripColumns = 8;

// Every 25th frame shrunk to a quarter, in rows of kStripColumns.
class ContactStrip {
 public:
  // Takes every fourth pixel of every fourth row without averaging. The frame must hold 640x480
  // pixels; they are copied, so it may be drawn over afterwards.
  void Add(const uint32_t* frame) {
    std::vector<uint32_t> thumb(kThumbWidth * kThumbHeight);
    for (int y = 0; y < kThumbHeight; ++y)
      for (int x = 0; x < kThumbWidth; ++x) thumb[y * kThumbWidth + x] = frame[(y * 4) * 640 + x * 4];
    thumbs.push_back(thumb);
  }
  bool Save(const std::string& path) const {
    // Rounds up, so a last row that is partly filled still counts: 21 thumbs give (21 + 7) / 8 = 3
    // rows.
    const int rows = static_cast<int>((thumbs.size() + kStripColumns - 1) / kStripColumns);
    const int width = kStripColumns * kThumbWidth, height = rows * kThumbHeight;
    // Starts at 0, which is what unused cells of the last row keep.
    std::vector<uint32_t> sheet(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < thumbs.size(); ++i) {
      // Thumb 10 goes to column 2 of row 1, so left = 320 and top = 120.
      const int left = static_cast<int>(i % kStripColumns) * kThumbWidth;
      const int top = static_cast<int>(i / kStripColumns) * kThumbHeight;
      for (int y = 0; y < kThumbHeight; ++y)
        for (int x = 0; x < kThumbWidth; ++x)
          sheet[static_cast<size_t>(top + y) * width + left + x] = thumbs[i][y * kThumbWidth + x];
    }
    // With no thumbs there is nothing to write, and the result is false without calling the
    // writer.
    return rows > 0 && platform::SaveXrgbBmp(path.c_str(), sheet.data(), width, height);
  }
  size_t Count() const { return thumbs.size(); }

 private:
  std::vector<std::vector<uint32_t>> thumbs;
};

// An empty name gives the folder itself, which is how the test creates it.
std::string ShotPath(const std::string& name) { return std::string(TOFFEEDEN_SHOT_DIR) + "/" + name; }

// The names are fixed, so a world added to the data gets shots only once its first level is listed
// here.
bool FirstOfAWorld(const std::string& level) {
  return level == "01.lev" || level == "04.lev" || level == "07.lev" || level == "10.lev";
}

// "01.lev" gives "01": the name its replay and its shots go by.
std::string Stem(const std::string& level) { return level.substr(0, level.rfind('.')); }

class ReplayPlay : public testing::TestWithParam<std::string> {};

TEST_P(ReplayPlay, ReachesTheGoalAfterAKillAndABonus) {
  const std::string level = GetParam();
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(std::string(TOFFEEDEN_REPLAY_DIR) + "/" + Stem(level) + ".replay", replay, error))
      << error;
  ASSERT_EQ(replay.level, level);
  ASSERT_TRUE(ReplayStage::Install(TestFolder() + "install", TOFFEEDEN_DATA_DIR, level, error)) << error;
  ReplayStage stage;
  ASSERT_TRUE(stage.Open(error)) << error;

  const std::string name = "level" + Stem(level);
  ASSERT_EQ(system(("mkdir -p '" + ShotPath("") + "'").c_str()), 0);
  ContactStrip strip;
  const bool shots = FirstOfAWorld(level);
  // -1 means not seen yet, here and for the boss.
  int64_t firstGoal = -1;
  int bossAtStart = -1;
  bool playStarted = false, shotStart = false, shotMiddle = false;
  // Playing may run two passes beyond the expected goal, so the callback sees the goal's own pass.
  const bool reached = PlayReplay(stage, replay, replay.goalPass + 2, [&](ReplayStage& played) {
    if (bossAtStart < 0) bossAtStart = played.BossPercent();
    if (firstGoal < 0 && played.GoalReached()) firstGoal = played.pass;
    // Stays true once set, so the goal shot is still taken if the state has left GS_PLAY by then.
    playStarted = playStarted || played.game->state == GS_PLAY;
    // Stands before the return below, so the strip does not wait for play to start.
    if (level == "01.lev" && (played.pass - replay.newGamePass) % 25 == 0) strip.Add(platform::PresentedFrame());
    if (!shots || !playStarted) return;
    // A failed save leaves the flag false and is tried again on the next pass.
    if (!shotStart) shotStart = platform::SavePresentedFrameBmp(ShotPath(name + "_start.bmp").c_str());
    // With a new game at pass 100 and the goal at 700, this is pass 400 or the first one after it
    // that saves.
    if (!shotMiddle && played.pass >= (replay.newGamePass + replay.goalPass) / 2)
      shotMiddle = platform::SavePresentedFrameBmp(ShotPath(name + "_middle.bmp").c_str());
    if (played.pass == replay.goalPass) {
      EXPECT_TRUE(platform::SavePresentedFrameBmp(ShotPath(name + "_goal.bmp").c_str()));
    }
  });

  stage.End();
  EXPECT_TRUE(reached);
  EXPECT_EQ(firstGoal, replay.goalPass) << "the goal comes at the very pass the replay was made with";
  EXPECT_EQ(stage.Kills(), replay.kills);
  // Matching the replay's count is not enough, as a replay recorded with 0 kills would match too.
  EXPECT_GE(stage.Kills(), 1) << "a monster killed by a rainbow";
  if (bossAtStart > 0) { EXPECT_EQ(stage.BossPercent(), 0) << "a boss's room is won by beating the boss"; }
  EXPECT_EQ(stage.BonusesTaken(), replay.bonuses);
  EXPECT_GE(stage.BonusesTaken(), 1);
  EXPECT_FALSE(stage.GameOver());
  if (shots) { EXPECT_TRUE(shotStart && shotMiddle); }
  if (level == "01.lev") {
    // At 25 passes apart, 21 pictures span 500 passes.
    EXPECT_GT(strip.Count(), 20u);
    EXPECT_TRUE(strip.Save(ShotPath("level01_strip.bmp")));
  }
}

// The levels as the game finds them: every "*.lev" of the levels folder, sorted.
std::vector<std::string> GeneratedLevelNames() {
  FileList levels(TOFFEEDEN_DATA_DIR "/levels/*.lev");
  std::vector<std::string> names;
  for (uint32_t i = 0; i < levels.Count(); ++i) names.push_back(levels.Get(i).CStr());
  return names;
}

// gtest lists the folder while registering tests, before any of them runs, so the levels must
// already be generated.
INSTANTIATE_TEST_SUITE_P(GeneratedLevels, ReplayPlay, testing::ValuesIn(GeneratedLevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = "Level" + Stem(info.param);
                           // gtest accepts only letters, digits and underscores in a name, and
                           // names must differ: "a-b.lev" and "a_b.lev" would both become
                           // "Levela_b".
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
