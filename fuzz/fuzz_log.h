// Fuzz targets point the program's folder at a folder that does not exist, so every log line is formatted but
// none is written: the log would otherwise grow for as long as the fuzzer runs.
#pragma once
#include <unistd.h>

#include <string>

#include "base/platform/files.h"

inline void DropTheLog() {
  char cwd[4096];
  std::string folder = getcwd(cwd, sizeof cwd) ? cwd : "/tmp";
  std::string program = folder + "/no-such-folder/fuzzer";
  for (char& c : program)
    if (c == '/') c = '\\';
  platform::OverrideModuleFileName(program.c_str());
}
