// The cocoon: a hidden nest that drops to the ground when a hero comes near, opens and releases its monsters one
// by one through the type registry, fading as it empties, and goes when the last one is out.
#pragma once
#include "base/common/mini_string.h"
#include "base/qv/game/object_generator.h"
#include "base/qv/game/registry/object_registry.h"

class Platform;
class Sprite;

enum CoconStatus : int { COCON_HIDDEN = 0, COCON_OPEN = 1, COCON_FALLING = 2, COCON_GONE = 3 };

class MonsterCoconGen : public GameObjectGen {
 public:
  // defaultType: what it releases unless the block's "monster_type" names something else.
  MonsterCoconGen(const PropertyBlock& block, const char* defaultType);
  ~MonsterCoconGen() override;

  bool Update() override;
  bool Draw() override;
  // Gone: removed at once.
  bool Hit() override;
  // Its own settings and releases besides the object's keys, so that a loaded game's cocoon goes on as it was.
  bool SaveProperties(PropertyBlock& block) override;
  // The released monster, or null for a type that is not registered.
  GameObject* Spawn() override;

  Sprite* sheet = nullptr;
  Platform* platform = nullptr;  // not owned
  float home_x;
  float home_y;
  float activate_dist = 8 * 32;
  float open_timer = 1.0f;
  int released = 0;
  int amount = 4;
  float release_interval = 1.0f;
  float release_timer = 1.0f;
  int frame_base = 0;
  int frame_step = 0;
  MiniString monster_type;

 private:
  void Release();
};

class MonsterCoconScarabGen : public MonsterCoconGen {
 public:
  // A scarab nest always holds three, whatever its block says.
  explicit MonsterCoconScarabGen(const PropertyBlock& block) : MonsterCoconGen(block, "scarab") { amount = 3; }
};

GameObject* NewMonsterCoconGen(const PropertyBlock& block, const ObjectType& type);
GameObject* NewMonsterCoconScarabGen(const PropertyBlock& block, const ObjectType& type);
