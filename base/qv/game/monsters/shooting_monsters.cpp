// The gun's firing pause, the missiles' flights, bursts and blasts, and the splinters they leave.
#include "base/qv/game/monsters/shooting_monsters.h"

#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"

namespace {

// The firing frames in Think are spread over this time, about half a second each, so the two
// change together.
constexpr float kFireTime = 2;
// The kernel leaves the barrel 1.5 s into the pause.
constexpr float kKernelLeavesAt = 0.5f;
constexpr uint32_t kGunKernelSubtype = 18;
constexpr uint32_t kDynamiteSplintersSubtype = 14;
constexpr uint32_t kGunKernelSplintersSubtype = 19;
constexpr uint32_t kFierballSplintersSubtype = 28;
constexpr uint32_t kScullBombSplintersSubtype = 31;

constexpr float kMissileDyingTime = 0.5f;
constexpr float kShotDyingTime = 0.1f;
// A splinter that flies further than 200 pixels from its launch point ends there.
constexpr float kSplinterReach2 = 40000;

// Any direction but right is left.
int ShotDirection(int direction) { return direction == DIR_RIGHT ? DIR_RIGHT : DIR_LEFT; }

// The direction's sign along x.
float Heading(int direction) { return direction == DIR_RIGHT ? 1.0f : (direction == DIR_LEFT ? -1.0f : 0.0f); }

// Guards the tests against the far edges: with a width of 0 the right edge would lie at -32 and
// end every missile beyond it.
bool HasLevelScreen(int width) { return width > 0; }

// The splinters start from one point and part only through the random arc, speed and side that
// each draws in its own constructor.
template <class Splinter>
void ScatterSplinters(int count, uint32_t goSubtype, const char* typeName, float atX, float atY, const char* sheet) {
  for (int i = 0; i < count; ++i) SpawnMonster<Splinter>(goSubtype, typeName, atX, atY, sheet);
}

}  // namespace

// The gun.

MonsterGun::MonsterGun(const PropertyBlock& block)
    : Monster(block, "gun", true), fire_moment(8 + 4 * RandomFraction(), 0), fire_sound("gun", "piratic") {
  // Firing uses frames up to 19, beyond the 16 of the default grid.
  if (sprite) sprite->SetGrid(4, 6);
  anim_speed = 18;
}

bool MonsterGun::Think() {
  // A moment that comes while the gun falls is lost.
  if (fire_moment.Fires() && status == MONSTER_WALK) {
    saved_status = status;
    status = MONSTER_FIRING;
    fire_timer = kFireTime;
  }
  // Only a gun that is not firing reaches the walker, so it stands still for the whole pause.
  if (status != MONSTER_FIRING) {
    StayCalm();
    return Monster::Think();
  }
  if (fire_timer < 0) {
    status = saved_status;
    fire_timer = -1;
    // Cleared at the end of the pause; otherwise the next pause would pass without a shot.
    fired = false;
    return true;
  }
  // The timer stays under the limit for the last half second, so the flag is what keeps it to one
  // kernel.
  if (!fired && fire_timer < kKernelLeavesAt) Fire();
  float into = kFireTime - fire_timer;
  // Facing left the frames climb from 4: 0.5 s into the pause gives 5, 1.5 s gives 7. Facing right
  // they count down from 19.
  frame = dir == DIR_LEFT ? TruncToInt(2 * into + 4) : TruncToInt(19 - 2 * into);
  fire_timer -= FrameTime;
  return true;
}

void MonsterGun::Fire() {
  float atX = dir == DIR_LEFT ? x - 10 : x + 20;
  SpawnMonster<MonsterGunKernel>(kGunKernelSubtype, "gun_kernel", atX, y - 24, dir, "gun_expl");
  if (IsInViewRect(this)) fire_sound.PlayAt(x, y);
  fired = true;
}

bool MonsterGun::Draw() {
  if (!sprite) return false;
  // Shows the frame that Think chose; the walking cycle below would overwrite it.
  if (status == MONSTER_FIRING) {
    sprite->Draw(TruncToInt(x - 32), TruncToInt(y - 32), static_cast<uint32_t>(frame));
    return true;
  }
  if (DrawWithoutFacing(frame)) return true;
  frame = dir == DIR_LEFT ? CycleFrame(0, 3, anim_speed) : 15 - CycleFrame(0, 3, anim_speed);
  return DrawFacing(CalmDraw::kPlainNeverTinted);
}

// Parabolic flight.

void ParabolicFlight::Launch(Monster& missile, float d, float h, float speed) {
  // The arc is measured from this point, so x and y must already hold the starting place.
  launch_x = missile.x;
  launch_y = missile.y;
  SetArc(d, h);
  missile.speed = speed;
  // The side is drawn last, after the distance, height and speed that LaunchDrawn has drawn. The
  // gun kernel replaces the side later, but the draw is still spent.
  missile.dir = RandomBelow(100) < 50 ? DIR_RIGHT : DIR_LEFT;
  missile.death_time = kMissileDyingTime;
  missile.death_timer = kMissileDyingTime;
  missile.status = MONSTER_WALK;
}

// The curve passes through the launch height at distances 0 and d and rises h / 4 at its middle,
// as y grows downwards. With d 200 and h 200, a is 0.005 and b is -1: at distance 100 the offset
// is 50 - 100 = -50, at 200 it is 0. d must not be 0.
void ParabolicFlight::SetArc(float d, float h) {
  arc_a = h / (d * d);
  arc_b = -h / d;
  arc_c = 0;
}

// The height follows from the distance flown, not from time, so speed changes the pace and not the
// shape. The absolute distance lets one arc serve both sides, and beyond d the missile keeps
// falling below its launch height.
void ParabolicFlight::Step(Monster& missile) const {
  missile.x += FrameStep * missile.speed * Heading(missile.dir);
  float u = FastAbs(missile.x - launch_x);
  missile.y = arc_a * u * u + arc_b * u + arc_c + launch_y;
}

namespace {

// A 4 x 1 missile sheet with the radius of half its frame height.
void CutMissileSheet(Monster& missile) {
  if (!missile.sprite) return;
  missile.sprite->SetGrid(4, 1);
  missile.r = static_cast<float>(missile.sprite->GetFrameHeight()) / 2;
}

// Draws are taken one after the other: the order of the draws is part of a seeded run.
void LaunchDrawn(ParabolicFlight& flight, Monster& missile, float dBase, float dRange, float hBase, float hRange,
                 float speedBase, float speedRange) {
  // Separate statements fix the order; as arguments of a single call the draws could be evaluated
  // in any order.
  float d = dBase + dRange * RandomFraction();
  float h = hBase + hRange * RandomFraction();
  float speed = speedBase + speedRange * RandomFraction();
  flight.Launch(missile, d, h, speed);
}

}  // namespace

// Dynamite and the gun kernel.

MonsterDynamite::MonsterDynamite(const PropertyBlock& block, const char* sheet)
    : Monster(block, sheet, false), blast_sound("expl_small", "default") {
  CutMissileSheet(*this);
  // The arc returns to launch height after 150 to 300 pixels and peaks h / 4 above it, 25 to 75
  // pixels.
  LaunchDrawn(flight, *this, 150, 150, 100, 200, 1.4f, 0.6f);
  blast_sheet = LoadSheet("explode", 4, 2, false);
}

MonsterDynamite::MonsterDynamite(float atX, float atY, const char* sheet)
    : MonsterDynamite(PositionBlock("dynamite", atX, atY), sheet) {}

MonsterDynamite::~MonsterDynamite() { ReleaseSheet(blast_sheet); }

bool MonsterDynamite::Update() {
  // No rainbow, stun, mood or clamp: rainbows do not touch dynamite.
  prev_x = x;
  // The previous place is stored before Think moves the missile.
  prev_y = y;
  prev_dir = dir;
  if (status == MONSTER_FALL_OUT) {
    StepFallOut();
    return true;
  }
  if (status == MONSTER_KILLED) UpdateDeath();
  bool result = Think();
  int width = LevelWidth();
  int height = LevelHeight();
  // This also runs while the blast is showing; Hit then returns false and nothing bursts twice.
  if (HasLevelScreen(width) &&
      (x < 32 || y < 0 || x > static_cast<float>(width - 32) || y > static_cast<float>(height - 64)))
    Hit();
  return result;
}

bool MonsterDynamite::Think() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return true;
  flight.Step(*this);
  if (!IsFreeBelow(LevelMap(), 0)) Hit();
  frame = CycleFrameJitter(0, 3, 10);
  return true;
}

// One hit is enough, as life is not consulted. The status test keeps a second contact in the same
// flight from scattering more splinters, and Burst is virtual so that the kernel can scatter its
// own.
bool MonsterDynamite::Hit() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return false;
  StartDying();
  blast_sound.PlayAt(x, y);
  Burst();
  return true;
}

void MonsterDynamite::Burst() {
  ScatterSplinters<MonsterSplinter>(4, kDynamiteSplintersSubtype, "dynamite_splinters", x, y, "fort_expl_small");
}

// The base step is not called, so the blast stays where the missile ended. With a dying time of
// 0.5 s a frame lasts 0.0625 s: at 0.25 s left the frame is 4.
void MonsterDynamite::UpdateDeath() {
  // The blast's eight frames over the dying time.
  frame = TruncToInt((death_time - death_timer) / (death_time * 0.125f));
  death_timer -= FrameTime;
  if (death_timer < 0) {
    frame = 0;
    QueueRemoval(this);
  }
}

bool MonsterDynamite::Draw() {
  if (IsImmune() && blast_sheet) {
    blast_sheet->Draw(TruncToInt(x - static_cast<float>(blast_sheet->GetFrameWidth()) / 2),
                      TruncToInt(y - static_cast<float>(blast_sheet->GetFrameHeight()) / 2),
                      static_cast<uint32_t>(frame));
    return true;
  }
  if (!sprite) return false;
  sprite->Draw(TruncToInt(x - 16), TruncToInt(y - 16), static_cast<uint32_t>(frame));
  return true;
}

MonsterGunKernel::MonsterGunKernel(const PropertyBlock& block) : MonsterDynamite(block, "gun_expl") { Aim(1); }

// The base constructor has already launched the missile with a random side and arc; Aim replaces
// those two, while the launch point and the speed stay.
MonsterGunKernel::MonsterGunKernel(float atX, float atY, int direction, const char* sheet)
    : MonsterDynamite(PositionBlock("gun_kernel", atX, atY), sheet) {
  Aim(direction);
}

void MonsterGunKernel::Aim(int direction) {
  launch_dir = ShotDirection(direction);
  dir = launch_dir;
  // A longer and higher arc than dynamite's: 150 to 400 pixels, with a peak 62.5 to 100 above the
  // barrel.
  float d = 150 + 250 * RandomFraction();
  float h = 250 + 150 * RandomFraction();
  flight.SetArc(d, h);
}

void MonsterGunKernel::Burst() {
  ScatterSplinters<MonsterGunKernelSplinters>(4, kGunKernelSplintersSubtype, "gun_kernel_splinters", x, y,
                                              "gun_expl_small");
}

// Splinters.

MonsterSplinter::MonsterSplinter(const PropertyBlock& block, const char* sheet) : Monster(block, sheet, false) {
  CutMissileSheet(*this);
  // Short, low hops: 50 to 100 pixels long and 12.5 to 37.5 high at the peak.
  LaunchDrawn(flight, *this, 50, 50, 50, 100, 1.4f, 1.6f);
}

MonsterSplinter::MonsterSplinter(float atX, float atY, const char* sheet)
    : MonsterSplinter(PositionBlock("dynamite_splinters", atX, atY), sheet) {}

bool MonsterSplinter::Think() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return true;
  float fromX = x;
  float fromY = y;
  flight.Step(*this);
  float dx = x - flight.launch_x;
  float dy = y - flight.launch_y;
  // Compares squares to avoid a root: 120 across and 160 down make exactly 40000, and the splinter
  // still flies on.
  bool tooFar = dx * dx + dy * dy > kSplinterReach2;
  // Ground counts only on the way down, so a splinter thrown up from a burst at the floor is not
  // stopped at once.
  bool landed = !tooFar && y > fromY && !IsFreeBelow(LevelMap(), -24);
  if (tooFar || landed) {
    // Steps back to the last place before the limit or the ground, so that it fades there.
    x = fromX;
    y = fromY;
    Hit();
  }
  frame = CycleFrameJitter(0, 3, 10);
  return true;
}

bool MonsterSplinter::CheckRainbowHits() {
  if (IsImmune() || contacts.Empty()) return false;
  for (GameObject* contact : contacts) {
    // Passes over rainbows whose centre lies more than r + 16 above the splinter: with y 300 and r
    // 8, those with y below 276.
    if (contact->go_type != GO_RAINBOW || y - r - 16 > contact->y) continue;
    float dx = contact->x - x;
    float dy = contact->y - y;
    // The splinter's centre must lie inside the rainbow's circle. Several rainbows do no more than
    // one, since Hit refuses a splinter that is already dying.
    if (dx * dx + dy * dy < contact->r * contact->r) Hit();
  }
  return true;
}

bool MonsterSplinter::Hit() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return false;
  StartDying();
  return true;
}

// Without the base step there is no death arc; the splinter hangs in place while Draw fades it.
void MonsterSplinter::UpdateDeath() {
  frame = 0;
  death_timer -= FrameTime;
  if (death_timer < 0) QueueRemoval(this);
}

bool MonsterSplinter::Draw() {
  if (!sprite) return false;
  int32_t px = TruncToInt(x - 8);
  int32_t py = TruncToInt(y - 8);
  if (IsImmune())
    sprite->DrawBlend(px, py, static_cast<uint32_t>(frame), static_cast<uint8_t>(FadingAlpha()));
  else
    sprite->Draw(px, py, static_cast<uint32_t>(frame));
  return true;
}

// Straight shots.

MonsterHorizontalShot::MonsterHorizontalShot(const PropertyBlock& block, const char* sheet, bool mirrored)
    : Monster(block, sheet, mirrored) {
  death_time = kShotDyingTime;
  death_timer = kShotDyingTime;
  if (sprite) sprite->SetGrid(4, 1);
}

MonsterHorizontalShot::MonsterHorizontalShot(float atX, float atY, int direction, const char* sheet, bool mirrored)
    : MonsterHorizontalShot(PositionBlock("horizontal_shot", atX, atY), sheet, mirrored) {
  // Set after the block constructor, so the shooter's direction replaces the block's; anything but
  // right flies left.
  dir = ShotDirection(direction);
  speed = 2 + 0.5f * RandomFraction();
}

bool MonsterHorizontalShot::Think() {
  if (IsImmune()) return true;
  frame = CycleFrameJitter(0, 3, 10);
  // Straight through walls.
  x += FrameStep * speed * Heading(dir);
  int width = LevelWidth();
  // The qualified call bypasses a subclass's Hit, so leaving the level here scatters no splinters.
  if (x <= 34 || (HasLevelScreen(width) && x >= static_cast<float>(width - 34))) Monster::Hit();
  return true;
}

void MonsterHorizontalShot::UpdateDeath() {
  frame = 0;
  death_timer -= FrameTime;
  if (death_timer < 0) QueueRemoval(this);
}

bool MonsterHorizontalShot::DrawCentred() {
  if (!sprite) return false;
  sprite->Draw(TruncToInt(x - static_cast<float>(sprite->GetFrameWidth()) / 2),
               TruncToInt(y - static_cast<float>(sprite->GetFrameHeight()) / 2), static_cast<uint32_t>(frame));
  return true;
}

bool MonsterHorizontalShot::Draw() { return DrawCentred(); }

MonsterFierball::MonsterFierball(const PropertyBlock& block)
    : MonsterHorizontalShot(block, "fierball", false), burst_moment(1 + 9 * RandomFraction(), 0) {}

MonsterFierball::MonsterFierball(float atX, float atY, int direction, const char* sheet)
    : MonsterHorizontalShot(atX, atY, direction, sheet, false), burst_moment(1 + 9 * RandomFraction(), 0) {}

bool MonsterFierball::Think() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return true;
  if (burst_moment.Fires()) Hit();
  int width = LevelWidth();
  // This margin is wider than the 34 pixels of the base, so the fireball bursts into splinters
  // before the plain ending can apply.
  if (x <= 64 || (HasLevelScreen(width) && x >= static_cast<float>(width - 64))) Hit();
  return MonsterHorizontalShot::Think();
}

// The status test limits the burst to one set of six, even when the random moment and the edge
// fall in the same step.
bool MonsterFierball::Hit() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return true;
  ScatterSplinters<MonsterFierballSplinters>(6, kFierballSplintersSubtype, "fierball_splinters", x, y,
                                             "fierball_small");
  return Monster::Hit();
}

MonsterCaramelHead::MonsterCaramelHead(const PropertyBlock& block)
    : MonsterHorizontalShot(block, "caramel_head", true) {
  if (sprite) sprite->SetGrid(4, 4);
}

MonsterCaramelHead::MonsterCaramelHead(float atX, float atY, int direction, const char* sheet)
    : MonsterHorizontalShot(atX, atY, direction, sheet, true) {
  // The base constructor cut the sheet 4 x 1; the spin needs frames up to 15.
  if (sprite) sprite->SetGrid(4, 4);
  speed = 1.6f + 0.4f * RandomFraction();
  // The spin follows the flight: speeds of 1.6 to 2 give 9.6 to 12.
  anim_speed = 6 * speed;
}

bool MonsterCaramelHead::Draw() {
  // Nine frames a side: 0 to 8 facing left, 15 down to 7 facing right.
  if (dir == DIR_LEFT)
    frame = CycleFrame(0, 8, anim_speed);
  else if (dir == DIR_RIGHT)
    frame = 15 - CycleFrame(0, 8, anim_speed);
  return DrawCentred();
}

// The skull bomb.

MonsterScullBomb::MonsterScullBomb(const PropertyBlock& block, const char* prefix)
    : Monster(block, (MiniString(prefix) + "_bomb").CStr(), false),
      fuse_length(1 + 2 * RandomFraction()),
      bomb_prefix(prefix),
      blast_sound("expl_small", "default") {
  if (sprite) sprite->SetGrid(4, 1);
}

MonsterScullBomb::MonsterScullBomb(float atX, float atY, const char* prefix)
    : MonsterScullBomb(PositionBlock("scull_bomb", atX, atY), prefix) {}

// The bomb never moves, as the walker is not called. The four frames share the fuse evenly: with a
// 2 s fuse, 1.5 s gives frame 3.
bool MonsterScullBomb::Think() {
  if (fuse_time >= fuse_length) {
    frame = 0;
    Hit();
  } else if (fuse_length != 0) {
    frame = TruncToInt(fuse_time * 4 / fuse_length);
  }
  fuse_time += FrameTime;
  return true;
}

bool MonsterScullBomb::Hit() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return false;
  Monster::Hit();
  // The bomb is queued for removal at once and has no dying phase; its splinters and the sound
  // make up the blast.
  death_timer = -1;
  QueueRemoval(this);
  // A named string keeps the characters alive while all eight splinters are made.
  MiniString small = bomb_prefix + "_bomb_small";
  ScatterSplinters<MonsterScullBombSplinters>(8, kScullBombSplintersSubtype, "scull_bomb_splinters", x, y,
                                              small.CStr());
  blast_sound.PlayAt(x, y);
  return true;
}

bool MonsterScullBomb::Draw() {
  if (!sprite) return false;
  sprite->Draw(TruncToInt(x - 32), TruncToInt(y - 32), static_cast<uint32_t>(frame));
  return true;
}
