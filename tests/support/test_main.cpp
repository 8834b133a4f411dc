// Test entry: each test process gets its own folder as executable folder and current folder, removed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/platform/files.h"
#include "process_per_test.h"
#include "test_folder.h"

namespace {

// Several tests in one process each start in an empty folder, as a test of its own process does.
class EmptyFolderForEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(TestFolder(), ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }
};

int RunTestsInTheirFolder() {
  const std::string& folder = TestFolder();
  platform::OverrideModuleFileName((TestFolderProgramPath() + "toffeeden").c_str());
  if (chdir(folder.c_str()) != 0) return 2;
  testing::UnitTest::GetInstance()->listeners().Append(new EmptyFolderForEachTest);
  int result = RUN_ALL_TESTS();
  if (chdir("/") == 0 && getenv("TOFFEEDEN_KEEP_TEST_FOLDER") == nullptr)
    (void)system(("rm -rf '" + folder + "'").c_str());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (TestsNeedAProcessEach()) return RunEachTestInItsOwnProcess(RunTestsInTheirFolder);
  return RunTestsInTheirFolder();
}
