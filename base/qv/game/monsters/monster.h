// Monster: the base of every hostile object and of every missile: life and hits, the rainbows' effect with the
// kill credit, the mood, the two ways of dying, the plain walker, the sheet's draws, the idle sound, the clamp.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/property_block.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/registry/object_registry.h"
#include "base/qv/game/sound/sound_sample.h"

class Platform;
class Rainbow;
class Sprite;

enum MonsterStatus : int {
  MONSTER_INIT = 0,  // the walker decides between walking and falling
  MONSTER_WALK = 1,  // walking, or flying for flyers
  MONSTER_JUMP = 2,
  MONSTER_UNUSED = 3,  // no monster enters it; a block may still give it
  MONSTER_FALL = 4,
  MONSTER_CARRIED = 5,
  MONSTER_ATTACK = 6,
  MONSTER_FALL_OUT = 7,  // sinking out of the level while fading, then removed
  MONSTER_KILLED = 8,    // flying the death arc, then removed
  MONSTER_FIRING = 1001,
};

// r: a draw of the 15-bit generator as a fraction in [0, 1].
float RandomFraction();
// random(n): a 31-bit draw modulo n; 0 for n not above 0.
int RandomBelow(int n);

// Fires once in every period at a random moment within it, after a start delay counted from LevelStartTime; a
// period whose moment was missed fires once at its end.
struct RandomMoment {
  RandomMoment() : RandomMoment(8, 0) {}
  RandomMoment(float newPeriod, float startDelay);
  // Whether the event fires now; evaluated once per step by its user.
  bool Fires();

  float period;
  float last_start;  // a GameClock value
  float start_delay;
  float offset;
  bool fired;
};

// The monster's sheet: 4 x 4 frames unless a class says otherwise, x, y at the centre of a 64 x 64 frame.
class Monster : public GameObject {
 public:
  // The block's keys over the defaults; the block's "sprite" replaces the default sheet name.
  Monster(const PropertyBlock& block, const char* defaultSprite, bool mirrored);
  ~Monster() override;

  bool Update() override;
  bool Draw() override;
  // True only when the hit killed it.
  bool Hit() override;
  bool SaveProperties(PropertyBlock& block) override;

  virtual bool IsAggressive();
  virtual bool IsImmune();
  // Whether touching it hurts a hero.
  virtual bool IsDangerous();
  virtual bool CheckRainbowHits();
  virtual void UpdateDeath();
  // The class's own behaviour; here the plain walker.
  virtual bool Think();
  virtual bool DrawFading();
  virtual bool IsWalking();
  // Runs just before removal at the end of the death arc or the fall-out.
  virtual void OnDeath();

  // The idle sound of a folder's sounds, once per period at a random moment from 6 s into the level.
  bool SetSound(float period, const char* soundName, const char* folder);
  // An aggressive monster heads for the first hero when it is within range in height and chase_distance away.
  void TurnToHero(float range);
  // Starts the fall-out; false for a monster already dead or dying.
  bool MakeFall();

  int start_x = 0;
  int start_y = 0;
  float walk_timer = 0;
  int saved_dir = DIR_LEFT;
  int ground_dir = DIR_LEFT;
  int frame = 0;
  bool aggressive = false;
  float chase_distance;
  float aggressive_time;
  float calm_time;
  float aggression_timer;
  float death_time = 1.0f;
  float death_timer = 1.0f;
  float death_x = 0;
  float death_y = 0;
  float death_side = 1.0f;
  Platform* platform = nullptr;  // the level's map; not owned
  Sprite* sprite = nullptr;
  MiniString sheet_name;
  float anim_speed = 10;
  int life = 1;
  float immunity_timer = -1;
  float stun_timer = -1;
  SoundSample idle_sound;
  RandomMoment idle_moment;
  bool keep_on_screen = true;

 protected:
  // A sheet of the game's resources, or null when it is missing or has no frame size.
  static Sprite* LoadSheet(const char* name, int columns, int rows, bool mirrored);
  static void ReleaseSheet(Sprite*& sheet);
  // Replaces the sheet, keeping the radius: the fort's ruin.
  void ReplaceSheet(const char* name, int columns, int rows, bool mirrored);

  // The level's map; a map of no cells without a level (walls beside and above, free below).
  const Platform& LevelMap() const;
  // The map cell under a point is a wall; outside the map beside or above it counts as wall.
  bool IsWallAt(float px, float py) const;
  // The walker's ground test: the cell under its feet (half the frame height below the centre) is not free.
  bool IsOnGround();
  // One step of the fall-out: sinking while the dying frames cycle, removal at its end.
  void StepFallOut();
  // The mood of a class that is never aggressive, taken at the start of its Think.
  void StayCalm();
  // Turns the kill and the hit into the "killed" state: the death arc starts where the monster is.
  void StartDying();

  // The draws of a facing: fading in the fall-out, tinted while aggressive (unless never tinted), else the calm
  // draw of the class.
  enum class CalmDraw { kAlphaMap, kPlain, kPlainNeverTinted };
  bool DrawFacing(CalmDraw calm);
  // DIR_NONE: the fading draw in the fall-out, the plain draw of frame otherwise.
  bool DrawStill();
  // The draws every walker shares before its facing: the grey one of killedFrame while killed, the still one for
  // DIR_NONE, nothing for a dir other than left or right. True when one of them applies (not the facing draw).
  bool DrawWithoutFacing(int killedFrame);
  // The blend alpha of a fading draw: full at the start of the dying time, none at its end.
  int FadingAlpha() const;

  // The level's screen surface: the whole level.
  static int LevelWidth();
  static int LevelHeight();

  // The rainbow's thrower is credited with a kill at the monster's place.
  void CreditKill(const Rainbow* rainbow);

 private:
  void StepMood();
  void ClampIntoLevel();
  void PlayIdleSound();
};

// Every monster: falls out of the level (make_fall true: the goal, the yellow ball) or is removed at once.
void ForAllMonsters(bool makeFall);

// The registry's constructor for the "monster" type.
GameObject* NewMonster(const PropertyBlock& block, const ObjectType& type);

// A block of the given type's name holding a place in pixels, for the monsters that other monsters make.
PropertyBlock PositionBlock(const char* typeName, float atX, float atY);

// A monster made by another object: constructed, then woken near a hero and marked as its registered type.
template <class T, class... Args>
T* SpawnMonster(uint32_t goSubtype, const char* typeName, Args&&... args) {
  T* monster = NewGameObject<T>(static_cast<Args&&>(args)...);
  FinishCreatedObject(monster, GO_MONSTER, goSubtype, MiniString(typeName));
  return monster;
}

// The registry's constructor of a monster class built from its block alone.
template <class T>
GameObject* NewMonsterOf(const PropertyBlock& block, const ObjectType&) {
  return NewGameObject<T>(block);
}
