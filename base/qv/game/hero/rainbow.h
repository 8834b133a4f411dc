// Rainbow: the hero's bridge and weapon: it sleeps, grows along its arc, stands, then collapses and falls.
#pragma once
#include <cstdint>

#include "base/common/mini_vector.h"
#include "base/common/property_block.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/sound/sound_sample.h"

class Hero;
class Surface;
struct ObjectType;

enum RainbowState : int {
  RAINBOW_SLEEP = 0,
  RAINBOW_CREATION = 1,
  RAINBOW_RUN = 2,
  RAINBOW_DESTROY = 3,
  RAINBOW_SPENT = 4,  // falling after it crushed a monster: crushes nothing more
};

constexpr int kRainbowFrameCount = 5;

// The arc is the upper half of the circle (x, y, r); DIR_LEFT grows from the right end leftwards, DIR_RIGHT
// the other way.
class Rainbow : public GameObject {
 public:
  // A rainbow of a level file or a saved game; whatever phase the block names, it starts asleep.
  explicit Rainbow(const PropertyBlock& block);
  // A thrown rainbow: side DIR_LEFT or DIR_RIGHT; it sleeps, then grows for the creation time.
  Rainbow(float atX, float atY, int side, const Hero* hero, float sleep, float creation);
  ~Rainbow() override;

  bool Update() override;
  bool Draw() override;
  // Collapses: false when it already falls.
  bool Hit() override;
  bool SaveProperties(PropertyBlock& block) override;

  void Reset(float atX, float atY);
  // The top of the circle of radius r + offset at px, or -1 beside it (and always while spent).
  float HeightAt(float px, float offset) const;
  // Moves a point inside the circle of radius r + offset onto its rim; false when it lies outside.
  bool PushOut(float* px, float* py, float offset) const;

  uint32_t owner_id = 0;
  int frame = 0;
  float duration_of_sleep = 0.01f;
  float duration_of_creation = 0.1f;
  float duration_of_run = 10;
  float duration_of_destroy = 1;
  float timer = 0.01f;
  Surface* growth_frames[kRainbowFrameCount] = {};  // borrowed from RainbowFrames
  PropertyBlock carried;                            // the object left behind when it collapses
  SoundSample sound;
  int alpha = 200;
  float draw_alpha_count = 0;  // the standing wobble, -20..20
  float draw_alpha_sign = 1;

 private:
  void FinishConstruction();
};

// Every rainbow, oldest first.
extern MiniVector<Rainbow*> RainbowList;
// The five growth stages of the current hero's rainbows, as flip surfaces; each holds one reference.
extern Surface* RainbowFrames[kRainbowFrameCount];

// With five rainbows or more of which more than four stand, the oldest standing one collapses.
void LimitRainbows();
void LoadRainbowFrames();
void ReleaseRainbowFrames();

// The registry's constructor for the "rainbow" type.
GameObject* NewRainbow(const PropertyBlock& block, const ObjectType& type);
