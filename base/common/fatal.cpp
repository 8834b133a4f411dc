// Fatal reports and the byte allocator behind the strings and arrays.
#include "base/common/fatal.h"

#include <cstdlib>

#include "base/common/log.h"
#include "base/platform/allocator.h"

namespace {
bool failAllocations = false;
bool reportingOutOfMemory = false;
}  // namespace

void OutOfMemory(const char* message, const char* sourceFile, int line) {
  // Logging may itself need memory; a second failure while reporting the first ends the process at once.
  if (reportingOutOfMemory) abort();
  reportingOutOfMemory = true;
  LogMessage("out of memory msg: '%s' file - %s  line - %d\n", message, sourceFile, line);
  abort();
}

void AssertFailed(const char* message, const char* sourceFile, int line) {
  LogMessage("assert msg: '%s' file - %s  line - %d\n", message, sourceFile, line);
  abort();
}

void* AllocateBytes(unsigned long size) {
  static const bool tuned = (platform::KeepFreedMemoryForReuse(), true);
  (void)tuned;
  if (failAllocations) return nullptr;
  return malloc(size ? size : 1);
}

void FreeBytes(void* block) { free(block); }

void FailAllocationsForTesting(bool fail) { failAllocations = fail; }
