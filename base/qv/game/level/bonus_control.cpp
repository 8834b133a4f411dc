// The bonus controller: the level's two bonus generators and fruit showers.
#include "base/qv/game/level/bonus_control.h"

#include "base/qv/game/object_generator.h"

BonusControlling::BonusControlling() {
  for (const char* name : {"100_red_flower", "150_corn_cob", "200_dark_kebab", "200_fried_egg", "200_orange_flower",
                           "300_apple_green", "350_lemon", "400_cherry", "400_orange", "500_banana"})
    fruit_names.PushBack(MiniString(name));
}

BonusControlling::~BonusControlling() = default;

void BonusControlling::ReInit() {}
void BonusControlling::Clear() {}
bool BonusControlling::OnKill(float, float) { return false; }
bool BonusControlling::SpawnCasket(float, float, int) { return false; }
void BonusControlling::FruitShower(float, float, int) {}
