// The game's random numbers: one seedable generator behind the 15-bit and the 31-bit draws.
#pragma once
#include <cstdint>

// A draw in 0..32767; n / 32767 is the game's uniform fraction in [0, 1].
int Random15();
// A non-negative 31-bit draw, 0..2147483647; Random31() % n gives the game's random(n).
int Random31();
// The same sequence follows every equal seed.
void SeedRandom(uint32_t seed);
// Seeds from the calendar time, which scripted runs and tests fix through the platform clock.
void SeedRandomFromCalendar();
