// Log writing: nothing is buffered, so the log is complete up to the last message even after an abort.
#include "base/common/log.h"

#include <cstdio>
#include <string>

#include "base/common/folders.h"
#include "base/platform/files.h"

namespace {
// Set by the first successful open and never cleared: a failed append later must not truncate the log.
bool logOpened = false;
}  // namespace

bool LogMessage(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  bool result = LogMessageV(format, arguments);
  va_end(arguments);
  return result;
}

bool LogMessageV(const char* format, va_list arguments) {
  char buffer[1024];
  int n = vsnprintf(buffer, sizeof buffer, format, arguments);
  if (n < 0) buffer[0] = '\0';

  // No MiniString here: the out-of-memory report logs through this function.
  char path[4096];
  snprintf(path, sizeof path, "%stest.log", GetExeDir().CStr());
  FILE* file = fopen(platform::OsPath(path).c_str(), logOpened ? "a+" : "w");
  if (file) {
    logOpened = true;
    fprintf(file, "%s", buffer);
    fclose(file);
  }
  return buffer[0] != '\0';
}
