// The runners' sheets and frames, the seaworm's see-through start, the monkey's and mummy's shots and the caramel
// monster's head throw.
#include "base/qv/game/monsters/runner_monsters.h"

#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/monsters/shooting_monsters.h"
#include "base/qv/game/object_manager.h"

namespace {

// Gives 20 to 40 s, so a draw of 0.5 means 30 s; each monster takes its own draw, which keeps a
// group of one kind from calling in step.
float IdlePeriod() { return 20 + 20 * RandomFraction(); }

constexpr float kRunnerAnimSpeed = 6;
constexpr int kRunnerLife = 2;
constexpr uint8_t kTranslucentAlpha = 127;
constexpr float kReleasedSeawormTime = 5;

// The right-hand walks: the left-hand frames in pairs from the end.
const int kRightFrames8[8] = {6, 7, 4, 5, 2, 3, 0, 1};
// Cycle 0 gives 14 and cycle 1 gives 15, then 12 and 13; each value from 0 to 15 comes up once.
const int kRightFrames16[16] = {14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1};

constexpr uint32_t kHorizontalShotSubtype = 21;
constexpr uint32_t kFierballSubtype = 27;
constexpr uint32_t kCaramelHeadSubtype = 37;

// Tied to the frame formula in Attack: 8 - 4 * 2 is frame 0 at the start, so a new length needs a
// new formula.
constexpr float kAttackTime = 2;
// The throw waits for the walk to show this frame; the head leaves when the attack shows it.
constexpr int kThrowFrame = 6;

// Returns a temporary, so CStr() of it holds only to the end of the full expression; for a base
// initializer that covers the whole base constructor.
MiniString SheetName(const char* base, const char* part) { return StringFormat("%s_%s", base, part); }

}  // namespace

MonsterRunner::MonsterRunner(const PropertyBlock& block, const char* run1, const char* run2Name, const char* death)
    : Monster(block, run1, true) {
  if (sprite) {
    sprite->SetGrid(2, 4);
    // Taken after SetGrid, because the grid decides the frame height.
    r = static_cast<float>(sprite->GetFrameHeight()) / 2;
  }
  run2 = LoadSheet(run2Name, 2, 4, true);
  death_sheet = LoadSheet(death, 2, 4, true);
  // Set after the base constructor, so these two replace whatever it left; subclasses change the
  // speed the same way in their own bodies.
  anim_speed = kRunnerAnimSpeed;
  life = kRunnerLife;
}

MonsterRunner::MonsterRunner(float atX, float atY, const char* typeName, const char* run1, const char* run2Name,
                             const char* death)
    : MonsterRunner(PositionBlock(typeName, atX, atY), run1, run2Name, death) {}

// run1 is Monster's own sprite and is left to the base.
MonsterRunner::~MonsterRunner() {
  ReleaseSheet(run2);
  ReleaseSheet(death_sheet);
}

// The frame is set after the base step and so wins over any frame left there. It runs through 0 to
// 3 of the dying sheet: at clock 2.5, 15 % 4 gives 3.
void MonsterRunner::UpdateDeath() {
  Monster::UpdateDeath();
  frame = TruncToInt(GameClock * 6) % 4;
}

// Needs a sprite: both corner helpers read it unchecked, so a Draw has to test it first.
int MonsterRunner::FrameLeft() const { return TruncToInt(x - static_cast<float>(sprite->GetFrameWidth()) / 2); }

int MonsterRunner::FrameTop() const { return TruncToInt(y - static_cast<float>(sprite->GetFrameHeight()) / 2); }

bool MonsterRunner::DrawFading() {
  if (!death_sheet) return false;
  float halfWidth = static_cast<float>(death_sheet->GetFrameWidth()) / 2;
  float halfHeight = static_cast<float>(death_sheet->GetFrameHeight()) / 2;
  return death_sheet->DrawBlend(TruncToInt(x - halfWidth), TruncToInt(y - halfHeight), static_cast<uint32_t>(frame),
                                static_cast<uint8_t>(FadingAlpha()));
}

// The first state that applies wins, so a translucent monster shows neither grey nor tint. The
// corner comes from run1's frame size whatever sheet is passed, so the sheets must share one frame
// size.
void MonsterRunner::DrawRunFrame(Sprite* sheet, int at) {
  int32_t px = FrameLeft();
  int32_t py = FrameTop();
  uint32_t index = static_cast<uint32_t>(at);
  if (IsTranslucent())
    sheet->DrawBlend(px, py, index, kTranslucentAlpha);
  else if (immunity_timer > 0)
    sheet->DrawGray(px, py, index);
  else if (aggressive)
    sheet->DrawTinted(px, py, 255, 200, 200, index);
  else
    sheet->Draw(px, py, index);
}

// Killed is tested first, so the dying frame appears whatever dir holds. With no dying sheet
// nothing is drawn, yet the answer is still true and no walking frame follows.
bool MonsterRunner::DrawWithoutRunning() {
  if (status == MONSTER_KILLED) {
    if (death_sheet) death_sheet->DrawGray(FrameLeft(), FrameTop(), static_cast<uint32_t>(frame));
    return true;
  }
  if (dir == DIR_NONE) {
    if (status == MONSTER_FALL_OUT)
      DrawFading();
    else
      sprite->Draw(FrameLeft(), FrameTop(), static_cast<uint32_t>(frame));
    return true;
  }
  // After a false answer the callers may take any dir that is not left as right.
  return dir != DIR_LEFT && dir != DIR_RIGHT;
}

bool MonsterRunner::Draw() {
  if (!sprite || !run2) return false;
  if (DrawWithoutRunning()) return true;
  int cycle = CycleFrame(0, 7, anim_speed);
  // g numbers the eight frames across both sheets. Facing right, cycle 0 gives g 6, which is frame
  // 6 of run2; cycle 4 gives g 2, which is frame 2 + 4 = 6 of run1.
  int g = dir == DIR_LEFT ? cycle : kRightFrames8[cycle];
  // Stored before the fall-out test because DrawFading takes its index into the dying sheet from
  // frame.
  frame = g;
  if (status == MONSTER_FALL_OUT) return DrawFading();
  if (dir == DIR_LEFT)
    DrawRunFrame(g <= 3 ? sprite : run2, g <= 3 ? g : g - 4);
  else
    DrawRunFrame(g < 4 ? sprite : run2, g < 4 ? g + 4 : g);
  return true;
}

MonsterGolem::MonsterGolem(const PropertyBlock& block)
    : MonsterRunner(block, "golem_run1", "golem_run2", "golem_death") {
  SetSound(IdlePeriod(), "golem", "egypt");
}

// While translucent it answers true without looking at the contacts, so no rainbow can hit.
bool MonsterTranslucentRunner::CheckRainbowHits() {
  if (IsTranslucent()) return true;
  return MonsterRunner::CheckRainbowHits();
}

// Has to run once per step from Think. The initial -1 is never counted, and a last step that ends
// a little below 0 still reads as opaque.
void MonsterTranslucentRunner::CountDownTranslucency() {
  if (translucent_timer > 0) translucent_timer -= FrameTime;
}

MonsterSeaworm::MonsterSeaworm(const PropertyBlock& block)
    : MonsterTranslucentRunner(block, "seaworm_run1", "seaworm_run2", "seaworm_death") {
  Prepare();
}

MonsterSeaworm::MonsterSeaworm(float atX, float atY)
    : MonsterTranslucentRunner(atX, atY, "seaman", "seaworm_run1", "seaworm_run2", "seaworm_death") {
  Prepare();
  // Only this constructor starts the timer; a seaworm built from a block keeps -1 and is solid
  // from the start.
  translucent_timer = kReleasedSeawormTime;
}

void MonsterSeaworm::Prepare() {
  anim_speed = 7;
  SetSound(IdlePeriod(), "seaworm", "piratic");
}

bool MonsterSeaworm::Think() {
  CountDownTranslucency();
  return Monster::Think();
}

// One name serves for the three sheets and the idle sound: "mummy" gives "mummy_run1",
// "mummy_run2" and "mummy_death". The shot period is drawn once, 2 to 5 s, and kept for the
// monster's life.
MonsterShootingRunner::MonsterShootingRunner(const PropertyBlock& block, const char* name, const char* shotSound,
                                             const char* folder)
    : MonsterRunner(block, SheetName(name, "run1").CStr(), SheetName(name, "run2").CStr(),
                    SheetName(name, "death").CStr()),
      shot_moment(2 + 3 * RandomFraction(), 0) {
  SetSound(IdlePeriod(), name, folder);
  shot_sound.Load(shotSound, folder);
}

bool MonsterShootingRunner::Think() {
  // The status is tested first, so the moment is not polled while the runner falls. The shot
  // starts from the place before this step's walk: at x 200 it appears at 250 facing right and at
  // 158 otherwise.
  if (status == MONSTER_WALK && shot_moment.Fires()) Shoot(dir == DIR_RIGHT ? x + 50 : x - 42, y + 2);
  return Monster::Think();
}

MonsterMonkey::MonsterMonkey(const PropertyBlock& block)
    : MonsterShootingRunner(block, "monkey", "monkey_shoot", "piratic") {}

void MonsterMonkey::Shoot(float atX, float atY) {
  SpawnMonster<MonsterHorizontalShot>(kHorizontalShotSubtype, "horizontal_shot", atX, atY, dir, "gun_expl_small",
                                      false);
  if (IsInViewRect(this)) shot_sound.PlayAt(x, y);
}

MonsterMummy::MonsterMummy(const PropertyBlock& block)
    : MonsterShootingRunner(block, "mummy", "mummy_shoot", "egypt") {}

// Unlike the monkey's shot, this one can burst into splinters on its way.
void MonsterMummy::Shoot(float atX, float atY) {
  if (IsInViewRect(this)) shot_sound.PlayAt(x, y);
  SpawnMonster<MonsterFierball>(kFierballSubtype, "fierball", atX, atY, dir, "fierball");
}

MonsterCaramel::MonsterCaramel(const PropertyBlock& block)
    : MonsterTranslucentRunner(block, "caramel_run1", "caramel_run2", "caramel_death"),
      throw_moment(6 + 6 * RandomFraction(), 0) {
  // These are copies of the runner's pointers, not sheets of their own; a later change of sprite
  // or run2 would not reach them.
  run_sheets[0] = sprite;
  run_sheets[1] = run2;
  run_sheets[2] = LoadSheet("caramel_run3", 2, 4, true);
  run_sheets[3] = LoadSheet("caramel_run4", 2, 4, true);
  attack_sheets[0] = LoadSheet("caramel_attack1", 2, 4, true);
  attack_sheets[1] = LoadSheet("caramel_attack2", 2, 4, true);
  anim_speed = 18;
  throw_sound.Load("caramel_throw", "caramel");
  SetSound(IdlePeriod(), "caramel", "caramel");
}

MonsterCaramel::~MonsterCaramel() {
  // run1 and run2 belong to the runner.
  ReleaseSheet(run_sheets[2]);
  ReleaseSheet(run_sheets[3]);
  ReleaseSheet(attack_sheets[0]);
  ReleaseSheet(attack_sheets[1]);
}

bool MonsterCaramel::Think() {
  CountDownTranslucency();
  // Fires is asked first and in every step, so a moment that comes during a fall or an attack is
  // used up without a throw.
  if (throw_moment.Fires() && status == MONSTER_WALK) throw_state = THROW_WANTED;
  // last_walk_frame is written by the drawing code, so the attack starts only after a draw has
  // shown frame 6; until then the wish stays pending and the monster walks on.
  if (status == MONSTER_WALK && throw_state == THROW_WANTED && last_walk_frame == kThrowFrame) status = MONSTER_ATTACK;
  if (status == MONSTER_ATTACK) Attack();
  return Monster::Think();
}

// The first call starts the timer and already counts one step. If the status is MONSTER_ATTACK
// while throw_state is idle, the timer is still -1 and the monster goes straight back to walking.
void MonsterCaramel::Attack() {
  if (throw_state == THROW_WANTED) {
    frame = 0;
    throw_state = THROW_THROWING;
    attack_timer = kAttackTime;
  }
  if (throw_state == THROW_THROWING && attack_timer > 0) {
    attack_timer -= FrameTime;
    int before = attack_frame;
    // A frame lasts 0.25 s: with 1.5 s left it is 2, with 0.5 s left it is 6.
    attack_frame = TruncToInt(8 - 4 * attack_timer);
    // The comparison with the previous frame lets go of one head only, although frame 6 lasts for
    // several steps.
    if (attack_frame == kThrowFrame && before != kThrowFrame) {
      SpawnMonster<MonsterCaramelHead>(kCaramelHeadSubtype, "caramel_head", dir == DIR_RIGHT ? x + 20 : x - 20, y - 24,
                                       dir, "caramel_head");
      if (IsInViewRect(this)) throw_sound.PlayAt(x, y);
    }
  }
  if (attack_timer <= 0) {
    status = MONSTER_WALK;
    StayCalm();
    throw_state = THROW_IDLE;
    attack_timer = -1;
    attack_frame = 0;
  }
}

bool MonsterCaramel::DrawAttack() {
  if (!attack_sheets[0] || !attack_sheets[1] || attack_timer <= 0) return false;
  // The frame of the last step of the attack is 8; the timer guard keeps it out, the clamp keeps the table safe.
  int index = attack_frame < 0 ? 0 : (attack_frame > 7 ? 7 : attack_frame);
  bool right = dir == DIR_RIGHT;
  // Facing right swaps the frames within each pair but keeps the pairs in forward order: index 0
  // gives 1, index 1 gives 0, index 2 gives 3. Index 5 gives h 4, which is frame 4 of the second
  // sheet.
  int h = right ? 7 - kRightFrames8[index] : index;
  last_walk_frame = h;
  Sprite* sheet = attack_sheets[h / 4];
  uint32_t at = static_cast<uint32_t>(h % 4 + (right ? 4 : 0));
  if (immunity_timer > 0)
    sheet->DrawGray(FrameLeft(), FrameTop(), at);
  else
    sheet->Draw(FrameLeft(), FrameTop(), at);
  return true;
}

bool MonsterCaramel::Draw() {
  for (Sprite* sheet : run_sheets)
    if (!sheet) return false;
  // Has to come before the walking draw, which would overwrite last_walk_frame and show a walking
  // frame during the throw.
  if (status == MONSTER_ATTACK && throw_state != THROW_WANTED) return DrawAttack();
  if (DrawWithoutRunning()) return true;
  bool right = dir == DIR_RIGHT;
  int cycle = CycleFrame(0, 15, anim_speed);
  int h = right ? kRightFrames16[cycle] : cycle;
  last_walk_frame = h;
  if (status == MONSTER_FALL_OUT) return DrawFading();
  // Facing right, cycle 0 gives h 14: sheet 3, frame 2 + 4 = 6.
  DrawRunFrame(run_sheets[h / 4], h % 4 + (right ? 4 : 0));
  return true;
}
