// The program as a player or a script runs it: the built executable, copied into the test's own folder.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless_env.h"
#include "support/test_folder.h"

namespace {

// Runs the program with the environment settings in front; returns its exit code.
int RunProgram(const std::string& environment) {
  return RunInTestFolder("cp '" TOFFEEDEN_EXE "' ./toffeeden && " + environment + " ./toffeeden 2>stderr.txt");
}

// The lines appear in this order in the text.
bool InOrder(const std::string& text, std::initializer_list<const char*> lines) {
  size_t at = 0;
  for (const char* line : lines) {
    at = text.find(line, at);
    if (at == std::string::npos) return false;
  }
  return true;
}

}  // namespace

TEST(Program, ScriptedRunEndsWithExitZeroAndTheTimerAndStatisticsInTheLog) {
  WriteTestFile("run.txt", "# three hundred passes\nat 300 quit\n");
  EXPECT_EQ(RunProgram(TOFFEEDEN_NO_DISPLAY_ENV " TOFFEEDEN_SCRIPT=run.txt"), 0) << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  // 16 ms passes: 62 frames in each closed second, after the first, empty one.
  EXPECT_TRUE(InOrder(log, {"info: file version = ", "init: Timer ok = 1 period = 1\n", "AverageFps = 49\n",
                            "Max Fps = 62\n", "destroy: tGTTimer ok\n"}))
      << log;
}

TEST(Program, ShotWritesThePresentedFrame) {
  WriteTestFile("run.txt", "at 2 shot shots/menu.bmp\n");
  EXPECT_EQ(RunProgram(TOFFEEDEN_NO_DISPLAY_ENV " TOFFEEDEN_SCRIPT=run.txt"), 0) << ReadTestFile("stderr.txt");
  EXPECT_EQ(ReadTestFile("shots/menu.bmp").size(), 54u + 640 * 480 * 3);
  std::string log = ReadTestFile("test.log");
  EXPECT_EQ(log.find("error: "), std::string::npos) << "the display presented: " << log;
  EXPECT_NE(log.find("##QV DD_Display::~DD_Display()"), std::string::npos) << log;
}

TEST(Program, BadScriptIsRefusedBeforeTheWindowOpens) {
  WriteTestFile("run.txt", "step 16\nat 10 key nokey press\nat 5 quit\nat 6 shot\n");
  EXPECT_NE(RunProgram(TOFFEEDEN_NO_DISPLAY_ENV " TOFFEEDEN_SCRIPT=run.txt"), 0);
  std::string errors = ReadTestFile("stderr.txt");
  EXPECT_TRUE(InOrder(errors, {"line 2: unknown key 'nokey'", "line 4: shot wants a file name"})) << errors;
  EXPECT_EQ(errors.find("line 3"), std::string::npos) << errors;
  EXPECT_EQ(ReadTestFile("test.log").find("AverageFps"), std::string::npos);

  EXPECT_NE(RunProgram("TOFFEEDEN_SCRIPT=missing.txt"), 0);
  EXPECT_NE(ReadTestFile("stderr.txt").find("missing.txt: cannot be read"), std::string::npos);
}

TEST(Program, UnreachableWindowSystemIsLoggedAndFails) {
  EXPECT_NE(RunProgram(TOFFEEDEN_UNREACHABLE_DISPLAY_ENV), 0);
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(log, {"error: not register class (", "AverageFps = 0\n", "Max Fps = 0\n"})) << log;
  EXPECT_EQ(log.find("init: Timer"), std::string::npos) << log;
}
