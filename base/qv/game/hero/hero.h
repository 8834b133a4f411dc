// Hero: the player's object: controls, walking, jumping, falling, rainbows underfoot, throwing, death and lives,
// the camera and the sound listener.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/common/property_block.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/hero/protective_balls.h"

class Rainbow;
class Sprite;
struct ObjectType;

enum HeroState : int {
  HS_STAND = 0,
  HS_WALK = 1,
  HS_JUMP_START = 2,
  HS_RISE = 3,
  HS_FALL = 4,
  HS_ON_RAINBOW = 5,
  HS_FLIGHT = 6,
  HS_DYING = 7,
  HS_DEATH = 8,
};

// The timed modes: one runs at a time, started by its bonus.
enum HeroMode : int {
  MODE_NONE = 0,
  MODE_STEP_POINTS = 1,  // points while walking
  MODE_RAINBOW_POINTS = 2,
  MODE_JUMP_POINTS = 3,
  MODE_FLIGHT = 4,
  MODE_INVULNERABLE = 5,
  MODE_PROTECTIVE_BALLS = 6,
};

// A point where a rainbow was thrown in the score-per-rainbow mode.
struct RainbowPoint {
  float x;
  float y;
};

// dir: DIR_NONE the dead pose, DIR_LEFT and DIR_RIGHT moving sideways, DIR_UP rising, DIR_DOWN falling.
class Hero : public GameObject {
 public:
  explicit Hero(const PropertyBlock& block);
  ~Hero() override;

  bool Update() override;
  bool Draw() override;
  // The hero is hurt: false while dying, dead or invulnerable.
  bool Hit() override;
  bool SaveProperties(PropertyBlock& block) override;
  virtual bool IsDying();

  // Keeps the hero inside the level and scrolls the display's view onto it.
  void UpdateCamera();
  // A monster killed by one of this hero's rainbows at (x, y).
  void OnKill(float killX, float killY);
  // The timed modes' step, first in every Update.
  void UpdateModes();

  // What the collected items do to the hero, counted in params. Each counter wraps at its reward's count and
  // then drops the reward beside the hero.
  bool AddLife(int count);  // at most 9 lives
  bool AddAcceleration();   // false once the speed is at max_speed
  bool AddRainbowShot();    // false once the shots are at their maximum
  bool SpeedUpRainbows();   // false once the growing time is at its minimum
  bool AddYellowStar();     // true when the tenth came
  bool AddRedStar();
  bool AddDiamond(int colour);  // colours 0..6, red to violet; true when the third came
  // Modes 1 to 6; starting one ends the running one first.
  bool StartMode(int newMode);
  void EndMode();
  // The language text of a kind's counter, with the count including the item being taken.
  enum BonusTextKind {
    BONUS_TEXT_ACCELERATION,
    BONUS_TEXT_ADD_RAINBOW,
    BONUS_TEXT_FAST_RAINBOWS,
    BONUS_TEXT_YELLOW_STARS,
    BONUS_TEXT_RED_STARS
  };
  MiniString GetBonusText(BonusTextKind kind);
  // "" for a colour outside 0..6.
  MiniString GetDiamondText(int colour);

  bool invulnerable = false;
  float jump_height = 0;
  float jump_factor = 1.0f;
  bool rising = true;
  bool jump_drift = false;
  float throw_cooldown = -1;
  int blend_alpha = 127;
  bool moved = false;
  float death_delay = 1.0f;
  float revive_invulnerability = 4.0f;
  float state_time = -1;
  int facing = DIR_RIGHT;  // DIR_LEFT or DIR_RIGHT
  bool free_below = false;
  int frame = 0;
  int jump_start_step = 0;
  float add_speed = 0.5f;
  float max_speed = 3.0f;
  int mode = MODE_NONE;
  float mode_timer = 30;
  float step_time = -1;
  int jump_count = 0;
  MiniVector<RainbowPoint> rainbow_points;
  Sprite* sprite_stand = nullptr;
  Sprite* sprite_run = nullptr;
  Sprite* sprite_jump = nullptr;
  Sprite* sprite_death = nullptr;
  Sprite* sprite_current = nullptr;
  Sprite* sprite_wings = nullptr;
  MiniString params_name;
  HeroParams* params = nullptr;  // the "hero" entry of the parameter table; not owned
  PropertyBlock carried;         // handed to the next thrown rainbow
  ProtectiveBalls balls;         // the ring of the protective mode

 private:
  // The steps of Update, in their order.
  Rainbow* TouchContacts();
  void Throw(uint32_t bits);
  void StepState(uint32_t bits, Rainbow* standing, float step);
  void Animate();

  void StartJump(bool drift);
  bool IsWall(float px, float py) const;
  void StepLeft(float amount);
  void StepRight(float amount);
  void WalkBy(bool left, bool right, float step);
  void SetCurrentSprite(Sprite* sprite);
  void DrawGhosts(int32_t left, int32_t top);
};

// The heroes in creation order; null for an index not below the count.
Hero* GetHero(int index);
int GetHeroCount();

// Whether touching a monster hurts the hero; the monsters' unit sets its answer. Until then none does.
using MonsterDangerTest = bool (*)(GameObject* monster);
void SetMonsterDangerTest(MonsterDangerTest test);

// The registry's constructor for the "hero" type.
GameObject* NewHero(const PropertyBlock& block, const ObjectType& type);
