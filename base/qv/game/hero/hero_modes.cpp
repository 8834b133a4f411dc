// The hero's timed modes: points for walking, for rainbows and for jumps, flight, invulnerability and the
// protective ring. One runs at a time, for 30 seconds.
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/object_manager.h"

namespace {

constexpr float kModeTime = 30;
constexpr float kStepSample = 0.5f;
constexpr int kRingBalls = 8;

}  // namespace

bool Hero::StartMode(int newMode) {
  EndMode();
  mode_timer = kModeTime;
  mode = newMode;
  switch (mode) {
    case MODE_RAINBOW_POINTS:
      rainbow_points.Clear();
      break;
    // A dying hero stays dying: flight would skip the death and the game over after the last life.
    case MODE_FLIGHT:
      if (!IsDying()) status = HS_FLIGHT;
      break;
    case MODE_INVULNERABLE:
      invulnerable = true;
      break;
    case MODE_PROTECTIVE_BALLS:
      balls.Add(kRingBalls, -1);
      break;
    default:
      break;
  }
  return true;
}

void Hero::EndMode() {
  switch (mode) {
    case MODE_STEP_POINTS:
      step_time = mode_timer;
      break;
    case MODE_RAINBOW_POINTS:
      rainbow_points.Clear();
      break;
    case MODE_FLIGHT:
      if (status == HS_FLIGHT) status = HS_FALL;
      break;
    case MODE_INVULNERABLE:
      invulnerable = false;
      break;
    case MODE_PROTECTIVE_BALLS:
      balls.Clear();
      break;
    default:
      break;
  }
  mode = MODE_NONE;
  mode_timer = -1;
}

void Hero::UpdateModes() {
  if (mode == MODE_NONE) return;
  if (mode_timer > 0) {
    switch (mode) {
      case MODE_STEP_POINTS: {
        float since = step_time - mode_timer;
        if (since > kStepSample || since < -kStepSample) {
          if (status == HS_WALK || status == HS_ON_RAINBOW) AddScorePopup(x, y, 10);
          step_time = mode_timer;
        }
        break;
      }
      case MODE_RAINBOW_POINTS:
        for (const RainbowPoint& point : rainbow_points) AddScorePopup(point.x, point.y, 100);
        rainbow_points.Clear();
        break;
      case MODE_JUMP_POINTS:
        if (jump_count != 0) {
          jump_count = 0;
          AddScorePopup(x, y, 1000);
        }
        break;
      default:
        break;
    }
  } else {
    EndMode();
  }
  if (!(mode_timer > 0)) mode = MODE_NONE;
  mode_timer -= FrameTime;
}
