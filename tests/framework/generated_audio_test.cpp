// The generated sounds and tunes through the game's own audio code: each one loads, is found by the name the
// game asks for, and is heard at the output (SDL's disk driver).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/framework/sound_manager.h"
#include "base/framework/util.h"
#include "platform/disk_audio.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The game finds its data folder beside the executable, which for a test is its own folder.
void LinkDataFolder() { ASSERT_EQ(RunInTestFolder(std::string("ln -s '") + TOFFEEDEN_DATA_DIR + "' data"), 0); }

TEST(GeneratedAudio, EverySoundEffectIsHeard) {
  disk_audio::UseDiskAudio();
  LinkDataFolder();
  SoundManagerImpl sounds;
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(TOFFEEDEN_DATA_DIR)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".wav" || file.parent_path().filename() != "sounds") continue;
    // Asked for without the ending, as the game asks: data\<folder>\sounds\<name>.
    const std::string name = TestFolderProgramPath() + "data\\" + file.parent_path().parent_path().filename().string() +
                             "\\sounds\\" + file.stem().string();
    uint32_t handle = sounds.Load(name.c_str());
    ASSERT_TRUE(sounds.IsLoaded(handle)) << name;
    ASSERT_TRUE(sounds.Play(handle, 255, 0, false)) << name;
    disk_audio::Level level = disk_audio::Listen(disk_audio::Mark(), 0.0, 0.3);
    sounds.Stop(handle);
    EXPECT_GT(level.peak, disk_audio::kAudible) << name;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(GeneratedAudio, EveryTuneIsFoundByItsNameAndHeard) {
  disk_audio::UseDiskAudio();
  LinkDataFolder();
  Util* util = GetUtil();
  for (const char* name : {"menu", "insect", "piratic", "egypt", "caramel", "boss", "default"}) {
    ASSERT_TRUE(util->PlayMusic(name, 255, true)) << name;
    disk_audio::Level level = disk_audio::Listen(disk_audio::Mark(), 0.5, 2.5);
    EXPECT_GT(level.left, disk_audio::kAudible) << name;
    util->StopMusic();
  }
}

}  // namespace
