// What a hero carries from level to level, kept by name in one table for the whole run.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

class PropertyBlock;

struct HeroParams {
  int32_t life = 3;
  int32_t kills = 0;
  int32_t count_acceleration = 0;
  int32_t count_add_rainbow = 0;
  int32_t count_fast_rainbows = 0;
  int32_t count_yellow_stars = 0;
  int32_t count_red_stars = 0;
  int32_t count_red_diamonds = 0;
  int32_t count_orange_diamonds = 0;
  int32_t count_yellow_diamonds = 0;
  int32_t count_green_diamonds = 0;
  int32_t count_blue_diamonds = 0;
  int32_t count_indigo_diamonds = 0;
  int32_t count_violet_diamonds = 0;
  int32_t rainbow_shot_count = 1;
  int32_t rainbow_shot_max = 3;
  float duration_rainbow_create = 0.4f;
  float add_duration_rainbow_create = 0.1f;
  float min_duration_rainbow_create = 0.1f;
  float speed = 1.5f;

  // Empties the block and fills it as a "hero_params" block; the save writer adds "name" afterwards.
  int Write(PropertyBlock& block) const;
  // The defaults, then every key of the block with a value that is not empty. Always true.
  bool Read(const PropertyBlock& block);

  // The stored values stay as read; these are the bounds where they drive a loop or a division.
  static constexpr int kMaxRainbowsPerThrow = 32;
  // Rainbows one throw makes: rainbow_shot_count, at most kMaxRainbowsPerThrow, none when not above 0.
  int RainbowsPerThrow() const;
  // The growing time of a rainbow; 0 (grow at once) when the stored time is not above 0 or not a number.
  float RainbowCreateDuration() const;
};

// The table of named records. Entries are never removed and never move: the game and the hero hold pointers to
// the "hero" entry's record for the whole run.
class HeroParamsTable {
 public:
  // The first entry's record of exactly that name (case counts), or null.
  static HeroParams* Find(const char* name);
  // Overwrites the named entry's record with a copy, or appends a new entry; its record either way.
  static HeroParams* Set(const char* name, const HeroParams& params);
  static HeroParams* CreateDefault(const char* name);
  // Entries in insertion order.
  static uint32_t Count();
  static const MiniString& NameAt(uint32_t i);
  static HeroParams* ParamsAt(uint32_t i);
};
