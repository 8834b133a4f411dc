// Test entry: each test process gets its own folder as executable folder and current folder, removed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/platform/files.h"
#include "test_folder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::string& folder = TestFolder();
  platform::OverrideModuleFileName((TestFolderProgramPath() + "toffeeden").c_str());
  if (chdir(folder.c_str()) != 0) return 2;
  int result = RUN_ALL_TESTS();
  if (chdir("/") == 0 && getenv("TOFFEEDEN_KEEP_TEST_FOLDER") == nullptr)
    (void)system(("rm -rf '" + folder + "'").c_str());
  return result;
}
