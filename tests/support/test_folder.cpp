// The per-process test folder and small file helpers for tests.
#include "test_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// The folder is made on the first call, so children forked before it get one each. The string is
// never deleted and stays usable while the process exits.
const std::string& TestFolder() {
  static std::string* folder = [] {
    char pattern[] = "/tmp/toffeeden-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    return new std::string(std::string(made ? made : "/tmp") + "/");
  }();
  return *folder;
}

std::string TestFolderProgramPath() {
  std::string path = TestFolder();
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Creates missing parent folders from the outside in, since mkdir makes one level at a time:
// "a/b/c.txt" makes a, then a/b. A folder that already exists just makes mkdir fail, which is
// ignored.
void WriteTestFile(const std::string& relativePath, const std::string& contents) {
  std::string path = TestFolder() + relativePath;
  for (size_t slash = path.find('/', TestFolder().size()); slash != std::string::npos;
       slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0777);
  std::ofstream(path, std::ios::binary) << contents;
}

std::string ReadTestFile(const std::string& relativePath) {
  std::ifstream file(TestFolder() + relativePath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool TestFileExists(const std::string& relativePath) {
  struct stat st;
  return stat((TestFolder() + relativePath).c_str(), &st) == 0;
}

// A command ended by a signal gives -1.
int RunInTestFolder(const std::string& command) {
  std::string line = "cd '" + TestFolder() + "' && " + command;
  int status = system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
