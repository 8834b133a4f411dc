// The frame timer on the layer's millisecond tick; its start and end are logged.
#include "base/framework/frame_timer.h"

#include "base/common/log.h"
#include "base/framework/singleton.h"
#include "base/platform/clock.h"

// Keeps two clock readings in seconds: a tick moves the last one into previousTime before taking a
// new one, so their difference is the length of one pass. The constructor raises the timer
// resolution, and the destructor ends it with the same period, only if raising it succeeded.
void Timer::Tick() {
  previousTime = currentTime;
  currentTime = GetTime();
}

tGTTimer::tGTTimer() {
  uint32_t minimum;
  if (platform::TimerMinimumPeriod(minimum)) period = minimum;
  if (platform::BeginTimerPeriod(period)) begun = true;
  LogMessage("init: Timer ok = %d period = %d\n", begun ? 1 : 0, static_cast<int>(period));
}

tGTTimer::~tGTTimer() {
  if (begun) platform::EndTimerPeriod(period);
  LogMessage("%s\n", "destroy: tGTTimer ok");
}

float tGTTimer::GetTime() { return static_cast<float>(platform::TickCount() * 0.001); }

tGTTimer* GetFrameTimer() { return Singleton<tGTTimer>::Get(); }
