// The standard power-up generator's cycle.
#include "base/qv/game/bonuses/bonus_generators.h"

#include "base/qv/game/registry/object_registry.h"

BonusStandardPowerupsGen::BonusStandardPowerupsGen(const PropertyBlock& block) : GameObjectGen(block) {
  for (const char* name : {"bonus_hero_accel", "bonus_add_rainbow", "bonus_fast_rainbows", "bonus_add_rainbow",
                           "bonus_add_star_0", "bonus_add_star_1"})
    names.PushBack(MiniString(name));
}

GameObject* BonusStandardPowerupsGen::Spawn() {
  GameObject* object = CreateObject(names[next_index].CStr(), template_block);
  next_index = next_index + 1 < names.Size() ? next_index + 1 : 0;
  return object;
}

void BonusStandardPowerupsGen::SetPosition(float tileX, float tileY) {
  template_block.SetFloat("x", tileX);
  template_block.SetFloat("y", tileY);
}
