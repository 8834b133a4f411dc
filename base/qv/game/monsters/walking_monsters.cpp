// The walkers: their sheets, sounds and frames, the spider's jumps and the fort's dynamite and ruin.
#include "base/qv/game/monsters/walking_monsters.h"

#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/monsters/runner_monsters.h"
#include "base/qv/game/monsters/shooting_monsters.h"
#include "base/qv/game/object_manager.h"

namespace {

// The idle sound periods: caterpillars rarely, the others every 20 to 40 s.
float CaterpillarPeriod() { return 60 + 20 * RandomFraction(); }
float IdlePeriod() { return 20 + 20 * RandomFraction(); }

// The mm's right-hand walk: the mirrored frames, row by row from the bottom.
const int kMmRightFrames[16] = {28, 29, 30, 31, 24, 25, 26, 27, 20, 21, 22, 23, 16, 17, 18, 19};

constexpr float kSpiderSpeed = 2.0f;
constexpr float kSpiderWalkTime = 2.0f;

constexpr float kFortThrowPeriod = 3;
constexpr uint32_t kDynamiteSubtype = 13;
constexpr uint32_t kSeawormSubtype = 16;

}  // namespace

MonsterEvilCpillar::MonsterEvilCpillar(const PropertyBlock& block) : Monster(block, "cpillar", true) {
  SetSound(CaterpillarPeriod(), "cpillar", "insect");
}

MonsterCpillar::MonsterCpillar(const PropertyBlock& block) : Monster(block, "cpillar", true) {
  SetSound(CaterpillarPeriod(), "cpillar", "insect");
}

bool MonsterCpillar::Think() {
  StayCalm();
  return Monster::Think();
}

MonsterScarab::MonsterScarab(const PropertyBlock& block) : Monster(block, "scarab", true) {}

bool MonsterScarab::Draw() {
  if (!sprite) return false;
  if (DrawWithoutFacing(frame)) return true;
  frame = dir == DIR_LEFT ? CycleFrame(0, 3, anim_speed) : 11 - CycleFrame(0, 3, anim_speed);
  return DrawFacing(CalmDraw::kPlain);
}

MonsterAmoeba::MonsterAmoeba(const PropertyBlock& block) : Monster(block, "amoeba", true) {}

void MonsterAmoeba::UpdateDeath() {
  Monster::UpdateDeath();
  frame = TruncToInt((death_time - death_timer) / (death_time * 0.25f) + 4);
}

MonsterMouse::MonsterMouse(const PropertyBlock& block) : Monster(block, "mouse", true) {
  if (sprite) sprite->SetGrid(4, 6);
  anim_speed = 20;
  dir = DIR_RIGHT;
  SetSound(IdlePeriod(), "mouse", "piratic");
}

bool MonsterMouse::Think() {
  StayCalm();
  return Monster::Think();
}

bool MonsterMouse::Draw() {
  if (!sprite) return false;
  // The death arc leaves frame at 4 to 7; the mouse's dying frames are the next row.
  if (DrawWithoutFacing(frame + 4)) return true;
  frame = dir == DIR_LEFT ? CycleFrame(0, 7, anim_speed) : 19 - CycleFrame(0, 7, anim_speed);
  return DrawFacing(CalmDraw::kPlain);
}

MonsterMm::MonsterMm(const PropertyBlock& block) : Monster(block, "mm_run", true) {
  if (sprite) sprite->SetGrid(4, 8);
  death_sprite = LoadSheet("mm_death", 4, 1, false);
  anim_speed = 15;
  dir = DIR_RIGHT;
  SetSound(IdlePeriod(), "mm", "caramel");
}

MonsterMm::~MonsterMm() { ReleaseSheet(death_sprite); }

bool MonsterMm::Think() {
  StayCalm();
  return Monster::Think();
}

bool MonsterMm::Draw() {
  if (!sprite) return false;
  int32_t px = TruncToInt(x - 32);
  int32_t py = TruncToInt(y - 32);
  if (status == MONSTER_KILLED) {
    if (!death_sprite) return false;
    death_sprite->DrawGray(px, py, static_cast<uint32_t>(frame - 4));
    return true;
  }
  if (dir == DIR_NONE) {
    sprite->Draw(px, py, static_cast<uint32_t>(frame));
    return true;
  }
  if (dir != DIR_LEFT && dir != DIR_RIGHT) return true;
  // The right-hand walk runs on the clock alone, without the object's phase.
  frame = dir == DIR_LEFT ? CycleFrame(0, 15, anim_speed) : kMmRightFrames[TruncToInt(GameClock * anim_speed) % 16];
  return DrawFacing(CalmDraw::kPlain);
}

MonsterGum::MonsterGum(const PropertyBlock& block) : Monster(block, "gum", true) {
  SetSound(IdlePeriod(), "gum", "caramel");
}

bool MonsterGum::Think() {
  StayCalm();
  return Monster::Think();
}

MonsterSpider::MonsterSpider(const PropertyBlock& block, const char* sheet) : Monster(block, sheet, true) {
  // Set after the block: a "speed" key does not change a spider.
  speed = kSpiderSpeed;
  SetSound(IdlePeriod(), "spider", "insect");
}

MonsterBear::MonsterBear(const PropertyBlock& block) : MonsterSpider(block, "bear") {}

bool MonsterSpider::Think() {
  float step = FrameStep * speed;
  bool onGround = IsOnGround();
  switch (status) {
    case MONSTER_INIT:
      status = onGround ? MONSTER_WALK : MONSTER_FALL;
      return true;
    case MONSTER_WALK:
      if (onGround)
        Walk(step);
      else
        status = MONSTER_FALL;
      return true;
    case MONSTER_JUMP:
      Jump(step);
      return true;
    case MONSTER_FALL:
      y += step;
      if (onGround) status = MONSTER_INIT;
      return true;
    case MONSTER_KILLED:
    case MONSTER_UNUSED:
      return true;
    default:
      return false;
  }
}

void MonsterSpider::Walk(float step) {
  walk_timer += FrameTime;
  if (aggressive) TurnToHero(100);
  // Unlike the plain walker, a wall neither calms the spider nor gets the step of the turn.
  if (dir == DIR_LEFT) {
    if (IsWallAt(x - 32, y))
      dir = DIR_RIGHT;
    else
      x -= step;
  } else if (dir == DIR_RIGHT) {
    if (IsWallAt(x + 32, y))
      dir = DIR_LEFT;
    else
      x += step;
  }
  if (walk_timer > kSpiderWalkTime) {
    walk_timer = 0;
    if (RandomBelow(1000) < 400) dir = dir == DIR_LEFT ? DIR_RIGHT : (dir == DIR_RIGHT ? DIR_LEFT : dir);
    jump_height = 100 + RandomFraction() * jump_range;
    status = MONSTER_JUMP;
  }
}

void MonsterSpider::Jump(float step) {
  if (jump_progress >= jump_height) {
    // Back to walking: the next step finds no ground and falls.
    jump_progress = 0;
    status = MONSTER_WALK;
    return;
  }
  // Straight up at full speed, without a ceiling test.
  jump_progress += step;
  y -= step;
  if (dir == DIR_LEFT) {
    if (IsWallAt(x - 32, y))
      dir = DIR_RIGHT;
    else
      x -= step / 2;
  } else if (dir == DIR_RIGHT) {
    if (IsWallAt(x + 32, y))
      dir = DIR_LEFT;
    else
      x += step / 2;
  }
}

bool MonsterSpider::Draw() {
  if (!sprite) return false;
  if (DrawWithoutFacing(frame)) return true;
  frame = dir == DIR_LEFT ? PingPongFrame(0, 3, anim_speed) : PingPongFrame(8, 11, anim_speed);
  return DrawFacing(CalmDraw::kPlainNeverTinted);
}

MonsterFort::MonsterFort(const PropertyBlock& block)
    : Monster(block, "fort", false), throw_moment(kFortThrowPeriod, 0) {
  if (sprite) sprite->SetGrid(2, 2);
  r = 64;
  draw_priority = 0;
  life = 3;
  // A ruin read back from a saved game stays a ruin.
  if (status == MONSTER_KILLED) ReplaceSheet("fort_down", 1, 1, false);
}

bool MonsterFort::Think() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return true;
  if (throw_moment.Fires()) SpawnMonster<MonsterDynamite>(kDynamiteSubtype, "dynamite", x, y - 64, "fort_expl");
  frame = CycleFrameJitter(0, 3, 1);
  return true;
}

bool MonsterFort::Draw() {
  if (!sprite) return false;
  int32_t px = TruncToInt(x - 64);
  int32_t py = TruncToInt(y - 64);
  if (immunity_timer > 0)
    sprite->DrawGray(px, py, static_cast<uint32_t>(frame));
  else
    sprite->Draw(px, py, static_cast<uint32_t>(frame));
  return true;
}

bool MonsterFort::Hit() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT || immunity_timer > 0) return false;
  life -= 1;
  if (life >= 1) {
    immunity_timer = 0.5f;
    return false;
  }
  StartDying();
  ReplaceSheet("fort_down", 1, 1, false);
  // The released seaworm starts see-through and out of the rainbows' reach for a while.
  SpawnMonster<MonsterSeaworm>(kSeawormSubtype, "seaman", x, y);
  return true;
}

void MonsterFort::UpdateDeath() {
  // The ruin stays for good.
  frame = 0;
  death_timer -= FrameTime;
}
