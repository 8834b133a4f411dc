// The standard power-up generator: one power-up of a fixed cycle each time the bonus controller asks.
#pragma once
#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/qv/game/object_generator.h"

class BonusStandardPowerupsGen : public GameObjectGen {
 public:
  explicit BonusStandardPowerupsGen(const PropertyBlock& block);

  // Invisible and still: it spawns only when asked.
  bool Update() override { return true; }
  bool Draw() override { return true; }
  bool Hit() override { return true; }
  // The next power-up of the cycle at the template's place; null when its name is not registered.
  GameObject* Spawn() override;

  // The place of the next power-up, in tiles.
  void SetPosition(float tileX, float tileY);

  MiniVector<MiniString> names;
  uint32_t next_index = 0;
};
