// Every test process runs in a fresh temporary folder that is also its executable's folder.
#pragma once
#include <string>

// The process's own folder, host form, ending in "/".
const std::string& TestFolder();
// The same folder in program form ("\" separators, ending in "\").
std::string TestFolderProgramPath();
void WriteTestFile(const std::string& relativePath, const std::string& contents);
std::string ReadTestFile(const std::string& relativePath);
bool TestFileExists(const std::string& relativePath);
// Runs a shell command in the test folder and returns its exit status.
int RunInTestFolder(const std::string& command);
