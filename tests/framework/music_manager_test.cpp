// MusicManager and MusicImpl: the search order by name, the cache and the one-off folder music, volumes, and
// real files played through the disk audio driver.
#include "base/framework/music_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "base/framework/audio_library.h"
#include "base/framework/util.h"
#include "platform/disk_audio.h"
#include "support/module_files.h"
#include "support/test_folder.h"

namespace {

// Runs MusicManagerImpl and MusicImpl on real tone and module files written into a test folder,
// with the disk audio driver as the output. What the manager did is read back from test.log:
// NewLog returns only what was added since its previous call, and Created builds the line logged
// when a music file is opened, so a test can tell which files were tried, in which order and with
// what result. A NewLog call whose result is dropped therefore marks the start of a measurement.
// Expected paths begin with this data folder and use backslashes, because they are compared with
// the logged text as it stands. The last test does without the fixture and covers an audio library
// that does not start.
std::string Data() { return TestFolderProgramPath() + "data\\"; }

// The log lines written since the last call.
std::string NewLog() {
  // Holds the log's length at the previous call and lives as long as the program, so each call
  // moves the starting point for the next one.
  static size_t seen = 0;
  std::string log = ReadTestFile("test.log");
  // When the log is no longer than before, substr starts at its very end and gives an empty
  // string; a start beyond the end would throw. With seen = 40 and a log of 30 bytes it is
  // substr(30), which is "".
  std::string fresh = log.substr(seen < log.size() ? seen : log.size());
  seen = log.size();
  return fresh;
}

// The line includes its result digit and newline, so a search for it fails both when the file was
// not opened and when it was opened with the other result.
std::string Created(const std::string& programPath, int ok) {
  return "Music create name = " + programPath + "  ok = " + std::to_string(ok) + "\n";
}

// SetUp runs before the test body, so the driver is chosen before the body makes any manager or
// music object.
class MusicManagerTest : public testing::Test {
 protected:
  void SetUp() override { disk_audio::UseDiskAudio(false); }
};

TEST_F(MusicManagerTest, UtilPlaysTheMenuFolderMusicBeforeTheMusicFolder) {
  // Both files could serve the name "menu", so the log has to show which one was taken.
  ASSERT_TRUE(disk_audio::MakeTone("data/menu/music.ogg", 0.3));
  WriteTestFile("data/music/menu.it", module_files::It());
  Util* util = GetUtil();

  EXPECT_TRUE(util->PlayMusic("menu", 255, true));
  std::string log = NewLog();
  EXPECT_NE(log.find(Created(Data() + "menu\\music.ogg", 1)), std::string::npos) << log;
  EXPECT_EQ(log.find("menu.it"), std::string::npos) << log;
  EXPECT_TRUE(util->IsMusicPlaying("menu"));
  EXPECT_FALSE(util->IsMusicPlaying("egypt"));
  EXPECT_STREQ(util->GetMusicName(), "menu");

  // A name that finds nothing returns false and stops what was playing, but GetMusicName goes on
  // giving the last music that was found.
  EXPECT_FALSE(util->PlayMusic("nowhere", 255, true));
  EXPECT_STREQ(util->GetMusicName(), "menu");  // the selection stays, stopped
  EXPECT_FALSE(util->IsMusicPlaying("menu"));
  util->StopMusic();
  EXPECT_TRUE(util->PlayMusic("menu", 255, true));
  EXPECT_EQ(NewLog().find("Music create"), std::string::npos);  // the one-off is played again, not made again
}

TEST_F(MusicManagerTest, SearchesFolderMusicThenTheMusicFolderByExtension) {
  // Gives a file that exists under a music ending but cannot be loaded, which is logged with ok =
  // 0.
  std::string bad(2000, 'x');
  ASSERT_TRUE(disk_audio::MakeTone("data/a/music.ogg", 0.3));
  WriteTestFile("data/music/a.it", module_files::It());
  WriteTestFile("data/music/b.it", module_files::It());
  WriteTestFile("data/music/b.xm", module_files::Xm());
  ASSERT_TRUE(disk_audio::MakeTone("data/music/b.ogg", 0.3));
  WriteTestFile("data/music/c.xm", module_files::Xm());
  ASSERT_TRUE(disk_audio::MakeTone("data/music/c.ogg", 0.3));
  ASSERT_TRUE(disk_audio::MakeTone("data/music/d.ogg", 0.3));
  WriteTestFile("data/e/music.txt", "not music");  // the first match of music.*, and no music
  WriteTestFile("data/e/music.xm", module_files::Xm());
  ASSERT_TRUE(disk_audio::MakeTone("data/music/e.ogg", 0.3));
  // The folder step takes whatever matches music.*, so a .mod file plays here although case j
  // shows the same kind being passed over in the music folder.
  WriteTestFile("data/f/music.mod", module_files::Mod(true));
  // A folder file that fails to load does not end the search: music\g.ogg is tried next. In case i
  // the failure is inside the music folder, and there it does end the search.
  WriteTestFile("data/g/music.ogg", bad);
  ASSERT_TRUE(disk_audio::MakeTone("data/music/g.ogg", 0.3));
  WriteTestFile("data/music/i.it", bad);  // the first that exists is the only one tried
  ASSERT_TRUE(disk_audio::MakeTone("data/music/i.ogg", 0.3));
  WriteTestFile("data/music/j.mod", module_files::Mod(true));  // the music folder has no .mod step

  // Each case has its own letter, so the files laid out for one cannot answer for another. An
  // empty log column means that no file was even opened, which is stricter than Play returning
  // false.
  const struct {
    const char* name;
    bool played;
    const char* log;  // the "Music create" lines, paths below the data folder
  } cases[] = {
      {"a", true, "a\\music.ogg=1;"},
      {"b", true, "music\\b.it=1;"},
      {"c", true, "music\\c.xm=1;"},
      {"d", true, "music\\d.ogg=1;"},
      {"e", true, "music\\e.ogg=1;"},
      {"f", true, "f\\music.mod=1;"},
      {"g", true, "g\\music.ogg=0;music\\g.ogg=1;"},
      {"h", false, ""},
      {"i", false, "music\\i.it=0;"},
      {"j", false, ""},
  };
  NewLog();
  for (const auto& c : cases) {
    // A new manager for each case keeps the cache and the folder music of the previous case out of
    // the search.
    MusicManagerImpl manager;
    EXPECT_EQ(manager.Play(c.name, 255, true), c.played) << c.name;
    EXPECT_EQ(manager.IsPlaying(c.name), c.played) << c.name;
    std::string created;
    std::string log = NewLog();
    const std::string prefix = "Music create name = " + Data();
    // Turns each logged creation into a short "path=digit;" item. For a line ending in
    // "a\music.ogg  ok = 1", end is the position of "  ok = ", which is 7 characters long, so
    // log[end + 7] is the digit and the item becomes "a\music.ogg=1;".
    for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1)) {
      size_t end = log.find("  ok = ", at);
      created += log.substr(at + prefix.size(), end - at - prefix.size()) + "=" + log[end + 7] + ";";
    }
    EXPECT_EQ(created, c.log) << c.name;
  }
}

TEST_F(MusicManagerTest, KeepsOneFolderMusicAndCachesTheMusicFolder) {
  ASSERT_TRUE(disk_audio::MakeTone("data/egypt/music.ogg", 0.3));
  ASSERT_TRUE(disk_audio::MakeTone("data/menu/music.ogg", 0.3));
  ASSERT_TRUE(disk_audio::MakeTone("data/music/insect.ogg", 0.3));
  ASSERT_TRUE(disk_audio::MakeTone("data/music/caramel.ogg", 0.3));
  MusicManagerImpl manager;
  NewLog();
  // The order matters: egypt is made, menu replaces it, egypt is made again, insect and caramel go
  // to the cache, insect comes from the cache, and the last egypt is still in its slot. That gives
  // two creations for egypt and one for each of the others.
  for (const char* name : {"egypt", "menu", "egypt", "insect", "caramel", "insect", "egypt"})
    EXPECT_TRUE(manager.Play(name, 255, true)) << name;
  std::string log = NewLog();
  auto count = [&log](const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("egypt\\music.ogg"), 2u);  // remade after menu took the one slot; cached music leaves it
  EXPECT_EQ(count("menu\\music.ogg"), 1u);
  EXPECT_EQ(count("insect.ogg"), 1u);  // found in the cache the second time
  EXPECT_EQ(count("caramel.ogg"), 1u);

  // After a stop the current music restarts without any search, even when its file has gone.
  manager.Stop();
  EXPECT_FALSE(manager.IsPlaying("egypt"));
  // Must succeed, as the next Play proves that no file is needed only if the file is really gone.
  ASSERT_EQ(RunInTestFolder("rm -r data/egypt"), 0);
  EXPECT_TRUE(manager.Play("egypt", 255, true));
  EXPECT_TRUE(manager.IsPlaying("egypt"));
  EXPECT_FALSE(manager.IsPlaying("insect"));
  EXPECT_STREQ(manager.GetName(), "egypt");
}

TEST_F(MusicManagerTest, DefaultMusicFromTheOptionsIsCachedAsDefault) {
  WriteTestFile("options.ini", "[music]\ndefault=theme.mod\n");
  WriteTestFile("data/music/theme.mod", module_files::Mod(true));
  // The constructor itself loads the default music, so options.ini and the music file have to
  // exist before this line. The creation is already in the log before any Play.
  MusicManagerImpl manager;
  EXPECT_NE(NewLog().find(Created(Data() + "music\\theme.mod", 1)), std::string::npos);
  EXPECT_TRUE(manager.Play("default", 255, true));
  EXPECT_EQ(NewLog().find("Music create"), std::string::npos);
  EXPECT_TRUE(manager.IsPlaying("default"));
  EXPECT_FALSE(manager.Play("theme", 255, true));  // the music folder is searched for .it, .xm and .ogg only
}

// The default music of the settings and every name asked for stay inside the data folder.
TEST_F(MusicManagerTest, NamesThatLeaveTheDataFolderFindNoMusic) {
  WriteTestFile("options.ini", "[music]\ndefault=..\\..\\outside.ogg\n");
  // The targets outside the data folder really exist, so a refusal cannot be put down to a missing
  // file.
  ASSERT_TRUE(disk_audio::MakeTone("outside.ogg", 0.3));
  ASSERT_TRUE(disk_audio::MakeTone("outside/music.ogg", 0.3));
  ASSERT_TRUE(disk_audio::MakeTone("data/egypt/music.ogg", 0.3));
  WriteTestFile("data/menu/other.txt", "");  // the folders the ".." climb out of
  WriteTestFile("data/music/other.txt", "");
  MusicManagerImpl manager;
  EXPECT_FALSE(manager.Play("default", 255, true));
  EXPECT_FALSE(manager.Play("..\\outside", 255, true));
  EXPECT_FALSE(manager.Play("../outside", 255, true));
  EXPECT_FALSE(manager.Play("..\\..\\outside", 255, true));
  // The names were turned down before any file was opened, not after a failed load.
  EXPECT_EQ(NewLog().find("Music create"), std::string::npos);
  EXPECT_TRUE(manager.Play("menu\\..\\egypt", 255, true));  // a way round that stays inside
  EXPECT_NE(NewLog().find(Created(Data() + "menu\\..\\egypt\\music.ogg", 1)), std::string::npos);
}

TEST_F(MusicManagerTest, VolumeIsScaledOntoTheLibraryRange) {
  ASSERT_TRUE(disk_audio::MakeTone("data/music/d.ogg", 0.3));
  MusicImpl music((Data() + "music\\d.ogg").c_str());
  ASSERT_TRUE(music.IsLoaded());
  // A scale of 300 gives the same 100 as 255, and -5 gives 0, so the scale is held within 0 to
  // 255. Fractions are dropped: 254 * 100 / 255 = 99.6 gives 99.
  const struct {
    int scale;  // SetMusicVolume
    int volume;
    int library;
  } cases[] = {
      {255, 128, 50},  // 128 * 100 / 255 = 50.2, truncated
      {300, 255, 100}, {-5, 255, 0}, {128, 255, 50}, {255, 0, 0}, {255, 254, 99},
  };
  for (const auto& c : cases) {
    SetMusicVolume(c.scale);
    music.SetVolume(c.volume);
    EXPECT_EQ(music.GetVolume(), c.library) << c.scale << " " << c.volume;
  }
  // The scale is shared by all music, so it goes back to full before the manager's own volumes are
  // checked, whatever the last row of the table left behind.
  SetMusicVolume(255);

  MusicManagerImpl manager;
  EXPECT_EQ(manager.GetVolume(), 0);  // nothing selected
  ASSERT_TRUE(manager.Play("d", 128, true));
  EXPECT_EQ(manager.GetVolume(), 50);
  manager.SetVolume(255);
  EXPECT_EQ(manager.GetVolume(), 100);
}

// The ending is what follows the last dot: "b.c.S3M" is a module, while "a.it.bak" and the dotless
// "mod" are neither kind. Each name is put to both functions, so the two kinds are also shown not
// to overlap.
TEST_F(MusicManagerTest, FileKindsGoByTheLowerCasedExtension) {
  for (const char* name : {"a.mo3", "a.IT", "a.xm", "b.c.S3M", "a.mtm", "a.mod", "a.umx"}) {
    EXPECT_TRUE(IsModuleFile(name)) << name;
    EXPECT_FALSE(IsStreamFile(name)) << name;
  }
  for (const char* name : {"a.wav", "a.OGG", "a.mp1", "a.mp2", "a.mp3"}) {
    EXPECT_TRUE(IsStreamFile(name)) << name;
    EXPECT_FALSE(IsModuleFile(name)) << name;
  }
  for (const char* name : {"a.txt", "mod", "a.mp4", "a.it.bak", "a.", ""}) {
    EXPECT_FALSE(IsStreamFile(name)) << name;
    EXPECT_FALSE(IsModuleFile(name)) << name;
  }
}

TEST(MusicWithoutAudio, NothingLoadsAndTheStartIsLoggedOnce) {
  // The file is there, so the failures below come from the missing audio and not from the search.
  ASSERT_TRUE(disk_audio::MakeTone("data/menu/music.ogg", 0.3));
  MusicManagerImpl manager;
  EXPECT_FALSE(manager.Play("menu", 255, true));
  EXPECT_FALSE(manager.Play("menu", 255, true));
  EXPECT_FALSE(manager.IsPlaying("menu"));
  // Nothing was ever selected, so the name is an empty string and not null.
  EXPECT_STREQ(manager.GetName(), "");
  MusicImpl music((Data() + "menu\\music.ogg").c_str());
  EXPECT_FALSE(music.IsLoaded());
  EXPECT_FALSE(music.Play(255, true));
  EXPECT_EQ(music.GetVolume(), 0);
  // Compares the whole log: two Play calls and a separate MusicImpl leave a single start line and
  // no "Music create" line.
  EXPECT_EQ(ReadTestFile("test.log"), "Audio Lib = Bass init = 0\n");
}

}  // namespace
