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

bool& TestsNeedAProcessEach() {
  static bool needed = false;
  return needed;
}

namespace {

// The names gtest's own filter, disabled-test and sharding rules select, found by a listing run with the output
// thrown away.
std::vector<std::string> SelectedTests() {
  GTEST_FLAG_SET(list_tests, true);
  fflush(stdout);
  int kept = dup(1);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 1);
  const bool listed = RUN_ALL_TESTS() == 0;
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

int RunInChild(const std::string& name, int (*runOneTest)()) {
  GTEST_FLAG_SET(filter, name);
  GTEST_FLAG_SET(shuffle, false);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  if (printer) listeners.Append(new TestLinesOnly(printer));
  return runOneTest();
}

std::string Ending(int status) {
  if (WIFSIGNALED(status)) return " (ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 1) return " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  return "";
}

}  // namespace

int RunEachTestInItsOwnProcess(int (*runOneTest)()) {
  if (GTEST_FLAG_GET(list_tests) || !GTEST_FLAG_GET(internal_run_death_test).empty()) return runOneTest();
  const std::string output = GTEST_FLAG_GET(output);
  GTEST_FLAG_SET(output, "");
  std::vector<std::string> names = SelectedTests();
  if (names.size() <= 1) {
    GTEST_FLAG_SET(output, output);
    return runOneTest();
  }
  printf("[==========] Running %zu tests, each in a process of its own: they share objects made once per process.\n",
         names.size());
  printf("[   NOTE   ] To keep a test in this process (for a debugger), select it alone with --gtest_filter=Suite.Name.\n");
  if (!output.empty()) printf("[   NOTE   ] --gtest_output is written only for a single test; CTest runs one at a time.\n");
  if (GTEST_FLAG_GET(shuffle)) {
    int seed = GTEST_FLAG_GET(random_seed);
    if (seed == 0) seed = static_cast<int>(time(nullptr) % 99999) + 1;
    printf("Note: Randomizing tests' orders with a seed of %d .\n", seed);
    std::shuffle(names.begin(), names.end(), std::mt19937(static_cast<unsigned>(seed)));
  }
  std::vector<std::string> failed;
  for (const std::string& name : names) {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) exit(RunInChild(name, runOneTest));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
      printf("[  FAILED  ] %s (could not run a process for it)\n", name.c_str());
      failed.push_back(name);
      continue;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      failed.push_back(name + Ending(status));
      if (WIFSIGNALED(status)) printf("[  FAILED  ] %s%s\n", name.c_str(), Ending(status).c_str());
    }
  }
  printf("[==========] %zu tests ran.\n", names.size());
  printf("[  PASSED  ] %zu tests.\n", names.size() - failed.size());
  if (failed.empty()) return 0;
  printf("[  FAILED  ] %zu tests, listed below:\n", failed.size());
  for (const std::string& name : failed) printf("[  FAILED  ] %s\n", name.c_str());
  return 1;
}
