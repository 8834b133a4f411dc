// Positional sounds: volume and pan from the place relative to the listener, loading by folder, the rules without
// a Util service or a sound, and a left-hand sound heard on the left through the disk audio driver.
#include "base/qv/game/sound/sound_sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/framework/sound_manager.h"
#include "base/framework/util_impl.h"
#include "base/qv/game/game_context.h"
#include "platform/disk_audio.h"
#include "support/test_folder.h"

namespace {

// The arguments of one Play call as they reach the sound manager, that is, after PlayAt has turned
// a place into a volume and a pan.
struct Played {
  uint32_t handle;
  int volume, pan;
  bool loop;
};

class RecordingSounds : public SoundManagerImpl {
 public:
  // Notes the call before passing it on, so a refused sound is still recorded. Passing it on
  // matters too: the last test listens to what the real manager sends to the driver.
  bool Play(uint32_t handle, int volume, int pan, bool loop) override {
    played.push_back(Played{handle, volume, pan, loop});
    return SoundManagerImpl::Play(handle, volume, pan, loop);
  }
  std::vector<Played> played;
};

class RecordingUtil : public UtilImpl {
 public:
  SoundManager* GetSoundManager() override { return &sounds; }
  RecordingSounds sounds;
};

// ReadGameUtil is a plain function without an object to read from, so the fixture's util reaches
// it through this pointer. It is valid only between SetUp and TearDown.
RecordingUtil* gameUtil = nullptr;
Util* ReadGameUtil() { return gameUtil; }

class PositionalSound : public testing::Test {
 protected:
  void SetUp() override {
    disk_audio::UseDiskAudio();
    gameUtil = &util;
    SetGameServiceReaders(ReadGameUtil, nullptr);
  }
  void TearDown() override {
    // The readers go first, so that nothing can ask for the util once the pointer is null and the
    // fixture is destroyed.
    SetGameServiceReaders(nullptr, nullptr);
    gameUtil = nullptr;
    // The listener's place outlives a test, and the first test expects it at the origin.
    SetSoundListener(0, 0);
  }
  RecordingUtil util;
};

TEST_F(PositionalSound, VolumeAndPanFollowDistanceAndSide) {
  ASSERT_TRUE(disk_audio::MakeTone("data/default/sounds/rainbow.wav", 0.1));
  EXPECT_EQ(ListenerX, 0) << "before any hero the listener is at the origin";
  EXPECT_EQ(ListenerY, 0);
  SoundSample sample("rainbow", "default");
  ASSERT_NE(sample.handle, 0u);
  // Volume is 255 - d² / 640000 * 255 with the fraction cut off: at (33, 0) it is 255 - 0.43 =
  // 254.57, so 254, and at (400, 0) it is 191.25, so 191. Pan has no steps between: it is 0 or a
  // full 255 to either side.
  const struct {
    float dx, dy;  // from the listener
    bool played;
    int volume, pan;
  } cases[] = {
      {0, -800, true, 0, 0},  // d² = 640000 is still heard
      {0, -801, false, 0, 0},       {800, 1, false, 0, 0},
      {0, 0, true, 255, 0},         {20, 0, true, 255, 0},  // closer than 32: full and centred
      {0, 31, true, 255, 0},        {32, 0, true, 254, 0},  // at 32 the volume falls; within 32 sideways is centred
      {33, 0, true, 254, 255},                              // right of the listener: all right
      {-33, 0, true, 254, -255},                            // left: all left
      {400, 0, true, 191, 255},     {0, 400, true, 191, 0},
      {-300, 400, true, 155, -255},  // 500 away: 255 - 250000 / 640000 * 255
  };
  // The second listener place gives the same results only if PlayAt works from the difference and
  // not from the absolute place.
  for (float listenerX : {0.0f, 1000.0f}) {
    SetSoundListener(listenerX, 500);
    for (const auto& c : cases) {
      util.sounds.played.clear();
      EXPECT_EQ(sample.PlayAt(listenerX + c.dx, 500 + c.dy), c.played) << c.dx << " " << c.dy;
      if (!c.played) {
        EXPECT_TRUE(util.sounds.played.empty()) << c.dx << " " << c.dy;
        // Nothing was recorded for an unheard sound, so reading played[0] below would be out of
        // range.
        continue;
      }
      ASSERT_EQ(util.sounds.played.size(), 1u) << c.dx << " " << c.dy;
      EXPECT_EQ(util.sounds.played[0].volume, c.volume) << c.dx << " " << c.dy;
      EXPECT_EQ(util.sounds.played[0].pan, c.pan) << c.dx << " " << c.dy;
      EXPECT_FALSE(util.sounds.played[0].loop);
      EXPECT_EQ(util.sounds.played[0].handle, sample.handle);
    }
  }
  util.sounds.played.clear();
  // Every ordered comparison with NaN is false, so a test for "too far" alone would let this place
  // through.
  EXPECT_FALSE(sample.PlayAt(std::nanf(""), 0)) << "a place that is no number is not heard";
  EXPECT_TRUE(util.sounds.played.empty());
}

TEST_F(PositionalSound, LoadingPlayingAndStoppingFollowTheServiceAndTheHandle) {
  ASSERT_TRUE(disk_audio::MakeTone("data/default/sounds/rainbow.wav", 0.1));
  SoundSample first("rainbow", "default");
  SoundSample second;
  EXPECT_TRUE(second.Load("rainbow", "default"));
  // Without this check two failed loads, both with handle 0, would pass as equal handles.
  EXPECT_NE(first.handle, 0u);
  EXPECT_EQ(second.handle, first.handle) << "a known name gives the same handle";
  // The manager knows the sound by its full path with backslashes and no extension, although the
  // file was made with slashes and ".wav".
  EXPECT_STREQ(util.sounds.GetName(first.handle), (TestFolderProgramPath() + "data\\default\\sounds\\rainbow").c_str());
  // Play hands volume, pan and loop on unchanged; only PlayAt computes them.
  EXPECT_TRUE(first.Play(200, -10, true));
  ASSERT_EQ(util.sounds.played.size(), 1u);
  EXPECT_EQ(util.sounds.played[0].volume, 200);
  EXPECT_EQ(util.sounds.played[0].pan, -10);
  EXPECT_TRUE(util.sounds.played[0].loop);

  SoundSample missing;
  EXPECT_FALSE(missing.Load("nothing", "insect"));
  EXPECT_EQ(missing.handle, 0u);
  EXPECT_FALSE(missing.Play(255, 0, false));
  EXPECT_FALSE(missing.PlayAt(0, 0));
  EXPECT_TRUE(missing.Stop()) << "with the service but no sound there is nothing to stop";
  EXPECT_TRUE(missing.SetVolume(100));

  SetGameServiceReaders(nullptr, nullptr);
  SoundSample kept = first;
  EXPECT_FALSE(kept.Load("other", "default")) << "without the service";
  EXPECT_EQ(kept.handle, first.handle) << "the handle stays";
  EXPECT_FALSE(kept.Play(255, 0, false));
  EXPECT_FALSE(kept.Stop());
  // The same call gave true above while the service was there, so a missing service decides the
  // result before a missing sound does.
  EXPECT_FALSE(missing.Stop());
  EXPECT_FALSE(kept.SetVolume(10));
}

TEST_F(PositionalSound, ASoundLeftOfTheListenerIsHeardOnTheLeft) {
  // The tone is longer than in the other tests so that it lasts through the whole stretch listened
  // to.
  ASSERT_TRUE(disk_audio::MakeTone("data/default/sounds/rainbow.wav", 0.8));
  SoundSample sample("rainbow", "default");
  ASSERT_TRUE(util.sounds.IsLoaded(sample.handle));
  SetSoundListener(500, 300);
  ASSERT_TRUE(sample.PlayAt(390, 300));  // 110 pixels to the left: volume 250, all left
  disk_audio::Level level = disk_audio::Listen(disk_audio::Mark(), 0.1, 0.6);
  EXPECT_GT(level.left, disk_audio::kAudible);
  EXPECT_EQ(level.right, 0);
  sample.Stop();
}

}  // namespace
