// Text files: scrambling with the build's key, text-mode reading and writing, atomic replacement.
#include "base/common/text_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "base/common/ini_file.h"
#include "base/common/scramble.h"
#include "support/test_folder.h"

namespace {

MiniString Bytes(const std::string& text) { return MiniString(text.data(), static_cast<uint32_t>(text.size())); }
std::string Std(const MiniString& text) { return std::string(text.CStr(), text.Length()); }

TEST(Scramble, EveryAsciiByteComesBackAndScramblesIntoPrintableHighBytes) {
  std::string text;
  for (int round = 0; round < 9; ++round)  // every byte at every key position
    for (int b = 1; b <= 127; ++b) text += static_cast<char>(b);
  MiniString scrambled = ScrambleText(Bytes(text), ScrambleKey());
  ASSERT_EQ(scrambled.Length(), text.size());
  for (uint32_t i = 0; i < scrambled.Length(); ++i) {
    unsigned char b = static_cast<unsigned char>(scrambled[i]);
    ASSERT_GE(b, 97) << i;
    ASSERT_LE(b, 248) << i;
  }
  EXPECT_EQ(Std(UnscrambleText(scrambled, ScrambleKey())), text);
  EXPECT_TRUE(ScrambleText(MiniString(), ScrambleKey()).Empty());
}

TEST(Scramble, FollowsTheSignedByteArithmetic) {
  // "abc" with the key "bcd": (t-1)+(k-1) mod 255 + 1.
  EXPECT_EQ(Std(ScrambleText(MiniString("abc"), "bcd")), std::string("\xc2\xc4\xc6"));
  // The key repeats: byte 9 is combined with key byte 0.
  MiniString tenA("aaaaaaaaaa");
  MiniString s = ScrambleText(tenA, "abcdefghi");
  EXPECT_EQ(s[9], s[0]);
  EXPECT_NE(s[8], s[0]);
  // A high byte with t + k = 257 scrambles to 1 and comes back one higher: bytes above 127 are not safe.
  const char key[] = "a";  // 97
  MiniString high(std::string(1, static_cast<char>(160)).c_str());
  MiniString one = ScrambleText(high, key);
  EXPECT_EQ(one[0], '\x01');
  EXPECT_EQ(static_cast<unsigned char>(UnscrambleText(one, key)[0]), 161);
}

TEST(TextFiles, ScrambledFilesHaveNoLineBreaksOrZeroBytesAndReadBack) {
  MiniString text("[\nHI_SCORES\n]\n{record\nname=ann\nscore=10\n}\n");
  ASSERT_TRUE(WriteTextFile("local.hi", text, kScrambledText));
  std::string bytes = ReadTestFile("local.hi");
  EXPECT_EQ(bytes.size(), text.Length());
  EXPECT_EQ(bytes.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
  EXPECT_EQ(Std(ReadTextFile("local.hi", kScrambledText)), Std(text));
  EXPECT_NE(Std(ReadTextFile("local.hi", 0)), Std(text));
}

TEST(TextFiles, TextModeTurnsLineEndsBothWays) {
  ASSERT_TRUE(WriteTextFile("plain.txt", MiniString("a\nb\r\nc"), 0));
  EXPECT_EQ(ReadTestFile("plain.txt"), "a\r\nb\r\r\nc");
  EXPECT_EQ(Std(ReadTextFile("plain.txt", 0)), "a\nb\r\nc");  // what was written reads back exactly

  WriteTestFile("windows.lev", "{a\r\nk=v\r\n}\r\n#\r\n01\r\n#\rlone");
  EXPECT_EQ(Std(ReadTextFile("windows.lev", 0)), "{a\nk=v\n}\n#\n01\n#\rlone");
}

TEST(TextFiles, ReadsWholeFilesWithZeroBytes) {
  std::string big;
  for (int i = 0; i < 1000; ++i) big += static_cast<char>(i % 7 == 0 ? 0 : 'a' + i % 26);
  WriteTestFile("big.txt", big);
  EXPECT_EQ(Std(ReadTextFile("big.txt", 0)), big);
}

TEST(TextFiles, WhatCannotBeReadIsEmpty) {
  EXPECT_TRUE(ReadTextFile("missing.txt", 0).Empty());
  EXPECT_TRUE(ReadTextFile("missing.txt", kScrambledText).Empty());
  RunInTestFolder("mkdir folder.txt");
  EXPECT_TRUE(ReadTextFile("folder.txt", 0).Empty());
  EXPECT_TRUE(ReadTextFile("/dev/zero", 0).Empty());
  // A named pipe in a file's place must not wait for a writer; if it did, the alarm ends the test as failed.
  RunInTestFolder("mkfifo pipe.txt");
  alarm(20);
  EXPECT_TRUE(ReadTextFile("pipe.txt", 0).Empty());
  alarm(0);
}

TEST(TextFiles, PathsUseBackslashesAndAnyLetterCase) {
  WriteTestFile("Data/Levels/01.LEV", "x");
  EXPECT_EQ(Std(ReadTextFile((TestFolderProgramPath() + "data\\levels\\01.lev").c_str(), 0)), "x");
  ASSERT_TRUE(WriteTextFile("data\\levels\\01.lev", MiniString("y"), 0));
  EXPECT_EQ(ReadTestFile("Data/Levels/01.LEV"), "y");
}

TEST(TextFiles, AFailedWriteReportsFalseAndKeepsTheOldFile) {
  EXPECT_FALSE(WriteTextFile("no\\such\\folder\\1.sav", MiniString("x"), kScrambledText));
  RunInTestFolder("mkdir -p taken/1.sav/inside");
  EXPECT_FALSE(WriteTextFile("taken\\1.sav", MiniString("x"), 0));
  EXPECT_TRUE(TestFileExists("taken/1.sav/inside"));
  EXPECT_EQ(RunInTestFolder("test $(ls taken | wc -l) -eq 1"), 0);  // no temporary file left behind
  WriteTestFile("save/1.sav", "old");
  RunInTestFolder("chmod a-w save");
  bool written = WriteTextFile("save\\1.sav", MiniString("new"), 0);
  RunInTestFolder("chmod u+w save");
  if (getuid() != 0) {  // root may write anywhere
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadTestFile("save/1.sav"), "old");
  }
  // The text is written up to its first zero byte.
  ASSERT_TRUE(WriteTextFile("zero.txt", Bytes(std::string("ab\0cd", 5)), 0));
  EXPECT_EQ(ReadTestFile("zero.txt"), "ab");
}

bool IsLink(const std::string& relativePath) {
  struct stat st;
  return lstat((TestFolder() + relativePath).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Players keep their saves and settings elsewhere and link them in with ln -s; a write goes to the target.
TEST(TextFiles, WritesGoThroughSymbolicLinksToTheirTargets) {
  WriteTestFile("kept/1.sav", "old");
  WriteTestFile("kept/options.ini", "[screen]\nfullscreen=0\n");
  ASSERT_EQ(RunInTestFolder("mkdir -p data/save && ln -s ../../kept/1.sav data/save/1.sav && "
                            "ln -s \"$PWD/kept/options.ini\" options.ini && ln -s kept/never.sav dangling.sav && "
                            "ln -s loop.sav loop.sav"),
            0);
  ASSERT_TRUE(WriteTextFile("data\\save\\1.sav", MiniString("level = 3\n"), kScrambledText));
  EXPECT_TRUE(IsLink("data/save/1.sav"));
  EXPECT_EQ(Std(ReadTextFile("kept\\1.sav", kScrambledText)), "level = 3\n");

  EXPECT_TRUE(IniFile("options.ini", 1).WriteInt("screen", "fullscreen", 1));
  EXPECT_TRUE(IsLink("options.ini"));
  EXPECT_EQ(ReadTestFile("kept/options.ini"), "[screen]\nfullscreen=1\n");

  // A link to a file not made yet makes it, as writing to the link does in a shell.
  ASSERT_TRUE(WriteTextFile("dangling.sav", MiniString("new"), 0));
  EXPECT_TRUE(IsLink("dangling.sav"));
  EXPECT_EQ(ReadTestFile("kept/never.sav"), "new");

  EXPECT_FALSE(WriteTextFile("loop.sav", MiniString("x"), 0));
  EXPECT_TRUE(IsLink("loop.sav"));
}

// A file made read-only (chmod a-w) in a folder the user may write is kept, and the write says it failed.
TEST(TextFiles, AFileTheUserMayNotWriteIsNotReplaced) {
  WriteTestFile("1.sav", "old");
  WriteTestFile("options.ini", "[screen]\nfullscreen=0\n");
  ASSERT_EQ(RunInTestFolder("chmod a-w 1.sav options.ini && chmod 0777 ."), 0);
  // Root may write every file, so the writes are tried by an ordinary user in a child process.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) exit(3);
        bool saved = WriteTextFile("1.sav", MiniString("new"), 0);
        bool set = IniFile("options.ini", 1).WriteInt("screen", "fullscreen", 1);
        exit(saved ? 1 : set ? 2 : 0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadTestFile("1.sav"), "old");
  EXPECT_EQ(ReadTestFile("options.ini"), "[screen]\nfullscreen=0\n");
}

struct stat StatOf(const std::string& relativePath) {
  struct stat st {};
  stat((TestFolder() + relativePath).c_str(), &st);
  return st;
}

// Replacing a file makes a new one: it must take the old one's permissions, or a private 0600 table turns 0644.
TEST(TextFiles, AReplacedFileKeepsItsModeAndOwner) {
  for (mode_t mode : {0600, 0640, 0604, 0660}) {
    WriteTestFile("kept.hi", "old");
    WriteTestFile("kept.ini", "[screen]\nfullscreen=0\n");
    chmod((TestFolder() + "kept.hi").c_str(), mode);
    chmod((TestFolder() + "kept.ini").c_str(), mode);
    ASSERT_TRUE(WriteTextFile("kept.hi", MiniString("new"), kScrambledText));
    ASSERT_TRUE(IniFile("kept.ini", 1).WriteInt("screen", "fullscreen", 1));
    EXPECT_EQ(StatOf("kept.hi").st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(StatOf("kept.ini").st_mode & 07777, mode) << std::oct << mode;
  }
  // A file made new gets the usual permissions of the user's files.
  mode_t mask = umask(022);
  ASSERT_TRUE(WriteTextFile("fresh.hi", MiniString("new"), 0));
  umask(mask);
  EXPECT_EQ(StatOf("fresh.hi").st_mode & 07777, mode_t(0644));
  // Only a process that may give files away keeps another owner: root, writing a player's file.
  if (geteuid() == 0) {
    WriteTestFile("players.sav", "old");
    ASSERT_EQ(chown((TestFolder() + "players.sav").c_str(), 65534, 65534), 0);
    ASSERT_TRUE(WriteTextFile("players.sav", MiniString("new"), kScrambledText));
    EXPECT_EQ(StatOf("players.sav").st_uid, uid_t(65534));
    EXPECT_EQ(StatOf("players.sav").st_gid, gid_t(65534));
  }
}

TEST(TextFiles, RemoveCharDropsEveryOccurrence) {
  EXPECT_EQ(Std(RemoveChar(MiniString("\ra\r\nb\r\r"), '\r')), "a\nb");
  EXPECT_EQ(Std(RemoveChar(MiniString("abc"), 'x')), "abc");
  EXPECT_EQ(Std(RemoveChar(Bytes(std::string("a\0b", 3)), '\0')), "ab");
}

}  // namespace
