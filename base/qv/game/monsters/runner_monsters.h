// The runners: walkers drawn from two half-sheets with a dying sheet of their own, two lives, and never stunned
// by rainbows: the golem, the seaworm, the monkey, the mummy and the caramel monster.
#pragma once

#include "base/qv/game/monsters/monster.h"

class Sprite;

// run1 (the monster's sprite), run2 and the dying sheet are mirrored 2 x 4 sheets: frames 0 to 3 face left,
// 4 to 7 face right.
class MonsterRunner : public Monster {
 public:
  MonsterRunner(const PropertyBlock& block, const char* run1, const char* run2, const char* death);
  MonsterRunner(float atX, float atY, const char* typeName, const char* run1, const char* run2, const char* death);
  ~MonsterRunner() override;

  bool Draw() override;
  bool DrawFading() override;
  // Runners are never trapped or stunned: a growing rainbow always hits them, a standing one leaves them be.
  bool IsWalking() override { return false; }
  void UpdateDeath() override;
  virtual bool IsTranslucent() { return false; }

  Sprite* run2 = nullptr;
  Sprite* death_sheet = nullptr;

 protected:
  // Frame size of run1 and the top-left corner that centres it.
  int FrameLeft() const;
  int FrameTop() const;
  // A walking frame: translucent, grey while immune, tinted while aggressive, else plain.
  void DrawRunFrame(Sprite* sheet, int at);
  // The draws that do not walk: the grey dying frame while killed, the still one for DIR_NONE, nothing for a dir
  // other than left or right. True when one of them applied.
  bool DrawWithoutRunning();
};

class MonsterGolem : public MonsterRunner {
 public:
  explicit MonsterGolem(const PropertyBlock& block);
};

// A runner that may be translucent for a while: drawn half see-through and untouched by rainbows.
class MonsterTranslucentRunner : public MonsterRunner {
 public:
  using MonsterRunner::MonsterRunner;
  bool CheckRainbowHits() override;
  bool IsTranslucent() override { return translucent_timer > 0; }

  float translucent_timer = -1;

 protected:
  void CountDownTranslucency();
};

class MonsterSeaworm : public MonsterTranslucentRunner {
 public:
  explicit MonsterSeaworm(const PropertyBlock& block);
  // The one a destroyed fort releases: translucent for its first 5 s.
  MonsterSeaworm(float atX, float atY);
  bool Think() override;

 private:
  void Prepare();
};

// Shoots in its walking direction once in every 2 to 5 s at a random moment.
class MonsterShootingRunner : public MonsterRunner {
 public:
  bool Think() override;

  RandomMoment shot_moment;
  SoundSample shot_sound;

 protected:
  MonsterShootingRunner(const PropertyBlock& block, const char* name, const char* shotSound, const char* folder);
  // Makes the shot at a place in the monster's direction, with its sound where the class plays it.
  virtual void Shoot(float atX, float atY) = 0;
};

class MonsterMonkey : public MonsterShootingRunner {
 public:
  explicit MonsterMonkey(const PropertyBlock& block);

 protected:
  void Shoot(float atX, float atY) override;
};

class MonsterMummy : public MonsterShootingRunner {
 public:
  explicit MonsterMummy(const PropertyBlock& block);

 protected:
  void Shoot(float atX, float atY) override;
};

// Sixteen walking frames over four sheets; now and then stops for a 2-s attack that throws its head.
class MonsterCaramel : public MonsterTranslucentRunner {
 public:
  explicit MonsterCaramel(const PropertyBlock& block);
  ~MonsterCaramel() override;

  bool Think() override;
  bool Draw() override;

  enum ThrowState : int { THROW_IDLE = 0, THROW_WANTED = 1, THROW_THROWING = 2 };

  RandomMoment throw_moment;
  int throw_state = THROW_IDLE;
  float attack_timer = -1;
  int attack_frame = 0;
  Sprite* run_sheets[4] = {};  // run1, run2 and two of its own; only the last two are owned here
  Sprite* attack_sheets[2] = {};
  SoundSample throw_sound;
  int last_walk_frame = 0;  // the walking frame last drawn, 0 to 15

 private:
  void Attack();
  bool DrawAttack();
};
