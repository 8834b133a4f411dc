// SoundManager: handles by name, the file endings tried, unloading, and sounds heard through the disk driver.
#include "base/framework/sound_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "base/framework/audio_library.h"
#include "platform/disk_audio.h"
#include "support/test_folder.h"

namespace {

using disk_audio::kAudible;

// Only joins the strings, so "jump" and "jump.wav" stay different names and the search for an
// ending is left to Load.
std::string Path(const std::string& name) { return TestFolderProgramPath() + name; }

// Each test gets its own fixture and so its own manager, which is why handles can be expected to
// start at 1. The manager is constructed before SetUp picks the disk driver, but the driver is in
// place before a test body loads or plays anything.
class SoundManagerTest : public testing::Test {
 protected:
  void SetUp() override { disk_audio::UseDiskAudio(); }
  SoundManagerImpl sounds;
};

// Handles count up from 1 in the order names are first loaded, and 0 means no entry.
TEST_F(SoundManagerTest, TheSameNameGivesTheSameHandle) {
  ASSERT_TRUE(disk_audio::MakeTone("jump.wav", 0.2));
  ASSERT_TRUE(disk_audio::MakeTone("hit.wav", 0.2));
  uint32_t jump = sounds.Load(Path("jump").c_str());
  EXPECT_EQ(jump, 1u);
  EXPECT_EQ(sounds.Load(Path("jump").c_str()), jump);
  EXPECT_EQ(sounds.Load(Path("hit").c_str()), 2u);      // the second name made no second entry
  EXPECT_EQ(sounds.Load(Path("hit.wav").c_str()), 3u);  // names are kept as asked, not as found
  EXPECT_EQ(sounds.Find(Path("jump").c_str()), jump);
  EXPECT_STREQ(sounds.GetName(jump), Path("jump").c_str());
  // Names are compared with case, so JUMP does not find jump.
  EXPECT_EQ(sounds.Find(Path("JUMP").c_str()), 0u);
  EXPECT_TRUE(sounds.IsLoaded(jump));
  EXPECT_TRUE(sounds.IsLoadedByName(Path("hit").c_str()));
}

// The first file that exists decides, whether or not it can be decoded. In rows d to g a bad file
// stands earlier in the order than the good one, so the name gets a handle but no sound; in h and
// i the good file is reached first and the bad one does no harm.
TEST_F(SoundManagerTest, TriesTheNameThenAifAifZzWavOgg) {
  const std::string garbage(2000, 'x');
  const struct {
    const char* folder;
    const char* good;  // a sound file
    const char* bad;   // present but not sound, or null
    bool loaded;       // false: the bad file came first
  } cases[] = {
      {"a", "jump.wav", nullptr, true},     {"b", "jump.ogg", nullptr, true},
      {"c", "jump.aif.zz", nullptr, true},  {"d", "jump.wav", "jump", false},
      {"e", "jump.wav", "jump.aif", false}, {"f", "jump.ogg", "jump.aif.zz", false},
      {"g", "jump.ogg", "jump.wav", false}, {"h", "jump.aif", "jump.ogg", true},
      {"i", "jump", "jump.wav", true},
  };
  // Each row has a folder of its own, so files left by one row cannot be found by another.
  for (const auto& c : cases) {
    // sox picks the format from a made name; the file then takes the name under test.
    std::string folder = std::string(c.folder) + "/";
    std::string good = c.good;
    // Searching for ".aif" also catches "jump.aif.zz", which is therefore made as x.aif; the bare
    // "jump" falls through to x.wav.
    std::string made = good.find(".aif") != std::string::npos   ? "x.aif"
                       : good.find(".ogg") != std::string::npos ? "x.ogg"
                                                                : "x.wav";
    // The name argument also carries a sox option, here for 16-bit samples, ahead of the file to
    // make.
    ASSERT_TRUE(disk_audio::MakeTone("-b 16 " + folder + made, 0.1));
    ASSERT_EQ(RunInTestFolder("mv " + folder + made + " " + folder + good), 0);
    if (c.bad) WriteTestFile(folder + c.bad, garbage);
    std::string name = Path(folder + "jump");
    uint32_t handle = sounds.Load(name.c_str());
    // A handle shows that a file was found, not that it holds a sound; IsLoaded tells the two
    // apart.
    ASSERT_NE(handle, 0u) << c.folder;
    EXPECT_EQ(sounds.IsLoaded(handle), c.loaded) << c.folder;
    EXPECT_STREQ(sounds.GetName(handle), name.c_str());
  }
  EXPECT_EQ(sounds.Load(Path("none/jump").c_str()), 0u);
  // Folder a does hold jump.wav, but an ending given in the name is not swapped for another.
  EXPECT_EQ(sounds.Load(Path("a/jump.mp3").c_str()), 0u);
}

// Unloading drops the sound but keeps the entry, so the other handles keep their numbers: after 3
// is unloaded its name still gives 3, and the next new name gives 4.
TEST_F(SoundManagerTest, AnUnloadedHandleStaysTakenAndSilent) {
  ASSERT_TRUE(disk_audio::MakeTone("s.wav", 0.2));
  // The copies have no ending, so each is found under the bare name itself.
  for (const char* name : {"one", "two", "three"}) ASSERT_EQ(RunInTestFolder(std::string("cp s.wav ") + name), 0);
  ASSERT_EQ(sounds.Load(Path("one").c_str()), 1u);
  ASSERT_EQ(sounds.Load(Path("two").c_str()), 2u);
  ASSERT_EQ(sounds.Load(Path("three").c_str()), 3u);
  EXPECT_TRUE(sounds.Unload(3));
  EXPECT_FALSE(sounds.IsLoaded(3));
  EXPECT_FALSE(sounds.Play(3, 255, 0, false));
  EXPECT_FALSE(sounds.Stop(3));
  EXPECT_FALSE(sounds.Unload(3));
  EXPECT_EQ(sounds.Load(Path("three").c_str()), 3u);  // the name is known, still without a sound
  EXPECT_FALSE(sounds.IsLoaded(3));
  EXPECT_EQ(sounds.Load(Path("s.wav").c_str()), 4u);
  EXPECT_TRUE(sounds.UnloadByName(Path("one").c_str()));
  EXPECT_FALSE(sounds.IsLoadedByName(Path("one").c_str()));
  EXPECT_TRUE(sounds.PlayByName(Path("two").c_str(), 255, 0, false));
  EXPECT_TRUE(sounds.StopByName(Path("two").c_str()));

  // Four handles have been given out by now, so 5 is the first one past the end; 0 is the value
  // for no entry, and the last is the largest a uint32_t holds. All must be refused, with an empty
  // name rather than null.
  for (uint32_t handle : {0u, 5u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(sounds.Play(handle, 255, 0, false)) << handle;
    EXPECT_FALSE(sounds.Stop(handle)) << handle;
    EXPECT_FALSE(sounds.SetVolume(handle, 10)) << handle;
    EXPECT_FALSE(sounds.IsLoaded(handle)) << handle;
    EXPECT_FALSE(sounds.Unload(handle)) << handle;
    EXPECT_STREQ(sounds.GetName(handle), "") << handle;
  }
  EXPECT_FALSE(sounds.StopByName("never loaded"));
  EXPECT_FALSE(sounds.PlayByName(Path("missing").c_str(), 255, 0, false));
}

// Levels are compared as ratios to a full-volume reading from the same tone, so its own loudness
// drops out.
TEST_F(SoundManagerTest, PanAndVolumeReachTheOutput) {
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.8));
  uint32_t tone = sounds.Load(Path("tone").c_str());
  ASSERT_TRUE(sounds.IsLoaded(tone));
  // The window from 0.1 to 0.6 seconds lies inside the 0.8 second tone, so no silence from its end
  // is measured. Stopping before returning keeps one case from sounding into the next.
  auto listen = [&](int volume, int pan) {
    EXPECT_TRUE(sounds.Play(tone, volume, pan, false));
    disk_audio::Level level = disk_audio::Listen(disk_audio::Mark(), 0.1, 0.6);
    sounds.Stop(tone);
    return level;
  };
  disk_audio::Level full = listen(255, 0);
  // The reference is a divisor below, so a silent one has to end the test here.
  ASSERT_GT(full.left, kAudible);
  const struct {
    int soundScale, volume, pan;
    double left, right;  // levels against full volume in the middle
  } cases[] = {
      {255, 255, -255, 1, 0},                             // full left: the right side is silent
      {255, 255, 255, 0, 1},   {255, 255, -128, 1, 0.5},  // pan -50: the far side at half level
      {255, 128, 0, 0.5, 0.5},                            // volume 50 of 100
      {128, 255, 0, 0.5, 0.5},                            // the sound volume scale multiplies
      {0, 255, 0, 0, 0},       {255, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The scale is not part of the fixture's manager and stays set from row to row, so every row
    // sets its own before it plays. For example, 128 / 255 is 0.502, within the 0.03 allowed
    // around 0.5.
    SetSoundVolume(c.soundScale);
    disk_audio::Level level = listen(c.volume, c.pan);
    // A side meant to be silent must be exactly zero; the tolerance below would let a faint leak
    // pass.
    if (c.left == 0) { EXPECT_EQ(level.left, 0) << c.soundScale << " " << c.volume << " " << c.pan; }
    if (c.right == 0) { EXPECT_EQ(level.right, 0) << c.soundScale << " " << c.volume << " " << c.pan; }
    EXPECT_NEAR(level.left / full.left, c.left, 0.03) << c.soundScale << " " << c.volume << " " << c.pan;
    EXPECT_NEAR(level.right / full.right, c.right, 0.03) << c.soundScale << " " << c.volume << " " << c.pan;
  }
}

// The second play starts about 0.3 seconds into a 0.4 second tone. Listening 0.25 to 0.3 seconds
// after it is about 0.55 to 0.6 seconds after the first, when only a restarted tone can still be
// heard.
TEST_F(SoundManagerTest, PlayingASoundAgainRestartsIt) {
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.4));
  uint32_t tone = sounds.Load(Path("tone.wav").c_str());
  ASSERT_TRUE(sounds.Play(tone, 255, 0, false));
  ASSERT_TRUE(disk_audio::WaitUntil(disk_audio::Mark() + disk_audio::Seconds(0.3)));
  ASSERT_TRUE(sounds.Play(tone, 255, 0, false));
  size_t restart = disk_audio::Mark();
  EXPECT_GT(disk_audio::Listen(restart, 0.25, 0.3).left, kAudible);  // past the first play's end
  ASSERT_TRUE(sounds.Play(tone, 255, 0, true));
  // By 0.8 seconds the tone has run through twice, so sound here can only come from looping.
  EXPECT_GT(disk_audio::Listen(disk_audio::Mark(), 0.8, 1.0).left, kAudible);  // looped
}

// No driver is chosen here and the audio start fails, yet handles still depend only on whether a
// file exists. The whole log is compared, so the failed start must be reported once, not again for
// each call.
TEST(SoundManagerWithoutAudio, ExistingFilesStillGetHandles) {
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.1));
  SoundManagerImpl sounds;
  uint32_t tone = sounds.Load(Path("tone").c_str());
  EXPECT_EQ(tone, 1u);
  EXPECT_FALSE(sounds.IsLoaded(tone));
  EXPECT_FALSE(sounds.Play(tone, 255, 0, false));
  EXPECT_EQ(sounds.Load(Path("missing").c_str()), 0u);
  EXPECT_EQ(ReadTestFile("test.log"), "Audio Lib = Bass init = 0\n");
}

TEST(SoundManagerWithAudio, TheStartIsLoggedWithTheDevice) {
  disk_audio::UseDiskAudio(false);
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.1));
  uint32_t tone = GetSoundManager()->Load(Path("tone").c_str());
  EXPECT_TRUE(GetSoundManager()->IsLoaded(tone));
  // One manager for the run: a sound loaded through one call is known to the next.
  EXPECT_EQ(GetSoundManager()->Find(Path("tone").c_str()), tone);
  EXPECT_EQ(GetSoundManager()->Load(Path("tone").c_str()), tone);
  // Comparing the whole log also shows that the start is reported once, however often the manager
  // is asked for.
  EXPECT_EQ(ReadTestFile("test.log"), "Audio Lib = Bass init = 1\naudio device N = 1, desc. = disk default output\n");
}

}  // namespace
