// The log: first message of a run truncates, later ones append, long messages are cut, fatal reports abort.
#include "base/common/log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>

#include "base/common/fatal.h"
#include "base/common/folders.h"
#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "support/test_folder.h"

TEST(Log, FirstMessageTruncatesLaterOnesAppend) {
  WriteTestFile("test.log", "a previous run\n");
  EXPECT_TRUE(LogMessage("info: %s\n", "one"));
  EXPECT_EQ(ReadTestFile("test.log"), "info: one\n");
  EXPECT_TRUE(LogMessage("init: %d\n", 2));
  EXPECT_FALSE(LogMessage("%s", ""));
  EXPECT_EQ(ReadTestFile("test.log"), "info: one\ninit: 2\n");

  std::string big(2000, 'z');
  LogMessage("%s", big.c_str());
  EXPECT_EQ(ReadTestFile("test.log").size(), std::string("info: one\ninit: 2\n").size() + 1023);
}

TEST(Log, AFailedOpenDoesNotTruncateLater) {
  LogMessage("first\n");
  // While the log cannot be opened, messages are lost; afterwards they append again.
  RunInTestFolder("mv test.log kept.log && mkdir test.log");
  LogMessage("lost\n");
  RunInTestFolder("rmdir test.log && mv kept.log test.log");
  LogMessage("second\n");
  EXPECT_EQ(ReadTestFile("test.log"), "first\nsecond\n");
}

// A folder the player may not write (a system-wide installation): every message is lost, nothing is written
// anywhere, nothing reaches the terminal, and the program goes on.
TEST(Log, AnUnwritableFolderLosesMessagesQuietly) {
  GetExeDir();
  ASSERT_EQ(RunInTestFolder("chmod 0555 ."), 0);
  // Root may write every folder, so the messages are sent by an ordinary user in a child process.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) exit(3);
        bool first = LogMessage("lost\n");
        bool second = LogMessage("lost too\n");
        exit(first && second && !TestFileExists("test.log") ? 0 : 1);
      },
      testing::ExitedWithCode(0), "^$");
  ASSERT_EQ(RunInTestFolder("chmod 0700 ."), 0);
  EXPECT_FALSE(TestFileExists("test.log"));
}

TEST(FatalReports, OutOfMemoryLogsItsLineAndAborts) {
  GetExeDir();  // the log's folder is known before memory runs out
  EXPECT_EXIT(
      {
        LogMessage("before\n");
        FailAllocationsForTesting(true);
        MiniString text;  // the first buffer cannot be allocated
      },
      testing::KilledBySignal(SIGABRT), "");
  std::string log = ReadTestFile("test.log");
  std::string last = "out of memory msg: 'string_mem_alloc' file - base\\common\\mini_string  line - 671\n";
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(log.substr(log.size() - last.size()), last);
}

TEST(FatalReports, ArraysAndAssertsReportTheirOwnLines) {
  GetExeDir();
  EXPECT_EXIT(
      {
        FailAllocationsForTesting(true);
        MiniVector<int> v;
        v.PushBack(1);
      },
      testing::KilledBySignal(SIGABRT), "");
  EXPECT_NE(ReadTestFile("test.log")
                .find("out of memory msg: 'vector_mem_alloc' file - base\\common\\mini_vector  line - 22\n"),
            std::string::npos);
  EXPECT_EXIT(AssertFailed("GetGameImpl()", "base\\qv\\game\\game_main", 12), testing::KilledBySignal(SIGABRT), "");
  EXPECT_NE(ReadTestFile("test.log").find("assert msg: 'GetGameImpl()' file - base\\qv\\game\\game_main  line - 12\n"),
            std::string::npos);
}
