// The standard power-up generator's cycle, and the chest's drop, lid and spill.
#include "base/qv/game/bonuses/bonus_generators.h"

#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"

// Feeds a template block to the object registry to make bonuses, in two ways. One generator does
// nothing by itself and steps through a fixed list of six names on each request, with its place
// set beforehand. The other is a chest that stays hidden until Activate, drops to the ground, and
// then opens its lid while spilling items on two independent timers. Both reuse the template block
// between items, so whatever is set in it stays until it is overwritten.
BonusStandardPowerupsGen::BonusStandardPowerupsGen(const PropertyBlock& block) : GameObjectGen(block) {
  for (const char* name : {"bonus_hero_accel", "bonus_add_rainbow", "bonus_fast_rainbows", "bonus_add_rainbow",
                           "bonus_add_star_0", "bonus_add_star_1"})
    names.PushBack(MiniString(name));
}

// The index moves on even when the creation gives null, so a failing name does not block the
// cycle. After index 5 it returns to 0.
GameObject* BonusStandardPowerupsGen::Spawn() {
  GameObject* object = CreateObject(names[next_index].CStr(), template_block);
  next_index = next_index + 1 < names.Size() ? next_index + 1 : 0;
  return object;
}

void BonusStandardPowerupsGen::SetPosition(float tileX, float tileY) {
  template_block.SetFloat("x", tileX);
  template_block.SetFloat("y", tileY);
}

const char* const CasketItemTable[33] = {
    "casket_10_green_pepper",
    "casket_20_aubergine",
    "casket_30_carrot",
    "casket_40_onion",
    "casket_50_beetroot",
    "casket_60_turnip",
    "casket_70_parsnip",
    "casket_80_marrow",
    "casket_90_pea_pod",
    "casket_100_mushroom",
    "casket_100_light_kebab",
    "casket_100_red_flower",
    "casket_150_corn_cob",
    "casket_200_dark_kebab",
    "casket_200_fried_egg",
    "casket_300_apple_green",
    "casket_400_cherry",
    "casket_400_orange",
    "casket_500_banana",
    "casket_600_apple_red",
    "casket_600_ice_stick_yellow",
    "casket_650_ice_stick_chocolate",
    "casket_700_chocolate",
    "casket_700_ice_stick_blue",
    "casket_700_red_tulip",
    "casket_800_burger",
    "casket_900_cupkake_green",
    "casket_900_strawberry",
    "casket_950_icecream",
    "casket_1000_pineapple",
    "casket_1000_free",
    "casket_1000_donut",
    "casket_1000_donut",
};

namespace {

// The highest row plus the highest choice is 26 + 5 = 31, which must stay inside CasketItemTable's
// 33 entries; change these limits together with the table.
constexpr int kHighestLevelRow = 26;
constexpr int kItemChoices = 6;
constexpr int kLidFrames = 4;

}  // namespace

// The platform is fetched once, so the level's map must be in place before the chest is built and
// must outlast it.
BonusCasketGen::BonusCasketGen(const PropertyBlock& block)
    : GameObjectGen(block), platform(GetGameImpl()->GetPlatform()), start_x(x), start_y(y) {
  chest_sprite = LoadGridSprite("bf_casket", 4, 4);
  // Regridding to 2 x 2 gives four lid frames, matching kLidFrames.
  if (chest_sprite) chest_sprite->SetGrid(2, 2);
  sparkle_sprite = LoadGridSprite("bonuses\\bonus_stars", 4, 4);
  status = CASKET_HIDDEN;
  if (!block.GetValue("amount").Empty()) ReadIntKey(block, "amount", &amount);
}

BonusCasketGen::~BonusCasketGen() {
  ReleaseSprite(sparkle_sprite);
  ReleaseSprite(chest_sprite);
}

// The spill count is not reset, so a chest that has spilled its whole amount gives nothing more
// when activated again.
void BonusCasketGen::Activate(float atX, float atY, int newLevel) {
  x = atX;
  y = atY;
  status = CASKET_DROPPING;
  // A saved level index is not trusted to index the table from below either.
  level = newLevel < 0 ? 0 : (newLevel > kHighestLevelRow ? kHighestLevelRow : newLevel);
}

bool BonusCasketGen::Update() {
  prev_x = x;
  prev_y = y;
  prev_dir = dir;
  StepSparkles(sparkles, 8, FrameWidthOf(chest_sprite), FrameHeightOf(chest_sprite));
  switch (status) {
    case CASKET_DROPPING:
      // With no platform the chest opens at once where it stands. Spilling starts in the step
      // after landing, since the switch has already chosen its case.
      if (platform && IsFreeBelow(*platform, 0)) {
        y += FrameStep;
      } else {
        status = CASKET_OPEN;
        lid_frame = 1;
      }
      break;
    case CASKET_OPEN:
      UpdateOpen();
      break;
    default:
      break;
  }
  return true;
}

void BonusCasketGen::UpdateOpen() {
  // The parity is read before the count goes up: the first item gets "left", the second "right",
  // and so on in turn.
  template_block.SetValue("dir", spawned % 2 == 1 ? "right" : "left");
  if (lid_timer > 0) {
    lid_timer -= FrameTime;
  } else {
    lid_timer = lid_interval;
    // The lid moves from frame 1 to 2 to 3 and stays on the last frame, however long the chest is
    // open.
    int last = (chest_sprite ? static_cast<int>(chest_sprite->GetFrameCount()) : kLidFrames) - 1;
    lid_frame = lid_frame + 1 < last ? lid_frame + 1 : last;
  }
  if (spawn_timer > 0) {
    // An attempt is counted before the item is made, so one that fails still uses up a part of the
    // amount. The position goes into the template in tiles, and is refreshed for each item.
    spawn_timer -= FrameTime;
  } else if (spawned < amount) {
    spawn_timer = spawn_interval;
    ++spawned;
    template_block.SetFloat("x", x / 32);
    template_block.SetFloat("y", y / 32);
    template_block.SetValue("v_dir", "up");
    SpawnChild();
  }
}

// The level slides a window of six over the table: level 0 draws from entries 0 to 5, level 26
// from 26 to 31.
GameObject* BonusCasketGen::Spawn() {
  return CreateObject(CasketItemTable[RandomBelow(kItemChoices) + level], template_block);
}

bool BonusCasketGen::Draw() {
  // A hidden chest counts as drawn, while a missing sprite reports false.
  if (status == CASKET_HIDDEN) return true;
  if (!chest_sprite || !sparkle_sprite) return false;
  int left = static_cast<int>(x) - FrameWidthOf(chest_sprite) / 2;
  int top = static_cast<int>(y) - FrameHeightOf(chest_sprite) / 2;
  chest_sprite->Draw(left, top, static_cast<uint32_t>(lid_frame));
  DrawSparkles(sparkle_sprite, sparkles, 8, left, top);
  return true;
}

GameObject* NewBonusCasketGen(const PropertyBlock& block, const ObjectType&) {
  return NewGameObject<BonusCasketGen>(block);
}
