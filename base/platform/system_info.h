// Facts about the machine for the start-up report: operating system, memory and processor.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct OsVersion {
  std::string name;  // the kernel's name, "Linux"
  int major = 0;     // release as major.minor
  int minor = 0;
  int build = 0;        // the patch number of the release, 0 when it has none
  std::string version;  // the kernel's build and version text
};
bool QueryOsVersion(OsVersion& out);

struct MemoryStatus {
  uint32_t loadPercent = 0;
  uint64_t totalPhysical = 0;  // bytes
  uint64_t freePhysical = 0;
  uint64_t totalPaging = 0;  // swap
  uint64_t freePaging = 0;
};
bool QueryMemoryStatus(MemoryStatus& out);

// The time-stamp counter, where the processor has one.
bool HasTimeStampCounter();
uint64_t ReadTimeStampCounter();

// Leaf 0 and leaf 1 of the processor identification; false where the processor has none.
struct CpuIdentity {
  char vendor[13] = {0};
  uint32_t signature = 0;  // leaf 1 eax: stepping bits 0-3, model 4-7, family 8-11
};
bool QueryCpuIdentity(CpuIdentity& out);

// The build's own version number, "major.minor.patch.tweak".
const char* BuildVersionText();
// The date of the build as "Mmm dd yyyy".
const char* BuildDateText();
// The program's path and its arguments, each after one blank, as the process was started.
std::string CommandLineText();

}  // namespace platform
