// Monotonic millisecond tick with a fixed start offset, and the virtual clock of scripted runs.
#include "base/platform/clock.h"

#include <time.h>

namespace platform {
namespace {

// TickCount, CalendarTime and SleepMs choose by one flag between the system's clocks and the
// stored virtual values, while the Real variants ignore it. UseVirtualClock sets the flag and
// nothing here clears it.
bool virtualClock = false;
uint32_t virtualTick = 0;
int64_t virtualCalendar = 0;

uint64_t MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

uint64_t StartMs() {
  static const uint64_t start = MonotonicMs();
  return start;
}

}  // namespace

// The subtraction's operands may be evaluated in either order, so the first difference can be a
// wrapped -1; adding kFirstTick in 64 bits still gives 99999.
uint32_t RealTickCount() { return static_cast<uint32_t>(MonotonicMs() - StartMs() + kFirstTick); }

uint32_t TickCount() { return virtualClock ? virtualTick : RealTickCount(); }

void SleepMs(uint32_t milliseconds) {
  if (!virtualClock) RealSleepMs(milliseconds);
}

void RealSleepMs(uint32_t milliseconds) {
  timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupted nanosleep leaves the remaining time in wait, so the next pass sleeps only the
  // rest.
  while (nanosleep(&wait, &wait) != 0) {}
}

int64_t CalendarTime() { return virtualClock ? virtualCalendar : static_cast<int64_t>(time(nullptr)); }

bool TimerMinimumPeriod(uint32_t& period) {
  period = 1;
  return true;
}

bool BeginTimerPeriod(uint32_t) { return true; }

void EndTimerPeriod(uint32_t) {}

void UseVirtualClock(uint32_t startTick, int64_t calendarTime) {
  virtualClock = true;
  virtualTick = startTick;
  virtualCalendar = calendarTime;
}

void AdvanceVirtualClock(uint32_t milliseconds) { virtualTick += milliseconds; }

bool IsVirtualClock() { return virtualClock; }

}  // namespace platform
