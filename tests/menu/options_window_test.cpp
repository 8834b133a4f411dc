// The options window: the stored volumes and their levels, the sliders by keys and clicks heard at once, the
// screen-mode button and the settings asked for at every close.
#include <cmath>

#include "base/framework/audio_library.h"
#include "base/menu/windows/options_window.h"
#include "base/platform/key_state.h"
#include "platform/disk_audio.h"
#include "window_fixture.h"

using namespace platform;

namespace {

// win_options, 460 x 444, centres at (90, 18): the sliders then span x 162 to 472, the 300-pixel track from 167.
constexpr int kTrackLeft = 167, kTrackRight = 467, kSoundY = 18 + 165, kMusicY = 18 + 265;

// The window is a member, so it is built before SetUp has written a picture or opened the display,
// and it is destroyed before the sink in the base class.
class OptionsWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteMenuPicture("win_options", 460, 444, kGrey);
    WriteMenuPicture("line_options", 300, 8, kWhite);
    WriteMenuPicture("star_orange", 24, 24, kYellow);
    WriteMenuPicture("star_red", 24, 24, kRed);
    for (const char* button : {"label/sound", "label/music", "button/window", "button/back", "button/fullscr"}) {
      WriteMenuPicture(button, 120, 40, kBlue);
      WriteMenuPicture(std::string(button) + "_a", 120, 40, kCyan);
    }
    ASSERT_NE(OpenWindowDisplay(), nullptr) << platform::VideoError();
  }

  OptionsWindow window{"win_options", -1, -1};
};

}  // namespace

// Without a move of the sliders the volumes go back as they came, whatever the percent levels show.
TEST_F(OptionsWindowTest, StoredVolumesShowAsLevelsAndGoBackUnchanged) {
  // Volumes run from 0 to 255 and levels from 0 to 100, cut to whole percents: 127 * 100 / 255 is
  // 49.8 and shows as 49. Turning 49 back would give 124, so the stored volume has to be kept
  // beside the level. Values out of range are clamped, 300 to 255 and -4 to 0.
  struct Case {
    int stored, level, written;
  };
  for (const Case& c : {Case{128, 50, 128}, Case{255, 100, 255}, Case{0, 0, 0}, Case{127, 49, 127}, Case{300, 100, 255},
                        Case{-4, 0, 0}}) {
    window.SetSoundVolume(c.stored);
    window.SetMusicVolume(c.stored);
    EXPECT_EQ(window.soundLevel, c.level) << c.stored;
    EXPECT_EQ(window.musicLevel, c.level) << c.stored;
    EXPECT_EQ(window.GetSoundVolume(), c.written) << c.stored;
    EXPECT_EQ(window.GetMusicVolume(), c.written) << c.stored;
  }
}

TEST_F(OptionsWindowTest, ArrowsStepTheFocusedSliderByFiveUpTo99AndApplyIt) {
  window.SetSoundVolume(0);
  window.SetMusicVolume(255);
  ASSERT_TRUE(window.Show(false));
  EXPECT_EQ(window.focusedWidget, window.soundButton);
  // Three steps give level 15, and 15 * 255 / 100 = 38.25 is cut to the volume 38.
  for (int i = 0; i < 3; ++i) Press(VK_RIGHT);
  EXPECT_EQ(window.soundLevel, 15);
  EXPECT_EQ(window.GetSoundVolume(), 38);
  EXPECT_FLOAT_EQ(GetSoundScale(), 38 / 255.0f) << "heard at once";
  // From 15, sixteen presses reach 95 and the seventeenth stops at 99; the other eight must leave
  // it there.
  for (int i = 0; i < 25; ++i) Press(VK_RIGHT);
  EXPECT_EQ(window.soundLevel, 99) << "95 then 99, never 100";
  Press(VK_LEFT);
  EXPECT_EQ(window.soundLevel, 94);
  EXPECT_EQ(window.GetMusicVolume(), 255) << "the other slider is untouched";

  Press(VK_DOWN);
  EXPECT_EQ(window.focusedWidget, window.musicButton);
  // The stored 255 starts this slider at 100, which the keys cannot reach again. One step down
  // gives 95, and 242.25 is cut to 242.
  Press(VK_LEFT);
  EXPECT_EQ(window.musicLevel, 95);
  EXPECT_EQ(window.GetMusicVolume(), 242);
  EXPECT_FLOAT_EQ(GetMusicScale(), 242 / 255.0f);
  for (int i = 0; i < 30; ++i) Press(VK_LEFT);
  EXPECT_EQ(window.musicLevel, 0);
  EXPECT_TRUE(sink.Choices().empty());
}

TEST_F(OptionsWindowTest, PressesOnATrackSetTheLevelThere) {
  window.SetSoundVolume(128);
  window.SetMusicVolume(128);
  ASSERT_TRUE(window.Show(false));
  struct Case {
    int x, y;
    // Both levels after the click. The rows build on each other without a reset, so sound stays at
    // 99 in the music rows.
    int sound, music;
  };
  // Three track pixels make one percent, so 150 pixels in gives 50. The slider takes clicks up to
  // 5 pixels outside the track, where the level is held at 0 or 99.
  for (const Case& c :
       {Case{kTrackLeft, kSoundY, 0, 50}, Case{kTrackLeft + 150, kSoundY, 50, 50}, Case{kTrackLeft - 4, kSoundY, 0, 50},
        Case{kTrackRight, kSoundY, 99, 50}, Case{kTrackRight + 5, kSoundY, 99, 50},
        Case{kTrackLeft + 30, kMusicY, 99, 10}, Case{kTrackLeft + 30, kMusicY + 30, 99, 10}}) {
    ClickAt(c.x, c.y);
    EXPECT_EQ(window.soundLevel, c.sound) << c.x << "," << c.y;
    EXPECT_EQ(window.musicLevel, c.music) << c.x << "," << c.y;
  }
  EXPECT_EQ(window.focusedWidget, window.musicButton);
  EXPECT_EQ(CurrentWindow, &window) << "a press on a slider does not close";
}

TEST_F(OptionsWindowTest, ScreenModeStaysOpenAndEveryCloseFlushes) {
  ASSERT_TRUE(window.Show(false));
  Press(VK_DOWN);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(CurrentWindow, &window);
  EXPECT_EQ(sink.Choices(), std::vector<std::string>{"switch_screen_mode"});
  // 0 stands for the back button: End moves the focus there and Space presses it.
  for (int key : {int(VK_ESCAPE), int(VK_F10), 0}) {
    sink.commands.clear();
    // In the first round the window is still open, and Show would return false. Clearing it must
    // not flush: the sink is already emptied, so a flush from here would be counted below.
    WindowClearCurrent();
    ASSERT_TRUE(window.Show(false));
    if (key) {
      Press(key);
    } else {
      Press(VK_END);
      Press(VK_SPACE);
    }
    EXPECT_EQ(CurrentWindow, nullptr) << key;
    EXPECT_EQ(sink.Choices(), std::vector<std::string>{"flush_options"}) << key;
  }
}

// The music heard through the disk driver falls to half as the slider goes from 100 to 50, while it plays.
TEST(OptionsWindowAudio, MusicSliderChangesThePlayingMusicAtOnce) {
  disk_audio::UseDiskAudio();
  ASSERT_TRUE(disk_audio::MakeTone("data/menu/music.ogg", 30));
  WriteMenuPicture("win_options", 460, 444, kGrey);
  for (const char* button : {"label/sound", "label/music", "button/window", "button/back"})
    WriteMenuPicture(button, 120, 40, kBlue);
  ASSERT_NE(OpenWindowDisplay(), nullptr) << platform::VideoError();
  OptionsWindow window("win_options", -1, -1);
  window.SetMusicVolume(255);
  SetMusicVolume(255);
  ASSERT_TRUE(GetUtil()->PlayMusic("menu", 255, true));
  disk_audio::Level full = disk_audio::Listen(disk_audio::Mark(), 0.5, 1.0);
  // The ratio below divides by this level, so the tone has to be audible first.
  ASSERT_GT(full.left, disk_audio::kAudible);
  ASSERT_TRUE(window.Show(false));
  WindowKey(VK_DOWN, true);
  // Ten steps of 5 go from 100 to 50, volume 127; 127 / 255 is 0.498, well within the tolerance
  // around a half.
  for (int i = 0; i < 10; ++i) WindowKey(VK_LEFT, true);
  EXPECT_EQ(window.musicLevel, 50);
  disk_audio::Level half = disk_audio::Listen(disk_audio::Mark(), 0.5, 1.0);
  EXPECT_NEAR(half.left / full.left, 0.5, 0.05) << full.left << " then " << half.left;
}
