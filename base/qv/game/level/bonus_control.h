// BonusControlling: the level's power-up and casket generators and the fruit names of fruit showers.
#pragma once
#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

class BonusStandardPowerupsGen;
class GameObject;

class BonusControlling {
 public:
  BonusControlling();
  virtual ~BonusControlling();
  BonusControlling(const BonusControlling&) = delete;
  BonusControlling& operator=(const BonusControlling&) = delete;

  // New generators for a level.
  void ReInit();
  // Deletes both generators at once.
  void Clear();
  // One power-up at the place, in tiles.
  bool OnKill(float tileX, float tileY);
  // Drops the casket at the place, in pixels; false without a casket.
  bool SpawnCasket(float atX, float atY, int level);
  // Random fruits falling around the point, in pixels.
  void FruitShower(float atX, float atY, int count);

  BonusStandardPowerupsGen* powerups_gen = nullptr;
  GameObject* casket_gen = nullptr;  // the "bf_casket" generator
  MiniVector<MiniString> fruit_names;
};
