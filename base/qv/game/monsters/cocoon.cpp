// The cocoon's four states, its releases through the registry and its fading picture.
#include "base/qv/game/monsters/cocoon.h"

#include <cstdint>

#include "base/common/mini_string.h"
#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// A sheet's rows are 64 pixels high; an image of no height is cut in two rows.
constexpr uint32_t kRowHeight = 64;

// Block positions are in tiles of 32 pixels, so 80 pixels are written as "2.500000".
void SetTileKey(PropertyBlock& block, const char* key, float pixels) {
  block.SetValue(key, StringFormat("%f", static_cast<double>(pixels / 32)).CStr());
}

}  // namespace

MonsterCoconGen::MonsterCoconGen(const PropertyBlock& block, const char* defaultType)
    : GameObjectGen(block), monster_type(defaultType) {
  sheet = GameResources::Get()->LoadSprite("cocons", 4, 2);
  if (sheet) {
    uint32_t height = sheet->GetImageHeight();
    // An image lower than one row keeps its single row rather than a grid of none.
    if (height >= kRowHeight) sheet->SetGrid(4, height / kRowHeight);
  }
  platform = GetGameImpl()->GetPlatform();
  home_x = x;
  home_y = y;
  float tiles;
  if (ReadFloatKey(block, "activate_dist", &tiles)) activate_dist = tiles * 32;
  ReadIntKey(block, "amount", &amount);
  // Only a save says how many are out already; a count below none means none.
  ReadIntKey(block, "released", &released);
  if (released < 0) released = 0;
  release_timer = release_interval;
  const MiniString& type = block.GetValue("monster_type");
  if (!type.Empty()) monster_type = type;
  if (monster_type == "monster_bird") frame_base = 4;
  vital_status = VITAL_ACTIVE;
  status = COCON_HIDDEN;
}

MonsterCoconGen::~MonsterCoconGen() {
  if (sheet) sheet->Release();
}

bool MonsterCoconGen::Update() {
  prev_x = x;
  prev_y = y;
  prev_dir = dir;
  switch (status) {
    case COCON_HIDDEN:
      for (int i = 0; i < GetHeroCount(); ++i) {
        Hero* hero = GetHero(i);
        if (!hero) continue;
        float dx = hero->x - x;
        float dy = hero->y - y;
        // Both sides are squared, which spares the root: with the default 256, a hero 200 across
        // and 150 down is 250 away and wakes it.
        if (activate_dist * activate_dist > dx * dx + dy * dy) {
          status = COCON_FALLING;
          break;
        }
      }
      break;
    case COCON_FALLING:
      // Without a platform there is nothing to fall through, so it opens where it hangs.
      if (platform && IsFreeBelow(*platform, 0))
        y += FrameStep * speed;
      else
        status = COCON_OPEN;
      break;
    case COCON_OPEN:
      if (open_timer > 0) {
        open_timer -= FrameTime;
        // The opening second runs through the frames: 0.5 s left gives 3 - 1.5, cut to frame 1.
        frame_step = TruncToInt(3 - 3 * open_timer);
        break;
      }
      frame_step = 3;
      // Releases alternate sides: the first monster goes left, the second right.
      template_block.SetValue("dir", released % 2 ? "right" : "left");
      if (release_timer > 0) {
        release_timer -= FrameTime;
        break;
      }
      // The timer also runs after the last release, so with an amount of 4 the cocoon goes one
      // interval after the fourth monster.
      if (released < amount)
        Release();
      else
        Hit();
      break;
    default:
      break;
  }
  return true;
}

void MonsterCoconGen::Release() {
  // The count rises whatever SpawnChild achieves, so a type that cannot be created still uses up
  // its turn and the cocoon still ends.
  release_timer = release_interval;
  released += 1;
  SetTileKey(template_block, "x", x);
  SetTileKey(template_block, "y", y);
  // MonsterFlight reads this key: a released flyer starts upwards, away from the ground.
  template_block.SetValue("v_dir", "up");
  SpawnChild();
}

bool MonsterCoconGen::Hit() {
  // Update does nothing in this state, so no further monster comes out while the removal is
  // queued.
  status = COCON_GONE;
  QueueRemoval(this);
  SortObjectsByType();
  return true;
}

bool MonsterCoconGen::SaveProperties(PropertyBlock& block) {
  GameObject::SaveProperties(block);
  block.SetValue("monster_type", monster_type.CStr());
  block.SetInt("amount", amount);
  SetTileKey(block, "activate_dist", activate_dist);
  block.SetInt("released", released);
  return true;
}

GameObject* MonsterCoconGen::Spawn() {
  // CreateObject gives null for a name that is not registered.
  return CreateObject(monster_type.CStr(), template_block);
}

bool MonsterCoconGen::Draw() {
  if (!sheet) return false;
  if (status == COCON_HIDDEN) return true;
  int32_t px = TruncToInt(x - 32);
  int32_t py = TruncToInt(y - 32);
  uint32_t at = static_cast<uint32_t>(frame_base + frame_step);
  // A cocoon with nothing to release has nothing to fade by: it stays opaque.
  if (status != COCON_OPEN || open_timer > 0 || amount <= 0) return sheet->Draw(px, py, at);
  // In 64 bits: the counts come from files.
  int64_t alpha = 255 - int64_t{released} * 255 / amount;
  if (alpha < 0) alpha = 0;
  return sheet->DrawBlend(px, py, at, static_cast<uint8_t>(alpha));
}

GameObject* NewMonsterCoconGen(const PropertyBlock& block, const ObjectType&) {
  return NewGameObject<MonsterCoconGen>(block, "monster_flight");
}

GameObject* NewMonsterCoconScarabGen(const PropertyBlock& block, const ObjectType&) {
  return NewGameObject<MonsterCoconScarabGen>(block);
}
