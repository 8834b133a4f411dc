// Sprite animation frames of a game object, from the game clock and the object's own phase.
#include "base/qv/game/game_object.h"

#include <cstdlib>

#include "base/framework/fast_math.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_random.h"

int GameObject::CycleFrame(int first, int last, float rate) {
  return first + TruncToInt(GameClock * rate + phase) % (std::abs(last - first) + 1);
}

int GameObject::PingPongFrame(int low, int high, float rate) {
  int span = std::abs(high - low);
  // Equal bounds would divide by zero; they have only the one frame.
  if (span == 0) return low;
  int t = TruncToInt(GameClock * rate + phase) % (2 * span);
  return low + std::abs(span - t);
}

int GameObject::CycleFrameJitter(int first, int last, float rate) {
  if (Random31() % 1000 < 10) phase += 3.0f * static_cast<float>(Random15()) / 32767.0f;
  return CycleFrame(first, last, rate);
}
