// Time for the program: one millisecond tick, sleeping and the calendar time that seeds random numbers.
#pragma once
#include <cstdint>

namespace platform {

// The tick of the first moment: well above zero, so that elapsed-time checks of the first frame close at
// once, as they did on a machine that had been running for a while.
constexpr uint32_t kFirstTick = 100000;

// Milliseconds since an arbitrary start, wrapping at 32 bits; serves both the frame timer and animation clocks.
uint32_t TickCount();
// The real tick, even during scripted runs (the start-up report times the processor with it).
uint32_t RealTickCount();
// Waits; returns at once during scripted runs, whose time moves only per loop pass.
void SleepMs(uint32_t milliseconds);
// Waits in real time, also during scripted runs.
void RealSleepMs(uint32_t milliseconds);
// Seconds since 1970, as the C library's time(); fixed during scripted runs.
int64_t CalendarTime();

// The system timer's resolution. The tick is exact to the millisecond already, so the finest period is 1 and
// raising or restoring it always succeeds and changes nothing.
bool TimerMinimumPeriod(uint32_t& period);
bool BeginTimerPeriod(uint32_t period);
void EndTimerPeriod(uint32_t period);

// Scripted runs replace the real clock by a virtual one that only moves when told to.
void UseVirtualClock(uint32_t startTick, int64_t calendarTime);
void AdvanceVirtualClock(uint32_t milliseconds);
bool IsVirtualClock();

}  // namespace platform
