// The game's own generator (a 64-bit permuted congruential one), never the C library's: its ranges differ.
#include "base/qv/game/game_random.h"

#include "base/platform/clock.h"

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;

constexpr uint64_t Step(uint64_t value) { return value * kMultiplier + kIncrement; }

constexpr uint64_t SeededState(uint32_t seed) { return Step(Step(0) + seed); }

// Unseeded, the generator runs as if seeded with 1, as the C library's does.
uint64_t state = SeededState(1);

// 32 well-mixed bits from the state (the xorshift-and-rotate output of the permuted generator).
uint32_t Next32() {
  uint64_t old = state;
  state = Step(state);
  uint32_t mixed = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  uint32_t rotation = static_cast<uint32_t>(old >> 59);
  return (mixed >> rotation) | (mixed << ((32 - rotation) & 31));
}

}  // namespace

int Random15() { return static_cast<int>(Next32() >> 17); }

int Random31() { return static_cast<int>(Next32() >> 1); }

void SeedRandom(uint32_t seed) { state = SeededState(seed); }

void SeedRandomFromCalendar() { SeedRandom(static_cast<uint32_t>(platform::CalendarTime())); }
