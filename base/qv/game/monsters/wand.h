// The wand: a stick fixed in a wall that slides out and back at random moments while a hero is near, hurting a
// hero close to its rectangle; a growing rainbow touching that rectangle destroys it.
#pragma once
#include "base/qv/game/monsters/monster.h"

class Wand : public Monster {
 public:
  // wType 1 extends to the right, 0 to the left; the block's "w_type" overrides it.
  Wand(const PropertyBlock& block, int wType);
  ~Wand() override;

  bool Draw() override;
  bool SaveProperties(PropertyBlock& block) override;
  // Also hurts the heroes near the rectangle; growing rainbows in contact hit the wand.
  bool CheckRainbowHits() override;
  bool Think() override;

  bool HitBoxEmpty() const { return hit_left >= hit_right || hit_top >= hit_bottom; }

  int w_type;
  float len = 80;
  float max_len = 160;
  float nearest_hero = 1000000;
  float pause_timer = -1;
  RandomMoment turn_moment;
  RandomMoment pause_moment;
  int hit_left = 0;
  int hit_top = 0;
  int hit_right = 0;
  int hit_bottom = 0;
  Sprite* tile_sheet = nullptr;

 private:
  void DrawTile(int atX, int atY, bool gray);
  // The part [from, to) of the tile frame's columns, straight onto the screen with the colour key.
  void DrawClipped(int atX, int atY, int fromColumn, int toColumn);
};

class WandLeft : public Wand {
 public:
  explicit WandLeft(const PropertyBlock& block) : Wand(block, 0) {}
};

GameObject* NewWand(const PropertyBlock& block, const ObjectType& type);
GameObject* NewWandLeft(const PropertyBlock& block, const ObjectType& type);
