// The monster base: construction from its block, the step in its fixed order, rainbows, hits, dying, the walker
// and the sheet's draws.
#include "base/qv/game/monsters/monster.h"

#include "base/common/property_block.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// Drives a monster from its block to its removal, and gives derived classes the pieces to replace.
// Update() takes rainbows first, since they can stun or kill in the same step, then the stun, the
// death, the mood and Think(), and finally clamps the position and plays the idle sound. Status
// decides what each stage does, while dir selects both the movement and the way of drawing, with
// DIR_NONE standing for a dying or falling monster. Both ways of dying count death_timer down from
// death_time, call OnDeath() and then queue the removal.
constexpr float kIdleSoundDelay = 6;
constexpr float kStunTime = 0.2f;
constexpr float kImmunityTime = 0.5f;
// A rainbow whose centre lies further than this above the monster's top passes over it.
constexpr float kRainbowReachAbove = 16;
// A walker this close (squared) to a growing rainbow's centre is stunned instead of hit.
constexpr float kStunDistance2 = 64;

// The hero's question for every monster it touches; an object of the monsters' kind that is not a Monster never
// hurts.
bool MonsterIsDangerous(GameObject* object) {
  Monster* monster = dynamic_cast<Monster*>(object);
  return monster && monster->IsDangerous();
}

void MakeMonsterFall(GameObject* object, int) {
  // MakeFall() turns down only the dead and leaves vital_status alone, so a sleeper is made active
  // here.
  if (object->vital_status == VITAL_ASLEEP) object->vital_status = VITAL_ACTIVE;
  if (Monster* monster = dynamic_cast<Monster*>(object)) monster->MakeFall();
}

void RemoveMonster(GameObject* object, int) { QueueRemoval(object); }

// Without a level the monster still runs on a map of no cells: walls beside and above, free below.
const Platform& MapOrEmpty(const Platform* platform) {
  // Built on first use and kept for the whole run, so the reference handed out stays valid.
  static const Platform* const empty = new Platform;
  return platform ? *platform : *empty;
}

}  // namespace

// Both ends can occur: the largest 15-bit value, 32767, gives exactly 1.
float RandomFraction() { return static_cast<float>(Random15()) / 32767.0f; }

// A bound of zero or less gives 0 instead of dividing by zero. RandomBelow(8) gives 0 to 7.
int RandomBelow(int n) { return n > 0 ? Random31() % n : 0; }

RandomMoment::RandomMoment(float newPeriod, float startDelay)
    : period(newPeriod),
      last_start(GameClock),
      start_delay(startDelay),
      offset(RandomFraction() * newPeriod),
      fired(false) {}

// Meant to be polled every step; answers true once a period, at a random offset. With period 10,
// last_start 100 and offset 4 it fires at the first call after 104, and a new period begins at the
// first call after 110.
bool RandomMoment::Fires() {
  if (GameClock - LevelStartTime < start_delay) return false;
  if (!fired && GameClock > last_start + offset) {
    fired = true;
    return true;
  }
  if (GameClock > last_start + period) {
    bool firedInPeriod = fired;
    fired = false;
    // The new period counts from now, not from the old one's end, so periods missed while nobody
    // asked are not made up.
    last_start = GameClock;
    offset = RandomFraction() * period;
    return !firedInPeriod;
  }
  return false;
}

Monster::Monster(const PropertyBlock& block, const char* defaultSprite, bool mirrored) : GameObject(block) {
  SetMonsterDangerTest(MonsterIsDangerous);
  GameImpl* game = GetGameImpl();
  // Drawn per monster, so that a group does not turn, rage and calm down in unison: 64 to 127
  // pixels, 8 to 15 s aggressive, 28 to 35 s calm.
  chase_distance = 64.0f + static_cast<float>(RandomBelow(64));
  aggressive_time = 8.0f + static_cast<float>(RandomBelow(8));
  calm_time = 28.0f + static_cast<float>(RandomBelow(8));
  aggression_timer = (30.0f + static_cast<float>(RandomBelow(20))) * game->game_speed;
  platform = game->GetPlatform();

  status = MONSTER_INIT;
  ReadIntBitsKey(block, "status", &status);
  saved_status = status;
  sheet_name = defaultSprite;
  const MiniString& blockSprite = block.GetValue("sprite");
  // The block's "sprite" wins over the class's default, and "cpillar" serves when both are empty.
  if (!blockSprite.Empty()) sheet_name = blockSprite;
  if (sheet_name.Empty()) sheet_name = "cpillar";
  sprite = LoadSheet(sheet_name.CStr(), 4, 4, mirrored);
  // The contact radius follows the sheet; without a sheet r keeps the value it had.
  if (sprite) r = static_cast<float>(sprite->GetFrameWidth()) / 2;
  // The walker moves and draws only towards a side, so a block without a direction starts out to
  // the left.
  if (dir == DIR_NONE) dir = DIR_LEFT;
  saved_dir = dir;
  start_x = TruncToInt(x);
  start_y = TruncToInt(y);
  death_timer = death_time;
  // A saved start overrides the position just taken, so a loaded monster keeps its first home
  // instead of the place where it was saved.
  ReadIntKey(block, "start_x", &start_x);
  ReadIntKey(block, "start_y", &start_y);
  ReadIntBitsKey(block, "status", &status);
  ReadFloatKey(block, "anim_speed", &anim_speed);
  ReadIntKey(block, "life", &life);
  // A monster saved during its death arc lost the point where it died: the arc goes on from where it was saved.
  if (status == MONSTER_KILLED) {
    death_x = x;
    death_y = y;
  }
}

Monster::~Monster() { ReleaseSheet(sprite); }

Sprite* Monster::LoadSheet(const char* name, int columns, int rows, bool mirrored) {
  GameResources* resources = GameResources::Get();
  Sprite* sheet =
      mirrored ? resources->LoadFlipSprite(name, columns, rows) : resources->LoadSprite(name, columns, rows);
  // A picture that did not load has frames of no size: it counts as missing.
  if (sheet && (sheet->GetFrameWidth() == 0 || sheet->GetFrameHeight() == 0)) ReleaseSheet(sheet);
  return sheet;
}

// Takes the pointer by reference and clears it, so releasing the same sheet twice does nothing the
// second time.
void Monster::ReleaseSheet(Sprite*& sheet) {
  if (sheet) sheet->Release();
  sheet = nullptr;
}

// The new sheet may fail to load and leave sprite null, which the draws check. The radius r is not
// recomputed and stays that of the former sheet.
void Monster::ReplaceSheet(const char* name, int columns, int rows, bool mirrored) {
  ReleaseSheet(sprite);
  sheet_name = name;
  sprite = LoadSheet(name, columns, rows, mirrored);
}

bool Monster::SetSound(float period, const char* soundName, const char* folder) {
  // The delay counts from the start of the level, so no idle sound comes in its first 6 s.
  idle_moment = RandomMoment(period, kIdleSoundDelay);
  return idle_sound.Load(soundName, folder);
}

// The range is vertical only. Sideways, a hero within chase_distance leaves dir unchanged, so the
// monster runs past before it turns; with 80, a hero 60 pixels behind is ignored.
void Monster::TurnToHero(float range) {
  Hero* hero = GetHero(0);
  if (!hero || FastAbs(hero->y - y) >= range) return;
  float dx = hero->x - x;
  if (dx > chase_distance)
    dir = DIR_RIGHT;
  else if (dx < -chase_distance)
    dir = DIR_LEFT;
}

// Refuses a monster that is dead, dying or already falling out, so a second call cannot restart
// the fall.
bool Monster::MakeFall() {
  if (vital_status == VITAL_DEAD || status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return false;
  status = MONSTER_FALL_OUT;
  saved_dir = dir;
  dir = DIR_NONE;
  death_x = x;
  death_y = y;
  // Up to 0.99 s more, so monsters sent off together do not vanish together. death_timer must
  // follow, because the fading compares the two.
  death_time += static_cast<float>(RandomBelow(100)) * 0.01f;
  death_timer = death_time;
  return true;
}

void ForAllMonsters(bool makeFall) { ForEachObjectOfType(makeFall ? MakeMonsterFall : RemoveMonster, GO_MONSTER, 0); }

// Each step runs in this order, and derived classes change the stages rather than the order. A
// stunned monster skips everything after the rainbow check, so its mood, immunity and death timers
// stand still too.
bool Monster::Update() {
  prev_x = x;
  prev_y = y;
  prev_dir = dir;
  CheckRainbowHits();
  stun_timer -= FrameTime;
  // The timer goes on falling below zero; a stun of 0.2 set in this same step already stops it
  // here.
  if (stun_timer >= 0) return true;
  if (status == MONSTER_FALL_OUT) {
    StepFallOut();
    return true;
  }
  // A dying monster still goes on to Think(), so an override has to cope with MONSTER_KILLED.
  if (status == MONSTER_KILLED) UpdateDeath();
  StepMood();
  immunity_timer -= FrameTime;
  bool result = Think();
  // After Think(), so that whatever it moved is brought back inside before the drawing.
  if (keep_on_screen) ClampIntoLevel();
  PlayIdleSound();
  return result;
}

void Monster::StepFallOut() {
  // Cycles through frames 4 to 7, four a second: at clock 2.6, 10.4 is cut to 10, 10 % 4 is 2, and
  // frame 6 shows.
  frame = 4 + TruncToInt(GameClock * 4) % 4;
  death_timer -= FrameTime;
  if (death_timer < 0) {
    OnDeath();
    QueueRemoval(this);
  } else {
    // No ground is tested, so the monster sinks through the floor while it fades.
    y += FrameStep;
  }
}

void Monster::StepMood() {
  // A timer below zero freezes the mood: only the step in which it crosses zero flips it.
  if (aggression_timer < 0) return;
  aggression_timer -= FrameTime;
  if (aggression_timer >= 0) return;
  aggressive = !aggressive;
  // The timer always holds the length of the mood just entered, plus 0 to 9 s.
  aggression_timer = (aggressive ? aggressive_time : calm_time) + static_cast<float>(RandomBelow(10));
}

void Monster::StayCalm() {
  aggressive = false;
  aggression_timer = calm_time;
}

// The level is taken to be as large as the screen surface; without one both sizes are 0.
int Monster::LevelWidth() {
  Surface* screen = GetGameImpl()->GetScreen();
  return screen ? static_cast<int>(screen->GetWidth()) : 0;
}

int Monster::LevelHeight() {
  Surface* screen = GetGameImpl()->GetScreen();
  return screen ? static_cast<int>(screen->GetHeight()) : 0;
}

void Monster::ClampIntoLevel() {
  // Without a screen surface there is no level to keep it in.
  if (!GetGameImpl()->GetScreen()) return;
  float width = static_cast<float>(LevelWidth());
  float height = static_cast<float>(LevelHeight());
  // Brought back to the margin, the monster is also turned inwards, or it would press against the
  // edge in every step.
  if (x < 32) {
    x = 32;
    dir = DIR_RIGHT;
  }
  if (y < 0) y = 0;
  if (x > width - 32) {
    x = width - 32;
    dir = DIR_LEFT;
  }
  // With a height of 600 the lowest y is 536.
  if (y > height - 64) y = height - 64;
}

void Monster::PlayIdleSound() {
  // Off screen the moment is not even asked for, so one that has come due waits and sounds when
  // the monster is next in view.
  if (!IsInViewRect(this)) return;
  if (idle_moment.Fires()) idle_sound.PlayAt(x, y);
}

bool Monster::IsAggressive() { return aggressive; }

bool Monster::IsImmune() { return immunity_timer > 0 || status == MONSTER_FALL_OUT || status == MONSTER_KILLED; }

// Immunity after a hit does not count here: a monster that cannot be hurt for the moment still
// hurts the hero.
bool Monster::IsDangerous() { return status != MONSTER_FALL_OUT && status != MONSTER_KILLED; }

bool Monster::IsWalking() { return status == MONSTER_WALK; }

// Hook for what a monster leaves behind; called once its death time has run out, just before it is
// queued for removal.
void Monster::OnDeath() {}

// Has to be called before Hit(), since a monster already immune or dying brings no credit.
void Monster::CreditKill(const Rainbow* rainbow) {
  GameObject* thrower = FindObjectById(rainbow->owner_id);
  if (thrower && thrower->go_type == GO_HERO && !IsImmune()) static_cast<Hero*>(thrower)->OnKill(x, y);
}

// A growing rainbow around the monster hits it, a falling one strikes it from above, a standing
// one holds it, and a standing one that merely overlaps its edge turns it away. Immune monsters
// ignore them all.
bool Monster::CheckRainbowHits() {
  if (IsImmune() || contacts.Empty()) return false;
  for (GameObject* contact : contacts) {
    if (contact->go_type != GO_RAINBOW) continue;
    Rainbow* rainbow = static_cast<Rainbow*>(contact);
    // With y 200 and r 32 the bound is 152: a rainbow centred at 140 is passed over, one at 160
    // counts.
    if (y - r - kRainbowReachAbove > rainbow->y) continue;
    float dx = rainbow->x - x;
    float dy = rainbow->y - y;
    float distance2 = dx * dx + dy * dy;
    if (distance2 < rainbow->r * rainbow->r) {
      if (rainbow->status == RAINBOW_CREATION) {
        if (distance2 < kStunDistance2 && IsWalking()) {
          stun_timer = kStunTime;
          continue;
        }
        CreditKill(rainbow);
        Hit();
        return true;
      }
      // Only a monster below the rainbow's centre is struck.
      if (rainbow->status == RAINBOW_DESTROY && y > rainbow->y) {
        CreditKill(rainbow);
        // A falling rainbow strikes only once.
        rainbow->status = RAINBOW_SPENT;
        Hit();
        return true;
      }
      if (IsWalking() && rainbow->status == RAINBOW_RUN) {
        // Renewed in each step of contact, so the walker stays put while the rainbow stands. Only
        // x is moved to the centre; its height remains that of the ground.
        stun_timer = kStunTime;
        x = rainbow->x;
      }
      return true;
    }
    float reach = rainbow->r + r;
    if (rainbow->status == RAINBOW_RUN && reach * reach > distance2) {
      int away = x < rainbow->x ? DIR_LEFT : DIR_RIGHT;
      // Only a walker that has to turn round is stopped; one already heading away walks on.
      if (away != dir) stun_timer = kStunTime;
      dir = away;
      // An aggressive walker would turn back to the hero, and so into the rainbow, in its next
      // Think().
      aggressive = false;
      aggression_timer = calm_time + static_cast<float>(RandomBelow(10));
    }
  }
  return true;
}

bool Monster::Hit() {
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT || immunity_timer > 0) return false;
  life -= 1;
  if (life > 0) {
    immunity_timer = kImmunityTime;
    return false;
  }
  life = 0;
  StartDying();
  // The arc in UpdateDeath() is measured from this point, to a side chosen by an even chance.
  death_x = x;
  death_y = y;
  death_side = RandomBelow(10000) < 5000 ? -1.0f : 1.0f;
  return true;
}

void Monster::StartDying() {
  status = MONSTER_KILLED;
  // DIR_NONE takes the monster out of the facing draws; the side it had is kept in saved_dir.
  saved_dir = dir;
  dir = DIR_NONE;
  death_timer = death_time;
}

void Monster::UpdateDeath() {
  death_timer -= FrameTime / GetGameImpl()->game_speed;
  if (death_timer < 0) {
    OnDeath();
    QueueRemoval(this);
    return;
  }
  float t = (death_time - death_timer) / death_time;
  // Position comes from the elapsed share t and the starting point, not from the last position, so
  // the path is the same at any frame rate. At t 0.5 the monster is 50 pixels aside and 160 up, at
  // t 1 it is 100 aside and back at its starting height.
  x = death_x + 100 * t * death_side;
  y = death_y - 160 * (4 * t - 4 * t * t);
  frame = 4 + TruncToInt(GameClock * 6) % 4;
}

const Platform& Monster::LevelMap() const { return MapOrEmpty(platform); }

bool Monster::IsWallAt(float px, float py) const {
  const Platform& map = LevelMap();
  int col = TruncToInt(px / static_cast<float>(map.tile_width));
  int row = TruncToInt(py / static_cast<float>(map.tile_height));
  return map.LandTypeAt(col, row) == TILE_IMPASSABLE;
}

bool Monster::IsOnGround() {
  // IsFreeBelow() is given the extra height of tall frames: 64 pixels give 0, 96 give 16. Without
  // a sheet it is 0.
  float dy = sprite ? static_cast<float>(sprite->GetFrameHeight()) / 2 - 32 : 0;
  return !IsFreeBelow(LevelMap(), dy);
}

bool Monster::Think() {
  float step = FrameStep * speed;
  bool onGround = IsOnGround();
  // Remembers the way it last went on firm ground; the edge case below needs it to step back the
  // right way.
  if (onGround) ground_dir = dir;
  switch (status) {
    case MONSTER_INIT:
      status = onGround ? MONSTER_WALK : MONSTER_FALL;
      return true;
    case MONSTER_WALK:
      if (!onGround) {
        // An aggressive walker walks off the edge; a calm one turns back.
        if (aggressive) {
          status = MONSTER_FALL;
        } else if (ground_dir == DIR_LEFT) {
          dir = DIR_RIGHT;
          // One step back puts the calm walker over the ground it has just left.
          x += step;
        } else if (ground_dir == DIR_RIGHT) {
          dir = DIR_LEFT;
          x -= step;
        }
        return true;
      }
      // Chases only a hero on about the same level, less than 32 pixels higher or lower.
      if (aggressive) TurnToHero(32);
      walk_timer += FrameTime;
      if (dir == DIR_LEFT || dir == DIR_RIGHT) {
        float ahead = dir == DIR_LEFT ? -1.0f : 1.0f;
        if (IsWallAt(x + 32 * ahead, y)) {
          dir = dir == DIR_LEFT ? DIR_RIGHT : DIR_LEFT;
          x -= step * ahead;
          // Keeps it from turning to a hero behind the wall and running into it again.
          if (aggressive) StayCalm();
        } else {
          x += step * ahead;
        }
        if (walk_timer > 5) {
          walk_timer = 0;
          if (RandomBelow(1000) < 400) dir = dir == DIR_LEFT ? DIR_RIGHT : DIR_LEFT;
        }
      }
      return true;
    case MONSTER_FALL:
      // Landing goes through MONSTER_INIT, which tests the ground once more before the walk
      // begins.
      if (onGround) status = MONSTER_INIT;
      y += step;
      return true;
    case MONSTER_CARRIED:
    case MONSTER_ATTACK:
    case MONSTER_KILLED:
      return true;
    default:
      return false;
  }
}

int Monster::FadingAlpha() const {
  // Falls evenly with the time left: with a death_time of 2 and 1 left it is 128.
  int alpha = TruncToInt(256 * (1 - (death_time - death_timer) / death_time));
  // 256 at the very start would wrap to an invisible 0 in the blend's byte.
  return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

bool Monster::DrawFading() {
  if (!sprite) return false;
  return sprite->DrawBlend(TruncToInt(x - 32), TruncToInt(y - 32), static_cast<uint32_t>(frame),
                           static_cast<uint8_t>(FadingAlpha()));
}

// Does not test sprite, and neither do DrawFacing() and DrawWithoutFacing(): the calling Draw()
// must have done so.
bool Monster::DrawStill() {
  if (status == MONSTER_FALL_OUT) return DrawFading();
  sprite->Draw(TruncToInt(x - 32), TruncToInt(y - 32), static_cast<uint32_t>(frame));
  return true;
}

bool Monster::DrawFacing(CalmDraw calm) {
  if (status == MONSTER_FALL_OUT) return DrawFading();
  int32_t px = TruncToInt(x - 32);
  int32_t py = TruncToInt(y - 32);
  uint32_t at = static_cast<uint32_t>(frame);
  // Aggression shows as a reddish tint and takes precedence over the calm style, unless that style
  // rules tinting out.
  if (aggressive && calm != CalmDraw::kPlainNeverTinted)
    sprite->DrawTinted(px, py, 255, 200, 200, at);
  else if (calm == CalmDraw::kAlphaMap)
    sprite->DrawAlphaMap(px, py, at);
  else
    sprite->Draw(px, py, at);
  return true;
}

// True means the caller is done. A killed monster is drawn grey, one without direction as it
// stands; for directions other than left and right nothing is drawn, yet the answer is still true.
// False leaves the choice of a side's frame to the caller.
bool Monster::DrawWithoutFacing(int killedFrame) {
  if (status == MONSTER_KILLED) {
    sprite->DrawGray(TruncToInt(x - 32), TruncToInt(y - 32), static_cast<uint32_t>(killedFrame));
    return true;
  }
  if (dir == DIR_NONE) {
    DrawStill();
    return true;
  }
  return dir != DIR_LEFT && dir != DIR_RIGHT;
}

bool Monster::Draw() {
  if (!sprite) return false;
  if (DrawWithoutFacing(frame)) return true;
  frame = dir == DIR_LEFT ? PingPongFrame(0, 3, anim_speed) : 11 - PingPongFrame(0, 3, anim_speed);
  return DrawFacing(CalmDraw::kAlphaMap);
}

bool Monster::SaveProperties(PropertyBlock& block) {
  // These keys are the ones the constructor reads back. The mood's timers are not among them, so a
  // loaded monster draws new ones.
  block.SetInt("start_x", start_x);
  block.SetInt("start_y", start_y);
  block.SetUInt("status", static_cast<uint32_t>(status));
  block.SetFloat("anim_speed", anim_speed);
  block.SetInt("life", life);
  return GameObject::SaveProperties(block);
}

GameObject* NewMonster(const PropertyBlock& block, const ObjectType&) {
  return NewGameObject<Monster>(block, "", true);
}

PropertyBlock PositionBlock(const char* typeName, float atX, float atY) {
  // Tiles to nine digits: a pixel position divided by 32 reads back as the same float.
  MiniString text =
      StringFormat("%s\nx=%.9g\ny=%.9g\n", typeName, static_cast<double>(atX / 32), static_cast<double>(atY / 32));
  return PropertyBlock(text);
}
