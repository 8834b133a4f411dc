// The start-up report, built from the facts the layer reads off the machine.
#include "base/framework/system_report.h"

#include "base/platform/clock.h"
#include "base/platform/system_info.h"

#include <cstdio>

uint64_t ReadTsc() { return platform::ReadTimeStampCounter(); }

namespace {

// Cycles counted over 100 ms of the millisecond timer, less twice the cost of one timer call.
MiniString ClockEstimate() {
  if (!platform::HasTimeStampCounter()) return MiniString("Not Support RDTSC");
  // The two counter reads enclose a single timer call, so t1 - t0 is the cost of that call in
  // cycles, taken off the count below.
  uint64_t t0 = ReadTsc();
  platform::RealTickCount();
  uint64_t t1 = ReadTsc();
  platform::RealSleepMs(10);
  // The tick and t2 are read back to back so that the 100 ms and the cycle count start together;
  // the sleep stays outside both.
  uint32_t m = platform::RealTickCount();
  uint64_t t2 = ReadTsc();
  while (platform::RealTickCount() - m < 100) {}
  uint64_t t3 = ReadTsc();
  double cycles = static_cast<double>(t3 - t2) - 2.0 * static_cast<double>(t1 - t0);
  // 100 ms is 100000 microseconds, so cycles / 100000 is cycles per microsecond, or MHz: 300000000
  // cycles give 3000.
  return StringFormat("CPU ~ %f Mh.", cycles * 0.00001);
}

}  // namespace

MiniString DescribeSystem() {
  platform::OsVersion os;
  // Without the OS version the whole report is empty, memory and processor included.
  if (!platform::QueryOsVersion(os)) return MiniString();
  MiniString report = StringFormat("OS %s version %d.%d  build = %d:%s\n", os.name.c_str(), os.major, os.minor,
                                   os.build, os.version.c_str());
  platform::MemoryStatus memory;
  platform::QueryMemoryStatus(memory);
  report += StringFormat("Memory Load %d%% \n", static_cast<int>(memory.loadPercent));
  // The shift turns bytes into Kb, and the cast is needed because %d reads an int from the
  // variable arguments.
  report += StringFormat("physical memory %d Kb.  free - %d Kb. \n", static_cast<int>(memory.totalPhysical >> 10),
                         static_cast<int>(memory.freePhysical >> 10));
  report += StringFormat("paging file %d Kb.  free - %d Kb. \n", static_cast<int>(memory.totalPaging >> 10),
                         static_cast<int>(memory.freePaging >> 10));
  report += ClockEstimate();
  report += "\nprocessor : ";
  report += CpuName();
  report += "\n";
  return report;
}

MiniString CpuName() {
  platform::CpuIdentity cpu;
  if (!platform::QueryCpuIdentity(cpu)) return MiniString("Not Support CPUID");
  // Three 4-bit fields of the signature, from bit 8 down; higher bits are not shown. 0x906EA gives
  // 6.14.10.
  return StringFormat("%s %d.%d.%d", cpu.vendor, static_cast<int>((cpu.signature >> 8) & 15),
                      static_cast<int>((cpu.signature >> 4) & 15), static_cast<int>(cpu.signature & 15));
}

MiniString FileVersionText(const char* fileName) {
  // Only the running executable carries a version (the build's own number); other files have none.
  if (fileName && fileName[0]) return MiniString("not read file version info\n");
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (sscanf(platform::BuildVersionText(), "%u.%u.%u.%u", &a, &b, &c, &d) < 1)
    return MiniString("not read file version info\n");
  return StringFormat("file version = %d.%d.%d.%d", static_cast<int>(a), static_cast<int>(b), static_cast<int>(c),
                      static_cast<int>(d));
}
