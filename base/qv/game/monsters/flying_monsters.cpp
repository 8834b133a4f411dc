// The flyers' flight and rainbow rules, the bug's two modes, the bombers' bombs, and the carriers with their cargo.
#include "base/qv/game/monsters/flying_monsters.h"

#include <cmath>

#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/monsters/shooting_monsters.h"
#include "base/qv/game/object_manager.h"

namespace {

// Steers the airborne monsters and the loads they carry, on top of the step that Monster::Update()
// runs: rainbow check, stun, death, mood, then Think(). The flyers replace the base's rainbow
// check and walker, keep a vertical direction beside the horizontal one, and turn calm when
// something drives them off, so that the chase does not bring them straight back. Carrier and
// cargo know each other by object id and look the other up when needed, since either may end
// first. The carrier places its cargo in its own Think(), and the cargo falls once it is released
// or finds its carrier gone.
float IdlePeriod() { return 20 + 20 * RandomFraction(); }

constexpr float kFlyerAggressiveTime = 9;
constexpr float kFlyingDownLimit = 15;
constexpr float kStunTime = 0.2f;
constexpr float kRainbowReachAbove = 16;
// Squared pixels: a flyer less than 8 pixels from the centre counts as caught in the middle.
constexpr float kStunDistance2 = 64;
// A rainbow this far (in radii) above the flyer sends it down.
constexpr float kRainbowAboveReach = 1.2f;

constexpr float kReloadTime = 3;
constexpr float kCargoBelow = 64;
constexpr float kCarrierPriority = 20000;
constexpr float kCargoFallStep = 1;  // the plain 100 pixels a second, whatever the cargo's speed
constexpr float kCargoBlastTime = 0.5f;
constexpr int kMilkDrops = 4;

constexpr uint32_t kBarrelSubtype = 9;
constexpr uint32_t kScullBombSubtype = 30;
constexpr uint32_t kAngelMilkSubtype = 41;
constexpr uint32_t kMilkDropsSubtype = 42;

int Opposite(int direction) { return direction == DIR_LEFT ? DIR_RIGHT : DIR_LEFT; }

// The thrower of a rainbow is credited with the kill at the monster's place.
void CreditRainbowKill(Monster* monster, const Rainbow* rainbow) {
  // The rainbow keeps its thrower's id rather than a pointer, so the lookup may find nothing, and
  // then nobody is credited.
  GameObject* thrower = FindObjectById(rainbow->owner_id);
  if (thrower && thrower->go_type == GO_HERO && !monster->IsImmune())
    static_cast<Hero*>(thrower)->OnKill(monster->x, monster->y);
}

}  // namespace

MonsterFlight::MonsterFlight(const PropertyBlock& block, const char* sheet, bool mirrored)
    : Monster(block, sheet, mirrored) {
  // The cocoon writes "up" for what it releases, so those climb first; any other value leaves the
  // downward default.
  if (block.GetValue("v_dir") == "up") v_dir = DIR_UP;
  // Replaces the random time the base constructor drew; StepMood() still adds 0 to 9 s to it.
  aggressive_time = kFlyerAggressiveTime;
}

// The timer has to be set together with the mood, because StepMood() flips the mood when it runs
// out. With a calm_time of 28, CalmDown(3) gives 28, 29 or 30 s.
void MonsterFlight::CalmDown(int spread) {
  aggressive = false;
  aggression_timer = calm_time + static_cast<float>(RandomBelow(spread));
}

// Sorts each touching rainbow by position: one well above sends the flyer down, one around its
// centre stuns, kills or holds it, and one that only overlaps its edge pushes it away. The first
// two kinds of push let the scan go on to the next contact, while a rainbow around the centre
// usually ends it.
bool MonsterFlight::CheckRainbowHits() {
  if (IsImmune() || contacts.Empty()) return false;
  for (GameObject* contact : contacts) {
    if (contact->go_type != GO_RAINBOW) continue;
    Rainbow* rainbow = static_cast<Rainbow*>(contact);
    float dx = rainbow->x - x;
    float dy = rainbow->y - y;
    float distance2 = dx * dx + dy * dy;
    float radius = rainbow->r;
    // With y 300 and r 32, a rainbow whose centre is above 252 counts as overhead. The continue
    // below keeps such a rainbow from ever reaching the hit test.
    if (y - r - kRainbowReachAbove > rainbow->y) {
      float reach = kRainbowAboveReach * radius;
      // A radius of 50 gives a reach of 60, so the flyer gives way slightly before the circle gets
      // to it.
      if (distance2 < reach * reach) {
        v_dir = DIR_DOWN;
        // Calm as well as turned: an aggressive flyer would aim at the hero again in its next
        // Fly() and undo the turn.
        CalmDown(10);
      }
      continue;
    }
    if (distance2 < radius * radius) {
      if (rainbow->status == RAINBOW_CREATION) {
        if (distance2 < kStunDistance2) {
          stun_timer = kStunTime;
          continue;
        }
        // The credit must come before Hit(), which leaves the monster immune or dying, and an
        // immune monster earns the thrower nothing.
        CreditRainbowKill(this, rainbow);
        Hit();
        return true;
      }
      // A standing rainbow holds a flyer at its centre; a falling one passes through it.
      if (IsWalking() && rainbow->status == RAINBOW_RUN) {
        // Update() checks the stun right after this call, and each further step inside the rainbow
        // renews it, so Think() does not run and the flyer hangs there until the rainbow stops
        // standing.
        stun_timer = kStunTime;
        x = rainbow->x;
        y = rainbow->y;
      }
      return true;
    }
    float touch = radius + r;
    if (rainbow->status == RAINBOW_RUN && touch * touch > distance2) {
      // Both axes point away from the rainbow's centre; at an equal x or y the flyer goes right or
      // down.
      dir = x < rainbow->x ? DIR_LEFT : DIR_RIGHT;
      v_dir = y < rainbow->y ? DIR_UP : DIR_DOWN;
      CalmDown(10);
    }
  }
  return true;
}

// A flyer needs no ground to start: MONSTER_INIT turns into MONSTER_WALK, which here means flying.
// The dying and falling states only pass through to the height limits, as their movement is done
// elsewhere.
bool MonsterFlight::Think() {
  switch (status) {
    case MONSTER_INIT:
      status = MONSTER_WALK;
      break;
    case MONSTER_WALK:
      Fly();
      break;
    case MONSTER_FALL:
    case MONSTER_KILLED:
      break;
    default:
      return false;
  }
  // The limits turn the flyer but do not move it, so they take effect in the next step. In a level
  // 600 high it is sent up again once y exceeds 536.
  if (y < 32) v_dir = DIR_DOWN;
  if (y > static_cast<float>(LevelHeight()) - 64) v_dir = DIR_UP;
  return true;
}

// Aims at the hero first, then moves sideways, then vertically. The random turns after the
// sideways move count from the next step.
void MonsterFlight::Fly() {
  walk_timer += FrameTime;
  Hero* hero = aggressive ? GetHero(0) : nullptr;
  if (hero) {
    float dx = hero->x - x;
    float dy = hero->y - y;
    // Inside chase_distance on an axis the direction stays as it is, which keeps the flyer from
    // flipping to and fro over the hero. With 80, a hero 100 pixels to the right turns it right,
    // one 50 pixels away changes nothing.
    if (dx > chase_distance) dir = DIR_RIGHT;
    if (dx < -chase_distance) dir = DIR_LEFT;
    if (dy > chase_distance) v_dir = DIR_DOWN;
    if (dy < -chase_distance) v_dir = DIR_UP;
  }
  if (dir == DIR_LEFT || dir == DIR_RIGHT) {
    float ahead = dir == DIR_LEFT ? -1.0f : 1.0f;
    if (IsWallAt(x + 32 * ahead, y)) {
      dir = Opposite(dir);
      x -= FrameStep * ahead;
      // Without losing its mood it would turn back to a hero behind the wall and bump into it
      // again.
      if (aggressive) CalmDown(3);
    } else {
      x += FrameStep * ahead;
    }
  }
  if (walk_timer > 3) {
    walk_timer = 0;
    // About every 3 s there is a 40% chance of turning round.
    if (RandomBelow(1000) < 400) dir = Opposite(dir);
  }
  FlyVertically();
  // Three chances in a thousand per step that a calm flyer heads back towards start_x, which keeps
  // it from drifting away for good.
  if (RandomBelow(1000) < 3 && !aggressive) dir = x - static_cast<float>(start_x) < 0 ? DIR_RIGHT : DIR_LEFT;
}

// The timer measures one unbroken flight in the checked direction, by default down: a change of
// direction clears it, and past the limit the flyer is sent up.
void MonsterFlight::FlyVertically() {
  if (v_dir == v_dir_checked) {
    v_timer += FrameTime;
    if (v_timer > kFlyingDownLimit) {
      v_dir = DIR_UP;
      v_timer = 0;
    }
  } else {
    v_timer = 0;
  }
  if (v_dir == DIR_UP) {
    // Meeting a wall costs the step: the direction flips now and the movement follows next time.
    if (IsWallAt(x, y - 32))
      v_dir = DIR_DOWN;
    else
      y -= FrameStep;
  } else if (v_dir == DIR_DOWN) {
    if (IsWallAt(x, y + 32))
      v_dir = DIR_UP;
    else
      y += FrameStep;
  }
}

bool MonsterFlight::Draw() {
  if (!sprite) return false;
  if (DrawWithoutFacing(frame)) return true;
  // Left-facing frames run from 0 to 3 and right-facing ones from 11 down to 8, so left frame 1
  // pairs with right frame 10.
  frame = dir == DIR_LEFT ? PingPongFrame(0, 3, anim_speed) : 11 - PingPongFrame(0, 3, anim_speed);
  return DrawFacing(CalmDraw::kPlain);
}

MonsterBee::MonsterBee(const PropertyBlock& block) : MonsterFlight(block, "bee", true) {
  SetSound(IdlePeriod(), "bee_simple", "insect");
}

MonsterGull::MonsterGull(const PropertyBlock& block) : MonsterFlight(block, "gull", true) {
  SetSound(IdlePeriod(), "gull", "piratic");
}

MonsterBird::MonsterBird(const PropertyBlock& block) : MonsterFlight(block, "bird", true) {
  SetSound(IdlePeriod(), "bird", "insect");
}

MonsterBug::MonsterBug(const PropertyBlock& block)
    : MonsterFlight(block, "bug", true), mode_timer(10 + static_cast<float>(RandomBelow(10))) {
  // Recuts the 4 x 4 sheet from the base constructor. The column count stays, so r still fits, but
  // the frame height that IsOnGround() reads changes.
  if (sprite) sprite->SetGrid(4, 6);
  aggressive = true;
  aggression_timer = 10 + static_cast<float>(RandomBelow(10));
  SetSound(IdlePeriod(), "bug", "insect");
}

bool MonsterBug::Think() {
  if (mode_timer >= 0) {
    mode_timer -= FrameTime;
  } else if (status != MONSTER_KILLED) {
    // A bug in its death arc keeps dying: a mode change would give it a living status again.
    flying = !flying;
    // Ending a flight sets MONSTER_FALL so that the base walker first brings the bug down to the
    // ground; taking off needs no such stage.
    status = flying ? MONSTER_WALK : MONSTER_FALL;
    mode_timer = 5 + static_cast<float>(RandomBelow(10));
  }
  if (!flying) return Monster::Think();
  // Its mood cannot flip while it flies.
  aggression_timer = 2;
  return MonsterFlight::Think();
}

void MonsterBug::UpdateDeath() {
  Monster::UpdateDeath();
  // After the base call, which moves the bug along its arc and writes a frame of 4 to 7; the bug's
  // dying frames are 8 to 11.
  frame = 8 + TruncToInt(GameClock * 6) % 4;
}

bool MonsterBug::Draw() {
  if (!sprite) return false;
  if (status == MONSTER_KILLED) {
    sprite->DrawGray(TruncToInt(x - 32), TruncToInt(y - 32), static_cast<uint32_t>(frame));
    return true;
  }
  // Left: walking 0 to 3, flying 4 to 7. Right: walking 15 down to 12, flying 19 down to 16. A bug
  // falling out has DIR_NONE, so it keeps the frame StepFallOut() chose and DrawFacing() fades it.
  if (dir == DIR_LEFT) frame = flying ? PingPongFrame(4, 7, anim_speed) : CycleFrame(0, 3, anim_speed);
  if (dir == DIR_RIGHT) frame = flying ? 19 - PingPongFrame(0, 3, anim_speed) : 15 - CycleFrame(0, 3, anim_speed);
  return DrawFacing(CalmDraw::kPlain);
}

// The bomb's prefix is taken from sheet_name after the base has settled it, so a "sprite" key in
// the block reaches the bombs too.
MonsterBomber::MonsterBomber(const PropertyBlock& block, const char* sheet)
    : MonsterFlight(block, sheet, false), bomb_moment(5 + 15 * RandomFraction(), 0), bomb_prefix(sheet_name) {
  if (sprite) sprite->SetGrid(4, 2);
  bomb_sound.Load("bomb_set", "egypt");
}

bool MonsterBomber::Think() {
  if (bomb_moment.Fires()) {
    SpawnMonster<MonsterScullBomb>(kScullBombSubtype, "scull_bomb", x, y, bomb_prefix.CStr());
    bomb_sound.PlayAt(x, y);
  }
  return MonsterFlight::Think();
}

bool MonsterBomber::Draw() {
  if (!sprite) return false;
  if (DrawWithoutFacing(frame)) return true;
  // The same frames whichever way it flies.
  frame = CycleFrame(0, 3, anim_speed);
  return DrawFacing(CalmDraw::kPlain);
}

MonsterParrot::MonsterParrot(const PropertyBlock& block) : MonsterParrot(block, "parrot") {
  SetSound(IdlePeriod(), "parrot", "piratic");
}

MonsterParrot::MonsterParrot(const PropertyBlock& block, const char* sheet)
    : Monster(block, sheet, true), base_y(y), drop_moment(3 + 7 * RandomFraction(), 0) {
  speed = 0.8f + 0.4f * RandomFraction();
  // Tied to the speed, so a faster carrier also flaps faster: 0.8 to 1.2 gives 8 to 12. This
  // overrides the block's "anim_speed".
  anim_speed = 10 * speed;
  draw_priority = kCarrierPriority;
}

// Looks the id up afresh on each call. A dead object, or one that is no barrel, clears the id,
// which lets Think() make a new cargo.
MonsterBarrel* MonsterParrot::Cargo() {
  if (cargo_id == 0) return nullptr;
  GameObject* object = FindObjectById(cargo_id);
  MonsterBarrel* cargo = object && object->vital_status != VITAL_DEAD ? dynamic_cast<MonsterBarrel*>(object) : nullptr;
  if (!cargo) cargo_id = 0;
  return cargo;
}

void MonsterParrot::ForgetCargo() {
  cargo_id = 0;
  reload_timer = kReloadTime;
}

bool MonsterParrot::Think() {
  float width = static_cast<float>(LevelWidth());
  if (x < 32) {
    x = 32;
    dir = DIR_RIGHT;
  } else if (x > width - 32) {
    x = width - 32;
    dir = DIR_LEFT;
  }
  if (aggressive) TurnToHero(1024);
  if (dir == DIR_LEFT) x -= FrameStep * speed;
  if (dir == DIR_RIGHT) x += FrameStep * speed;
  MonsterBarrel* cargo = Cargo();
  // A loaded carrier bobs by 4 pixels, one wave about every 63 pixels flown. The cargo's changing
  // y also tells StayCarried() that it is still being moved.
  y = cargo ? base_y + 4 * std::sin(0.1f * x) : base_y;
  // The timer starts at -1, so the first cargo is made in the first Think().
  if (reload_timer > 0) {
    reload_timer -= FrameTime;
  } else {
    reload_timer = -1;
    if (!cargo) {
      cargo = MakeCargo();
      cargo_id = cargo->go_id;
    }
  }
  // An exploding cargo is still the carrier's, which blocks a new one, but it is no longer moved
  // along.
  if (!cargo || cargo->status != MONSTER_CARRIED) return true;
  cargo->x = x + CargoDx();
  cargo->y = y + cargo_dy;
  // Fires() is asked first and uses up its moment, so a moment that falls on an immune cargo
  // passes without a drop.
  if (drop_moment.Fires() && !cargo->IsImmune()) {
    cargo->Release();
    ForgetCargo();
  }
  return true;
}

// The cargo is let go before the base weighs the hit, so a hit that merely costs a life drops it
// too.
bool MonsterParrot::Hit() {
  MonsterBarrel* cargo = Cargo();
  // Only a cargo still hanging is dropped; one already exploding ends by itself and tells its carrier then.
  if (cargo && cargo->status == MONSTER_CARRIED) {
    cargo->Release();
    ForgetCargo();
  }
  return Monster::Hit();
}

MonsterBarrel* MonsterParrot::MakeCargo() {
  return SpawnMonster<MonsterBarrel>(kBarrelSubtype, "barrel", x, y + kCargoBelow, go_id, "barrel");
}

MonsterAngel::MonsterAngel(const PropertyBlock& block) : MonsterParrot(block, "angel") {
  cargo_dy = 42;
  cargo_dx_left = -26;
  cargo_dx_right = 22;
  SetSound(IdlePeriod(), "angel", "caramel");
}

MonsterBarrel* MonsterAngel::MakeCargo() {
  return SpawnMonster<MonsterAngelMilk>(kAngelMilkSubtype, "angel_milk", x + CargoDx(), y + kCargoBelow, go_id, "milk");
}

MonsterBarrel::MonsterBarrel(const PropertyBlock& block, const char* sheet) : Monster(block, sheet, false) {
  dir = prev_dir = DIR_DOWN;
  draw_priority = kCarrierPriority;
  vital_status = VITAL_ACTIVE;
  // One cached picture serves every barrel, so every barrel cuts it alike: the explosion's frames are those of
  // the 4 x 1 cut, also for a barrel placed in a level.
  if (sprite) sprite->SetGrid(4, 1);
}

MonsterBarrel::MonsterBarrel(float atX, float atY, uint32_t carrier, const char* sheet)
    : MonsterBarrel(PositionBlock("barrel", atX, atY), sheet) {
  carrier_id = carrier;
  blast_sound.Load("expl_small", "default");
  status = saved_status = MONSTER_CARRIED;
  // Both are set because the base constructor has already copied the former death_time into
  // death_timer.
  death_time = death_timer = kCargoBlastTime;
}

void MonsterBarrel::Release() {
  status = MONSTER_FALL;
  carrier_id = 0;
}

// Turns MONSTER_INIT and other living states into a fall, so a barrel placed in a level drops at
// once. StayCarried() comes after Fall(), so a barrel it lets go starts falling in the next step.
bool MonsterBarrel::Think() {
  if (status != MONSTER_KILLED && status != MONSTER_FALL_OUT && status != MONSTER_CARRIED) status = MONSTER_FALL;
  if (status == MONSTER_FALL) Fall();
  if (status == MONSTER_CARRIED) StayCarried();
  return true;
}

void MonsterBarrel::Fall() {
  if (!IsOnGround()) {
    y += FrameStep * kCargoFallStep;
    return;
  }
  // The base's Hit() takes a life and starts the dying; UpdateDeath() then plays the explosion on
  // the spot.
  Monster::Hit();
  blast_sound.PlayAt(x, y);
}

void MonsterBarrel::StayCarried() {
  if (carrier_id == 0) {
    status = MONSTER_FALL;
  } else if (y == last_y) {
    // The carrier did not move it this step: it may have gone.
    GameObject* carrier = FindObjectById(carrier_id);
    if (!carrier || carrier->vital_status == VITAL_DEAD) Release();
  }
  last_y = y;
}

bool MonsterBarrel::Draw() {
  if (!sprite) return false;
  float halfWidth = static_cast<float>(sprite->GetFrameWidth()) / 2;
  float halfHeight = static_cast<float>(sprite->GetFrameHeight()) / 2;
  sprite->Draw(TruncToInt(x - halfWidth), TruncToInt(y - halfHeight), static_cast<uint32_t>(frame));
  return true;
}

int MonsterBarrel::ExplosionFrame() const { return TruncToInt((death_time - death_timer) / (death_time / 3) + 1); }

// Replaces the base's arc: the barrel stays where it is while its frames run. A carrier it still
// hangs from hears of the end only after the last frame, and its reload time starts then.
void MonsterBarrel::UpdateDeath() {
  death_timer -= FrameTime / GetGameImpl()->game_speed;
  if (death_timer >= 0) {
    frame = ExplosionFrame();
    return;
  }
  OnDeath();
  QueueRemoval(this);
  GameObject* carrier = FindObjectById(carrier_id);
  if (carrier && carrier->vital_status != VITAL_DEAD)
    if (MonsterParrot* parrot = dynamic_cast<MonsterParrot*>(carrier)) parrot->ForgetCargo();
}

MonsterAngelMilk::MonsterAngelMilk(const PropertyBlock& block) : MonsterBarrel(block, "milk") { CutMilkSheet(); }

MonsterAngelMilk::MonsterAngelMilk(float atX, float atY, uint32_t carrier, const char* sheet)
    : MonsterBarrel(atX, atY, carrier, sheet) {
  CutMilkSheet();
}

// Has to run after the barrel's constructor, whose 4 x 1 cut and sound it replaces.
void MonsterAngelMilk::CutMilkSheet() {
  if (sprite) sprite->SetGrid(4, 2);
  blast_sound.Load("milk_explode", "caramel");
}

int MonsterAngelMilk::ExplosionFrame() const {
  // Runs through the second row, 4 to 7, a quarter of death_time each: halfway through it gives 2
  // + 4, frame 6.
  return TruncToInt((death_time - death_timer) / (death_time * 0.25f) + 4);
}

void MonsterAngelMilk::OnDeath() {
  for (int i = 0; i < kMilkDrops; ++i)
    SpawnMonster<MonsterAngelMilkDrops>(kMilkDropsSubtype, "angel_milk_drops", x, y, "milk_small");
}
