// Timer and tGTTimer: the frame timer, holding the times of the current and the previous loop pass.
#pragma once
#include <cstdint>

class Timer {
 public:
  virtual ~Timer() = default;
  // Seconds since an arbitrary start.
  virtual float GetTime() = 0;
  // previous <- current, current <- GetTime.
  void Tick();

  float currentTime = 0.0f;
  float previousTime = 0.0f;
};

// The process-wide frame timer: the system timer resolution is raised for as long as it lives.
class tGTTimer : public Timer {
 public:
  tGTTimer();
  ~tGTTimer() override;
  float GetTime() override;

  uint32_t period = 1;  // milliseconds
  bool begun = false;   // the raised resolution is in force
};

// The frame timer, made on first use and destroyed at exit.
tGTTimer* GetFrameTimer();
