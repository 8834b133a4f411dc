// IniFile over options.ini: the profile reading and writing rules and the number conversions.
#include "base/common/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "support/test_folder.h"

namespace {

// Writes an options.ini into the test folder, opens it by name and checks what comes back from
// reads and what is left on disk after writes. Most tests start from Options, which replaces the
// file before building the IniFile over it, so a test that calls it twice starts afresh. The
// second constructor argument is 1 with a bare file name and 0 with a full path. Expected file
// texts are compared whole, byte for byte, so a lost comment, blank line or line end shows.
IniFile Options(const std::string& contents) {
  WriteTestFile("options.ini", contents);
  return IniFile("options.ini", 1);
}

}  // namespace

TEST(IniFile, ReadsValuesWithTheProfileRules) {
  IniFile ini = Options(
      "garbage line without equals\r\n"
      "key=outside any section\r\n"
      "[Screen]\r\n"
      "  FullScreen =  1  \r\n"
      "fullscreen=2\r\n"
      "empty=\r\n"
      "quoted=\"  spaced  \"\r\n"
      "[screen]\r\n"
      "later=never read\r\n"
      "[language]\n"
      "folder=mydata\n"
      "long=" +
      std::string(400, 'v') + "\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"screen", "fullscreen", "1"},       // case-insensitive, trimmed, first match wins
      {"SCREEN", "empty", "default"},      // present but empty gives the default
      {"screen", "quoted", "  spaced  "},  // one pair of quotes is dropped
      {"screen", "later", "default"},      // only the first matching section counts
      {"language", "folder", "mydata"},    // LF line ends too
      {"missing", "folder", "default"},   {"screen", "key", "default"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ini.GetString(c.section, c.key, "default").CStr(), c.expected) << c.key;
  // The value written has 400 characters, and a read gives back the first 255.
  EXPECT_EQ(ini.GetString("language", "long", "").Length(), 255u);
  EXPECT_STREQ(IniFile("no-such.ini", 1).GetString("a", "b", "dflt").CStr(), "dflt");
}

TEST(IniFile, NumbersFollowTheirOwnRules) {
  IniFile ini = Options(
      "[n]\nplain=42\ntrailing=12abc\nletters=abc\nneg=-7\nhuge=99999999999\nfloat=0.5\n"
      "over=1e999\nunder=-1e999\nnan=nan\ninf=inf\nx=x\nfloatover=1e39\nblank= \n");
  // Leading digits count and the rest is dropped, so 12abc reads as 12. Text without digits gives
  // 0, not the default 5, which is kept for a missing key. A number above the int range stops at
  // 2147483647.
  struct IntCase {
    const char* key;
    int expected;
  } ints[] = {{"plain", 42}, {"trailing", 12}, {"letters", 0}, {"neg", -7}, {"huge", 2147483647}, {"missing", 5}};
  for (const IntCase& c : ints) EXPECT_EQ(ini.GetInt("n", c.key, 5), c.expected) << c.key;

  // 1e999 and 1e39 are both above the largest float, about 3.4e38, and give the default 3. The
  // words nan and inf read as 0, like x, while a blank value counts as absent.
  struct FloatCase {
    const char* key;
    float expected;
  } floats[] = {{"float", 0.5f},   {"over", 3.0f},      {"nan", 0.0f},   {"inf", 0.0f},      {"x", 0.0f},
                {"missing", 3.0f}, {"floatover", 3.0f}, {"blank", 3.0f}, {"trailing", 12.0f}};
  for (const FloatCase& c : floats) EXPECT_EQ(ini.GetFloat("n", c.key, 3.0f), c.expected) << c.key;
  float under = ini.GetFloat("n", "under", 3.0f);
  // Overflow is not symmetric: 1e999 gives the default, but -1e999 comes through as minus
  // infinity.
  EXPECT_TRUE(std::isinf(under) && under < 0);
}

TEST(IniFile, WritingEditsInPlaceAndKeepsTheRest) {
  IniFile ini = Options("; my settings\n[audio]\nmusic_volume=10\n\nsound_volume=20\n\n[screen]\nfullscreen=0\n");
  EXPECT_TRUE(ini.WriteInt("AUDIO", "music_volume", 200));
  // A new key goes to the end of its section, and a section not found, such as joy below, is added
  // at the end of the file.
  EXPECT_TRUE(ini.WriteInt("screen", "new_key", 3));
  EXPECT_TRUE(ini.WriteString("joy", "enabled", "1"));
  EXPECT_EQ(ReadTestFile("options.ini"),
            "; my settings\n[audio]\nmusic_volume=200\n\nsound_volume=20\n\n[screen]\nfullscreen=0\nnew_key=3\n"
            "[joy]\nenabled=1\n");
  EXPECT_EQ(ini.GetInt("audio", "music_volume", 0), 200);

  IniFile fresh("created.ini", 1);
  EXPECT_TRUE(fresh.WriteInt("screen", "fullscreen", 1));
  EXPECT_EQ(ReadTestFile("created.ini"), "[screen]\nfullscreen=1\n");

  // The added line takes the CR LF ends of the file around it.
  IniFile crlf = Options("[a]\r\nb=1\r\n");
  EXPECT_TRUE(crlf.WriteString("a", "c", "2"));
  EXPECT_EQ(ReadTestFile("options.ini"), "[a]\r\nb=1\r\nc=2\r\n");
}

TEST(IniFile, AFailedWriteReportsFalseAndKeepsTheOldFile) {
  // A folder that is really a file cannot hold the settings, whoever runs the test.
  WriteTestFile("blocker", "not a folder");
  // The path runs through a regular file, so opening and creating both fail, even for root.
  IniFile blocked((TestFolderProgramPath() + "blocker\\options.ini").c_str(), 0);
  EXPECT_FALSE(blocked.WriteString("a", "b", "2"));
  EXPECT_EQ(blocked.GetInt("a", "b", 7), 7);
  EXPECT_EQ(ReadTestFile("blocker"), "not a folder");

  IniFile ini = Options("[a]\nb=1\n");
  EXPECT_TRUE(ini.WriteString("a", "b", "2"));
  EXPECT_EQ(ReadTestFile("options.ini"), "[a]\nb=2\n");
}

TEST(IniFile, AnUnreadableFileIsNotReplaced) {
  IniFile ini = Options("[a]\nb=1\nc=2\n");
  // Mode 0200 leaves the owner able to write but not read. A write that took the unreadable file
  // for an empty one would lose c=2.
  chmod((TestFolder() + "options.ini").c_str(), 0200);
  // Root reads every file, so the write is tried by an ordinary user in a child process.
  chmod(TestFolder().c_str(), 0777);
  // The group is changed before the user, since an ordinary user may no longer change it. Exit
  // code 3 means the change failed, 1 that the write wrongly succeeded.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) exit(3);
        exit(ini.WriteString("a", "b", "3") ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
  chmod((TestFolder() + "options.ini").c_str(), 0644);
  EXPECT_EQ(ReadTestFile("options.ini"), "[a]\nb=1\nc=2\n");
}

// Editors such as Notepad begin a UTF-8 file with a byte-order mark; Python writes one with "utf-8-sig".
TEST(IniFile, AByteOrderMarkHidesNoSection) {
  ASSERT_EQ(RunInTestFolder("/usr/bin/python3 -c \"open('options.ini', 'w', encoding='utf-8-sig')"
                            ".write('[screen]\\nfullscreen=1\\n[audio]\\nmusic_volume=64\\n')\""),
            0);
  ASSERT_EQ(ReadTestFile("options.ini").substr(0, 4), "\xEF\xBB\xBF[");
  IniFile ini("options.ini", 1);
  EXPECT_EQ(ini.GetInt("screen", "fullscreen", 0), 1);
  EXPECT_EQ(ini.GetInt("audio", "music_volume", 128), 64);
  EXPECT_TRUE(ini.WriteInt("screen", "fullscreen", 0));
  // The mark stays once at the front, and the edit lands in the existing [screen] instead of
  // adding a second one.
  EXPECT_EQ(ReadTestFile("options.ini"), "\xEF\xBB\xBF[screen]\nfullscreen=0\n[audio]\nmusic_volume=64\n");
  EXPECT_EQ(ini.GetInt("screen", "fullscreen", 1), 0);
}
