// Runs the selected tests of a binary one per child process, so a whole or shuffled run sees what CTest sees.
#include "process_per_test.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

// A function-local static handed out by reference, so an initializer in another source file can
// set it before main whatever order the files are initialized in.
bool& TestsNeedAProcessEach() {
  static bool needed = false;
  return needed;
}

namespace {

// The names gtest's own filter, disabled-test and sharding rules select, found by a listing run with the output
// thrown away.
std::vector<std::string> SelectedTests() {
  GTEST_FLAG_SET(list_tests, true);
  // Text already buffered must go out before descriptor 1 is redirected, or it would vanish into
  // /dev/null.
  fflush(stdout);
  int kept = dup(1);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 1);
  const bool listed = RUN_ALL_TESTS() == 0;
  // The listing has to leave the buffer while descriptor 1 still points at /dev/null, or it would
  // show up once the real output is back.
  fflush(stdout);
  if (kept >= 0) dup2(kept, 1);
  if (null >= 0) close(null);
  if (kept >= 0) close(kept);
  GTEST_FLAG_SET(list_tests, false);
  std::vector<std::string> names;
  if (!listed) return names;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t)
      if (suite.GetTestInfo(t)->should_run())
        names.push_back(std::string(suite.name()) + "." + suite.GetTestInfo(t)->name());
  }
  return names;
}

// The child prints only its test's lines; the parent prints the run's header and summary once.
class TestLinesOnly : public testing::EmptyTestEventListener {
 public:
  explicit TestLinesOnly(testing::TestEventListener* printer) : printer_(printer) {}
  void OnTestStart(const testing::TestInfo& test) override { printer_->OnTestStart(test); }
  void OnTestPartResult(const testing::TestPartResult& result) override { printer_->OnTestPartResult(result); }
  void OnTestEnd(const testing::TestInfo& test) override { printer_->OnTestEnd(test); }

 private:
  std::unique_ptr<testing::TestEventListener> printer_;
};

// Changes gtest's flags and listeners only in the child's copy of the process. Release hands the
// printer to the caller and TestLinesOnly then owns it; Append in turn hands the wrapper to gtest.
int RunInChild(const std::string& name, int (*runOneTest)()) {
  GTEST_FLAG_SET(filter, name);
  GTEST_FLAG_SET(shuffle, false);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  if (printer) listeners.Append(new TestLinesOnly(printer));
  return runOneTest();
}

// Exit status 1, gtest's ordinary failure, gives no text because the child has printed the details
// itself; a crash gives, say, " (ended by signal 11)". Status 0 gets text too, which the caller
// ignores for a passing test.
std::string Ending(int status) {
  if (WIFSIGNALED(status)) return " (ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 1)
    return " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  return "";
}

std::string Tests(size_t count) { return std::to_string(count) + (count == 1 ? " test" : " tests"); }

// Runs one test in a child process; false with the reason when it fails, crashes or cannot start.
bool PassesInItsOwnProcess(const std::string& name, int (*runOneTest)(), std::string* ending) {
  // The child inherits copies of unwritten buffers and would print them again when it exits, so
  // they are emptied before the fork.
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) exit(RunInChild(name, runOneTest));
  int status = 0;
  // A failed fork must be caught first: its -1 would make waitpid wait for any child.
  if (child < 0 || waitpid(child, &status, 0) != child) {
    *ending = " (could not run a process for it)";
    return false;
  }
  *ending = Ending(status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int RunEachTestInItsOwnProcess(int (*runOneTest)()) {
  if (GTEST_FLAG_GET(list_tests) || !GTEST_FLAG_GET(internal_run_death_test).empty()) return runOneTest();
  const std::string output = GTEST_FLAG_GET(output);
  // In listing mode gtest writes the list to the requested report file, so the setting is cleared
  // before SelectedTests and put back for a run in this process.
  GTEST_FLAG_SET(output, "");
  std::vector<std::string> names = SelectedTests();
  const int rounds = GTEST_FLAG_GET(repeat);
  // An empty list also covers a failed listing run. A single test with a repeat count above 1
  // still gets a child for each round.
  if (names.empty() || (names.size() == 1 && rounds == 1)) {
    GTEST_FLAG_SET(output, output);
    return runOneTest();
  }
  printf("[==========] Running %s, each in a process of its own: they share objects made once per process.\n",
         Tests(names.size()).c_str());
  printf("[   NOTE   ] To keep a test in this process (for a debugger), select it alone with --gtest_filter.\n");
  if (!output.empty()) printf("[   NOTE   ] --gtest_output is written only when one test runs in this process.\n");
  // Each round runs every test in a fresh process, as a repeated run under CTest would.
  GTEST_FLAG_SET(repeat, 1);
  int seed = GTEST_FLAG_GET(random_seed);
  if (seed == 0) seed = static_cast<int>(time(nullptr) % 99999) + 1;
  // One generator serves all rounds, so each round is shuffled anew while the printed seed still
  // reproduces the whole sequence.
  std::mt19937 order(static_cast<unsigned>(seed));
  if (GTEST_FLAG_GET(shuffle)) printf("Note: Randomizing tests' orders with a seed of %d .\n", seed);
  std::vector<std::string> failed;
  size_t ran = 0;
  // A negative repeat count loops until the process is stopped, so the summary is not reached.
  for (int round = 1; rounds < 0 || round <= rounds; ++round) {
    if (rounds != 1) printf("\nRepeating all tests (iteration %d) . . .\n\n", round);
    if (GTEST_FLAG_GET(shuffle)) std::shuffle(names.begin(), names.end(), order);
    for (const std::string& name : names) {
      ++ran;
      std::string ending;
      if (PassesInItsOwnProcess(name, runOneTest, &ending)) continue;
      // Holds one entry per failed run, matching ran: 3 tests over 2 rounds make 6 runs, and a
      // test failing in both rounds counts and is listed twice.
      failed.push_back(name + ending);
      if (!ending.empty()) printf("[  FAILED  ] %s%s\n", name.c_str(), ending.c_str());
    }
  }
  printf("[==========] %s ran.\n", Tests(ran).c_str());
  printf("[  PASSED  ] %s.\n", Tests(ran - failed.size()).c_str());
  if (failed.empty()) return 0;
  printf("[  FAILED  ] %s, listed below:\n", Tests(failed.size()).c_str());
  for (const std::string& name : failed) printf("[  FAILED  ] %s\n", name.c_str());
  return 1;
}
