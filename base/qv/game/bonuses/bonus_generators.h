// The bonus generators: the standard power-ups, one of a fixed cycle each time the bonus controller asks, and the
// goal's chest, which drops, opens and spills its score items.
#pragma once
#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/object_generator.h"

class Platform;
class Sprite;
struct ObjectType;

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

enum CasketStatus : int {
  CASKET_HIDDEN = 0,
  CASKET_OPEN = 1,
  CASKET_DROPPING = 2,
};

// The chest items by value; a chest of level n spills items n to n + 5.
extern const char* const CasketItemTable[33];

class BonusCasketGen : public GameObjectGen {
 public:
  // "amount" items to spill, 16 when missing or empty.
  explicit BonusCasketGen(const PropertyBlock& block);
  ~BonusCasketGen() override;

  bool Update() override;
  bool Draw() override;
  bool Hit() override { return true; }
  GameObject* Spawn() override;

  // Shows the chest at (x, y), dropping; the level picks the items' value.
  void Activate(float atX, float atY, int newLevel);

  Sprite* chest_sprite = nullptr;
  Platform* platform = nullptr;  // the level's map at construction; not owned
  float start_x = 0;
  float start_y = 0;
  int spawned = 0;
  int amount = 16;
  float spawn_timer = 0.2f;
  float spawn_interval = 0.2f;
  float lid_timer = 0.44f;
  float lid_interval = 0.44f;
  int lid_frame = 0;
  int level = 0;
  Sprite* sparkle_sprite = nullptr;
  Sparkle sparkles[8];

 private:
  void UpdateOpen();
};

// The registry's constructor for "bf_casket".
GameObject* NewBonusCasketGen(const PropertyBlock& block, const ObjectType& type);
