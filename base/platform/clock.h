// Time for the program: one millisecond tick, sleeping and the calendar time that seeds random numbers.
#pragma once
#include <cstdint>

namespace platform {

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

// Scripted runs replace the real clock by a virtual one that only moves when told to.
void UseVirtualClock(uint32_t startTick, int64_t calendarTime);
void AdvanceVirtualClock(uint32_t milliseconds);
bool IsVirtualClock();

}  // namespace platform
