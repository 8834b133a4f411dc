// The menu sounds as heard through the disk driver: the select sound at most once per 100 ms on the tick count,
// silent on the first call of a run; the push sound on every call.
#include "base/menu/menu_sounds.h"

#include <gtest/gtest.h>

#include "base/framework/audio_library.h"
#include "base/platform/clock.h"
#include "platform/disk_audio.h"

namespace {

using disk_audio::kAudible;

// Whether the call makes a sound: the output after it is measured once anything before it has died away.
template <class Call>
bool Heard(Call call) {
  disk_audio::WaitUntil(disk_audio::Mark() + disk_audio::Seconds(1.2));
  // A sound starts in the output after the mark taken before the call, a little later when the driver runs
  // ahead meanwhile; one second long, it fills the window listened to.
  size_t before = disk_audio::Mark();
  call();
  return disk_audio::Listen(before, 0.3, 0.5).left > kAudible;
}

}  // namespace

TEST(MenuSounds, SelectSoundAtMostOncePerHundredMillisecondsAndNotFirst) {
  disk_audio::UseDiskAudio();
  ASSERT_TRUE(disk_audio::MakeTone("data/menu/sounds/button_select.wav", 1.0));
  ASSERT_TRUE(disk_audio::MakeTone("data/menu/sounds/button_push.wav", 1.0));
  platform::UseVirtualClock(platform::kFirstTick, 0);
  ASSERT_TRUE(InitBass()) << "the output runs before the first sound";

  struct Call {
    uint32_t afterMs;  // virtual milliseconds since the call before
    bool heard;
  };
  const Call calls[] = {
      {0, false},   // the first call of a run only starts the clock
      {50, false},  // within 100 ms of it
      {49, false},  // 99 ms after it
      {1, true},    // 100 ms after it
      {99, false}, {100, true}, {1000, true},
  };
  for (const Call& call : calls) {
    platform::AdvanceVirtualClock(call.afterMs);
    EXPECT_EQ(Heard(PlayButtonSelectSound), call.heard) << "after " << call.afterMs << " ms";
  }
  EXPECT_TRUE(Heard(PlayButtonPushSound));
  EXPECT_TRUE(Heard(PlayButtonPushSound)) << "the push sound is not held back";
}
