// Operating system, memory and processor facts from uname, /proc/meminfo and the processor's own instructions.
#include "base/platform/system_info.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define TOFFEEDEN_X86 1
#endif

namespace platform {

// On false, `out` may be partly filled: the name is stored before the release text is parsed.
bool QueryOsVersion(OsVersion& out) {
  utsname info;
  if (uname(&info) != 0) return false;
  out.name = info.sysname;
  int patch = 0;
  // Two numbers are enough. "6.8.0-45-generic" gives 6, 8 and patch 0, while "6.8-rc1" stops after
  // the 8 and leaves patch at its initial 0.
  if (sscanf(info.release, "%d.%d.%d", &out.major, &out.minor, &patch) < 2) return false;
  out.build = patch;
  out.version = info.version;
  return true;
}

bool QueryMemoryStatus(MemoryStatus& out) {
  FILE* file = fopen("/proc/meminfo", "r");
  if (!file) return false;
  uint64_t total = 0, available = 0, swapTotal = 0, swapFree = 0;
  char line[256];
  while (fgets(line, sizeof line, file)) {
    unsigned long long kib = 0;
    char name[64];
    // A line counts only with a name, a colon and a number. The width 63 leaves room in `name` for
    // the terminator.
    if (sscanf(line, "%63[^:]: %llu", name, &kib) != 2) continue;
    if (strcmp(name, "MemTotal") == 0)
      total = kib;
    else if (strcmp(name, "MemAvailable") == 0)
      available = kib;
    else if (strcmp(name, "SwapTotal") == 0)
      swapTotal = kib;
    else if (strcmp(name, "SwapFree") == 0)
      swapFree = kib;
  }
  fclose(file);
  // Guards the division below; `out` is still untouched here.
  if (total == 0) return false;
  // The values read are in units of 1024 bytes, hence the shift by 10.
  out.totalPhysical = total << 10;
  out.freePhysical = available << 10;
  out.totalPaging = swapTotal << 10;
  out.freePaging = swapFree << 10;
  // Capping available at total keeps the unsigned subtraction from wrapping. Total 8000 with 2000
  // available gives 100 * 6000 / 8000 = 75.
  out.loadPercent = static_cast<uint32_t>(100 * (total - (available < total ? available : total)) / total);
  return true;
}

bool HasTimeStampCounter() {
#ifdef TOFFEEDEN_X86
  unsigned a, b, c, d;
  // Leaf 1 reports the counter in bit 4 of edx; a processor without that leaf gives false.
  return __get_cpuid(1, &a, &b, &c, &d) && (d & (1u << 4));
#else
  return false;
#endif
}

uint64_t ReadTimeStampCounter() {
#ifdef TOFFEEDEN_X86
  return __rdtsc();
#else
  return 0;
#endif
}

bool QueryCpuIdentity(CpuIdentity& out) {
#ifdef TOFFEEDEN_X86
  unsigned a, b, c, d;
  if (!__get_cpuid(0, &a, &b, &c, &d)) return false;
  // The vendor text is spread over ebx, edx, ecx in that order, not alphabetically.
  memcpy(out.vendor + 0, &b, 4);
  memcpy(out.vendor + 4, &d, 4);
  memcpy(out.vendor + 8, &c, 4);
  out.vendor[12] = '\0';
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  out.signature = a;
  return true;
#else
  (void)out;
  return false;
#endif
}

const char* BuildVersionText() { return TOFFEEDEN_VERSION_TEXT; }

const char* BuildDateText() {
  // __DATE__ is "Mmm dd yyyy" with a blank before a one-digit day; the report wants single blanks.
  static char date[16];
  // An empty first byte means not built yet; later calls return the same static buffer.
  if (!date[0]) {
    char month[4] = {0};
    int day = 0, year = 0;
    // `%d` skips any run of blanks, so "Jan  5 2024" comes out as "Jan 5 2024".
    sscanf(__DATE__, "%3s %d %d", month, &day, &year);
    snprintf(date, sizeof date, "%s %d %d", month, day, year);
  }
  return date;
}

std::string CommandLineText() {
  // The file reports no size, so it is read to its end.
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The arguments are separated (and ended) by zero bytes.
  while (!text.empty() && text.back() == '\0') text.pop_back();
  // Only the separators are left by now: "game\0-w\0" has become "game\0-w" and ends as "game -w".
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

}  // namespace platform
