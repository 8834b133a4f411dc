// Fuzz target: the script reader. Only reading: running a script would write its shots wherever it says.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string errors;
  bool accepted = platform::StartScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz", errors);
  // Refused exactly when some line was reported, and every report is one line naming the script.
  if (accepted != errors.empty() || accepted != platform::IsScriptedRun()) __builtin_trap();
  for (size_t at = 0; at < errors.size();) {
    size_t end = errors.find('\n', at);
    if (end == std::string::npos || errors.compare(at, 12, "script fuzz ") != 0) __builtin_trap();
    at = end + 1;
  }
  return 0;
}
