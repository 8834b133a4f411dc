// The audio output: real files made at test time, played through SDL_mixer into the disk driver's output file.
#include "base/platform/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk_audio.h"
#include "support/module_files.h"
#include "support/test_folder.h"

namespace {

using namespace platform;
using disk_audio::kAudible;
using disk_audio::Listen;
using disk_audio::Mark;

// Audio calls get the full path built here, while MakeTone, WriteTestFile and RunInTestFolder take
// the bare name. The two parts are simply joined, so the folder prefix has to bring its own
// separator.
std::string ProgramPath(const std::string& name) { return TestFolderProgramPath() + name; }

// Gives each test a freshly started output on the fast disk driver and frees it afterwards. The
// driver is chosen through environment variables that SDL reads when audio opens, so UseDiskAudio
// has to come before AudioInit. If the start fails, the fatal assertion in SetUp keeps the test
// body from running, but TearDown still does.
class DiskAudio : public testing::Test {
 protected:
  void SetUp() override {
    disk_audio::UseDiskAudio();
    ASSERT_TRUE(AudioInit(1, 22050, 0, nullptr));
  }
  void TearDown() override { AudioFree(); }
  // For tests that read a channel's state while it plays: the driver keeps to real time, so however long this
  // thread is held up, the sound advances only as far as the wall clock, and the margins below hold.
  void UseRealTimeDriver() {
    // The output has to be freed first: a second AudioInit on a started output returns false, and
    // the changed delay setting counts only when the device is opened again.
    AudioFree();
    disk_audio::UseDiskAudio(false);
    ASSERT_TRUE(AudioInit(1, 22050, 0, nullptr));
  }
};

// A plain TEST rather than a DiskAudio one, since the fixture would start a working output. One
// driver name is SDL's own silent driver, the other names none; AudioInit must refuse both.
TEST(AudioWithoutDevice, EveryCallIsAQuietNoOp) {
  // Both files are valid, so the zero handles below come from the lack of an output and not from a
  // bad file.
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.2));
  WriteTestFile("tune.mod", module_files::Mod(true));
  for (const char* driver : {"dummy", "nosuchdriver"}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    EXPECT_FALSE(AudioInit(1, 22050, 0, nullptr)) << driver;
    EXPECT_EQ(AudioGetDevice(), -1);
    EXPECT_EQ(AudioGetDeviceDescription(1), "");
    EXPECT_FALSE(AudioStart());
    EXPECT_FALSE(AudioPause());
    EXPECT_EQ(MusicLoad(ProgramPath("tune.mod").c_str(), AUDIO_SAMPLE_LOOP), 0u);
    EXPECT_EQ(StreamCreateFile(ProgramPath("tone.wav").c_str(), 0), 0u);
    EXPECT_EQ(StreamCreateFile(ProgramPath("tone.wav").c_str(), AUDIO_STREAM_MUSIC), 0u);
    // No load has given out a handle, so 1 stands for any stale or made-up one.
    EXPECT_FALSE(StreamPlay(1, true, 0));
    EXPECT_FALSE(MusicPlay(1));
    EXPECT_FALSE(ChannelStop(1));
    EXPECT_EQ(ChannelIsActive(1), AUDIO_ACTIVE_STOPPED);
    EXPECT_FALSE(ChannelSetAttributes(1, AUDIO_UNCHANGED, 50, 0));
    // Freeing after a failed start must be harmless too, and it lets the second driver begin from
    // the same state.
    AudioFree();
  }
}

TEST_F(DiskAudio, StartsOnceOnTheDefaultDevice) {
  EXPECT_EQ(AudioGetDevice(), 1);
  EXPECT_EQ(AudioGetDeviceDescription(1), "disk default output");
  EXPECT_EQ(AudioGetDeviceDescription(2), "");
  EXPECT_FALSE(AudioInit(1, 22050, 0, nullptr));  // already started
}

TEST_F(DiskAudio, EveryFormatPlaysAudibly) {
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.5));
  ASSERT_TRUE(disk_audio::MakeTone("tone.ogg", 0.5));
  ASSERT_TRUE(disk_audio::MakeTone("tone.mp3", 0.5));
  ASSERT_TRUE(disk_audio::MakeTone("tone.mp2", 0.5));
  // MakeTone hands the whole text to sox, options included, and takes what follows the last space
  // as the file name.
  ASSERT_TRUE(disk_audio::MakeTone("-b 16 tone.aif", 0.5));
  // The copies keep their bytes under another extension: tone.mp1 holds layer II data, and
  // tone.aif.zz ends in an extension that names no audio format.
  ASSERT_EQ(RunInTestFolder("cp tone.mp2 tone.mp1 && cp tone.aif tone.aif.zz"), 0);
  WriteTestFile("tune.mod", module_files::Mod(true));
  WriteTestFile("tune.s3m", module_files::S3m());
  WriteTestFile("tune.xm", module_files::Xm());
  WriteTestFile("tune.it", module_files::It());
  WriteTestFile("tune.mtm", module_files::Mtm());
  WriteTestFile("tune.umx", module_files::Umx());

  enum Kind { kModule, kMusicStream, kSoundStream };
  const struct {
    const char* file;
    Kind kind;
  } cases[] = {
      {"tune.mod", kModule},         {"tune.s3m", kModule},      {"tune.xm", kModule},       {"tune.it", kModule},
      {"tune.mtm", kModule},         {"tune.umx", kModule},      {"tone.wav", kMusicStream}, {"tone.ogg", kMusicStream},
      {"tone.mp3", kMusicStream},    {"tone.mp2", kMusicStream}, {"tone.mp1", kMusicStream}, {"tone.aif", kMusicStream},
      {"tone.wav", kSoundStream},    {"tone.ogg", kSoundStream}, {"tone.mp3", kSoundStream}, {"tone.aif", kSoundStream},
      {"tone.aif.zz", kSoundStream},
  };
  for (const auto& c : cases) {
    std::string path = ProgramPath(c.file);
    // Modules have their own loader. For the other files the flag alone decides between a music
    // stream and a sound, which is why tone.wav and others appear under both kinds.
    AudioHandle handle = c.kind == kModule        ? MusicLoad(path.c_str(), AUDIO_SAMPLE_LOOP)
                         : c.kind == kMusicStream ? StreamCreateFile(path.c_str(), AUDIO_STREAM_MUSIC)
                                                  : StreamCreateFile(path.c_str(), 0);
    ASSERT_NE(handle, 0u) << c.file << " kind " << c.kind;
    ASSERT_TRUE(c.kind == kModule ? MusicPlay(handle) : StreamPlay(handle, true, 0)) << c.file;
    size_t start = Mark();
    EXPECT_EQ(ChannelIsActive(handle), AUDIO_ACTIVE_PLAYING) << c.file;
    // Skips the first 0.1 s, where the sound may not have reached the file yet, and ends well
    // inside the 0.5 s tone. At 4 bytes a frame the window is bytes 8820 to 26460 after the mark.
    disk_audio::Level level = Listen(start, 0.1, 0.3);
    // The sides are added so that a module whose notes sit on one side only still counts as heard.
    EXPECT_GT(level.left + level.right, kAudible) << c.file << " kind " << c.kind;
    EXPECT_TRUE(c.kind == kModule ? MusicFree(handle) : StreamFree(handle));
    EXPECT_EQ(ChannelIsActive(handle), AUDIO_ACTIVE_STOPPED);
  }
}

TEST_F(DiskAudio, BrokenFilesDoNotLoad) {
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.3));
  ASSERT_TRUE(disk_audio::MakeTone("tone.ogg", 0.3));
  ASSERT_TRUE(disk_audio::MakeTone("tone.mp3", 0.3));
  std::string wav = ReadTestFile("tone.wav"), ogg = ReadTestFile("tone.ogg"), mp3 = ReadTestFile("tone.mp3");
  std::string mod = module_files::Mod(true);
  WriteTestFile("empty.wav", "");
  // Thirty bytes end before any samples: a WAV has 12 bytes of RIFF header, 8 of chunk header and
  // at least 16 of format data, 36 in all.
  WriteTestFile("cut.wav", wav.substr(0, 30));
  WriteTestFile("cut.ogg", ogg.substr(0, 100));
  WriteTestFile("cut.mp3", mp3.substr(0, 100));
  WriteTestFile("cut.mod", mod.substr(0, 1084));
  WriteTestFile("garbage.ogg", std::string(3000, 'x'));
  WriteTestFile("garbage.mod", std::string(3000, 'x'));
  WriteTestFile("empty.mod", "");
  WriteTestFile("tune.mo3", "MO3\x05" + std::string(3000, '\x11'));  // no decoder for this format
  // On Linux a folder can be opened for reading and fails only at the first read, so a successful
  // open must not be taken for a loadable file.
  ASSERT_EQ(RunInTestFolder("mkdir folder.ogg folder.mod"), 0);

  for (const char* file : {"missing.wav", "empty.wav", "cut.wav", "cut.ogg", "cut.mp3", "garbage.ogg", "folder.ogg"}) {
    std::string path = ProgramPath(file);
    EXPECT_EQ(StreamCreateFile(path.c_str(), 0), 0u) << file;
    // The same files again as looping music, so that both kinds of stream refuse them.
    EXPECT_EQ(StreamCreateFile(path.c_str(), AUDIO_STREAM_MUSIC | AUDIO_SAMPLE_LOOP), 0u) << file;
  }
  for (const char* file : {"missing.mod", "empty.mod", "cut.mod", "garbage.mod", "tune.mo3", "folder.mod"})
    EXPECT_EQ(MusicLoad(ProgramPath(file).c_str(), AUDIO_SAMPLE_LOOP), 0u) << file;
}

TEST_F(DiskAudio, FullPanLeavesTheOtherSideSilent) {
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.6));
  AudioHandle sound = StreamCreateFile(ProgramPath("tone.wav").c_str(), 0);
  ASSERT_NE(sound, 0u);
  const struct {
    int pan;
    bool leftHeard, rightHeard;
  } cases[] = {{-100, true, false}, {100, false, true}, {0, true, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ChannelSetAttributes(sound, AUDIO_UNCHANGED, 100, c.pan));
    ASSERT_TRUE(StreamPlay(sound, true, 0));
    size_t start = Mark();
    disk_audio::Level level = Listen(start, 0.1, 0.5);
    EXPECT_EQ(level.left > kAudible, c.leftHeard) << "pan " << c.pan << " left " << level.left;
    EXPECT_EQ(level.right > kAudible, c.rightHeard) << "pan " << c.pan << " right " << level.right;
    // Stricter than the comparison above: a leak of RMS 200 is below kAudible and would pass
    // there, but a fully panned sound must leave exact zeros on the other side.
    if (!c.leftHeard) { EXPECT_EQ(level.left, 0) << "pan " << c.pan; }
    if (!c.rightHeard) { EXPECT_EQ(level.right, 0) << "pan " << c.pan; }
    ChannelStop(sound);
  }
}

TEST_F(DiskAudio, VolumeScalesTheOutputAndAttributesAreClamped) {
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.6));
  AudioHandle sound = StreamCreateFile(ProgramPath("tone.wav").c_str(), 0);
  ASSERT_NE(sound, 0u);
  double full = 0;
  // Volume 100 has to come first, because its level is the divisor for the check at 50.
  for (int volume : {100, 50, 0}) {
    ASSERT_TRUE(ChannelSetAttributes(sound, AUDIO_UNCHANGED, volume, 0));
    ASSERT_TRUE(StreamPlay(sound, true, 0));
    disk_audio::Level level = Listen(Mark(), 0.1, 0.5);
    if (volume == 100) full = level.left;
    // With a full level of 10000, anything from 4500 to 5500 passes.
    if (volume == 50) { EXPECT_NEAR(level.left / full, 0.5, 0.05); }
    if (volume == 0) { EXPECT_EQ(level.left, 0); }
    ChannelStop(sound);
  }

  int frequency = 0, volume = 0, pan = 0;
  // Both values are out of range: 250 must come back as 100 and -300 as -100. The frequency is
  // left alone and reads as the 22050 Hz that MakeTone gave the file.
  ASSERT_TRUE(ChannelSetAttributes(sound, AUDIO_UNCHANGED, 250, -300));
  ASSERT_TRUE(ChannelGetAttributes(sound, &frequency, &volume, &pan));
  EXPECT_EQ(frequency, 22050);
  EXPECT_EQ(volume, 100);
  EXPECT_EQ(pan, -100);
  // Pan has a keep value of its own, apart from the one for frequency and volume. The clamped
  // values must survive this call.
  ASSERT_TRUE(ChannelSetAttributes(sound, AUDIO_UNCHANGED, AUDIO_UNCHANGED, AUDIO_PAN_UNCHANGED));
  // A null pointer skips an attribute the caller doesn't want.
  ASSERT_TRUE(ChannelGetAttributes(sound, nullptr, &volume, &pan));
  EXPECT_EQ(volume, 100);
  EXPECT_EQ(pan, -100);
}

TEST_F(DiskAudio, MusicLoopsPastTheEndOfItsFile) {
  ASSERT_TRUE(disk_audio::MakeTone("short.ogg", 0.3));
  WriteTestFile("beep.mod", module_files::Mod(false, 3));  // a 0.12 s beep every 0.48 s when it loops
  AudioHandle stream = StreamCreateFile(ProgramPath("short.ogg").c_str(), AUDIO_STREAM_MUSIC | AUDIO_SAMPLE_LOOP);
  AudioHandle module = MusicLoad(ProgramPath("beep.mod").c_str(), AUDIO_SAMPLE_LOOP);
  ASSERT_NE(stream, 0u);
  ASSERT_NE(module, 0u);

  ASSERT_TRUE(StreamPlay(stream, true, AUDIO_SAMPLE_LOOP));
  // The file lasts 0.3 s, so 1.0 to 1.5 s falls in its fourth and fifth rounds; without looping
  // this stretch would be silent.
  disk_audio::Level level = Listen(Mark(), 1.0, 1.5);
  EXPECT_GT(level.left, kAudible);
  EXPECT_EQ(ChannelIsActive(stream), AUDIO_ACTIVE_PLAYING);

  // The one music channel: the module takes it over from the stream.
  ASSERT_TRUE(MusicPlay(module));
  EXPECT_EQ(ChannelIsActive(stream), AUDIO_ACTIVE_STOPPED);
  // The window is 0.8 s long, more than one 0.48 s period plus one 0.12 s beep, so it holds at
  // least one whole beep wherever it falls.
  level = Listen(Mark(), 0.9, 1.7);
  // Peak rather than RMS, because the beep fills only a quarter of each period and the silence
  // would pull the mean down.
  EXPECT_GT(level.peak, 1000);
  EXPECT_EQ(ChannelIsActive(module), AUDIO_ACTIVE_PLAYING);
  ASSERT_TRUE(ChannelStop(module));
  EXPECT_EQ(ChannelIsActive(module), AUDIO_ACTIVE_STOPPED);
}

TEST_F(DiskAudio, ReplayingASoundRestartsItAndLeavesOthersAlone) {
  UseRealTimeDriver();
  // Two seconds of sound: every state below is read half a second away from the moment it changes.
  ASSERT_TRUE(disk_audio::MakeTone("two.wav", 2));
  AudioHandle first = StreamCreateFile(ProgramPath("two.wav").c_str(), 0);
  AudioHandle second = StreamCreateFile(ProgramPath("two.wav").c_str(), 0);
  ASSERT_NE(first, 0u);
  // Loading one file twice must give two independent sounds.
  ASSERT_NE(second, first);

  ASSERT_TRUE(StreamPlay(first, true, 0));
  ASSERT_TRUE(StreamPlay(second, true, 0));
  size_t start = Mark();  // both began before this
  ASSERT_TRUE(disk_audio::WaitUntil(start + disk_audio::Seconds(1)));
  // Marks are taken on both sides of the replay because its exact start is unknown. Counting from
  // the earlier one, the first sound has played at most 1.5 of its 2 s when it is read as playing;
  // the second, at least 2.5 s after its own start, is over.
  size_t beforeRestart = Mark();
  ASSERT_TRUE(StreamPlay(first, true, 0));
  size_t afterRestart = Mark();
  ASSERT_TRUE(disk_audio::WaitUntil(beforeRestart + disk_audio::Seconds(1.5)));  // past the second's end
  EXPECT_EQ(ChannelIsActive(first), AUDIO_ACTIVE_PLAYING);
  EXPECT_EQ(ChannelIsActive(second), AUDIO_ACTIVE_STOPPED);
  // Counted from the later mark, at least 2.5 s have passed since the replay, so the restarted
  // sound has ended as well.
  ASSERT_TRUE(disk_audio::WaitUntil(afterRestart + disk_audio::Seconds(2.5)));
  EXPECT_EQ(ChannelIsActive(first), AUDIO_ACTIVE_STOPPED);
}

TEST_F(DiskAudio, PauseHoldsEverySoundUntilStart) {
  UseRealTimeDriver();
  // The sound started in the pause is read as playing 0.5 s after the start, two seconds before its end.
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 2.5));
  AudioHandle playing = StreamCreateFile(ProgramPath("tone.wav").c_str(), 0);
  AudioHandle later = StreamCreateFile(ProgramPath("tone.wav").c_str(), 0);
  ASSERT_TRUE(StreamPlay(playing, true, 0));
  ASSERT_TRUE(AudioPause());
  ASSERT_TRUE(StreamPlay(later, true, 0));
  disk_audio::Level level = Listen(Mark(), 0.1, 0.5);
  EXPECT_EQ(level.left, 0);
  EXPECT_EQ(ChannelIsActive(playing), AUDIO_ACTIVE_PLAYING);  // paused output still counts as playing
  EXPECT_EQ(ChannelIsActive(later), AUDIO_ACTIVE_PLAYING);

  // With this one stopped, whatever is heard after the start can only be the sound begun during
  // the pause.
  ASSERT_TRUE(ChannelStop(playing));
  ASSERT_TRUE(AudioStart());
  level = Listen(Mark(), 0.1, 0.5);
  EXPECT_GT(level.left, kAudible);
  EXPECT_EQ(ChannelIsActive(later), AUDIO_ACTIVE_PLAYING);
}

TEST_F(DiskAudio, MoreSoundsThanTheFirstSixtyFourChannelsPlayTogether) {
  // Long enough to outlast the seventy starts, however slowly this thread runs against the driver.
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 5.0));
  std::vector<AudioHandle> sounds;
  for (int i = 0; i < 70; ++i) sounds.push_back(StreamCreateFile(ProgramPath("tone.wav").c_str(), 0));
  for (AudioHandle sound : sounds) {
    ASSERT_NE(sound, 0u);
    // At volume 1 of 100 the seventy sounds together stay below one at full volume, so the mix
    // doesn't clip.
    ASSERT_TRUE(ChannelSetAttributes(sound, AUDIO_UNCHANGED, 1, 0));
    ASSERT_TRUE(StreamPlay(sound, true, 0));
  }
  // Checked only after all have started: a late start that took over an earlier sound's channel
  // would show here.
  for (AudioHandle sound : sounds) EXPECT_EQ(ChannelIsActive(sound), AUDIO_ACTIVE_PLAYING);

  // A freed sound's channel serves the next one; the old handle stays dead.
  ASSERT_TRUE(StreamFree(sounds[3]));
  AudioHandle next = StreamCreateFile(ProgramPath("tone.wav").c_str(), 0);
  ASSERT_TRUE(StreamPlay(next, true, 0));
  EXPECT_EQ(ChannelIsActive(next), AUDIO_ACTIVE_PLAYING);
  EXPECT_EQ(ChannelIsActive(sounds[3]), AUDIO_ACTIVE_STOPPED);
  EXPECT_FALSE(StreamPlay(sounds[3], true, 0));
  // The neighbour must be untouched by the free and by the reuse of the channel.
  EXPECT_EQ(ChannelIsActive(sounds[4]), AUDIO_ACTIVE_PLAYING);
}

TEST_F(DiskAudio, FreeingTheOutputInvalidatesEveryHandle) {
  ASSERT_TRUE(disk_audio::MakeTone("tone.wav", 0.3));
  AudioHandle sound = StreamCreateFile(ProgramPath("tone.wav").c_str(), 0);
  ASSERT_TRUE(StreamPlay(sound, true, 0));
  AudioFree();
  EXPECT_EQ(ChannelIsActive(sound), AUDIO_ACTIVE_STOPPED);
  // The handle died with the output, so there is nothing left to free and the call reports false.
  EXPECT_FALSE(StreamFree(sound));
  EXPECT_FALSE(StreamPlay(sound, true, 0));
  ASSERT_TRUE(AudioInit(1, 22050, 0, nullptr));  // a new start after a free works
  // Handle values must not start over after a restart, or an old handle kept by a caller would act
  // on a new sound.
  EXPECT_NE(StreamCreateFile(ProgramPath("tone.wav").c_str(), 0), sound);
}

}  // namespace
