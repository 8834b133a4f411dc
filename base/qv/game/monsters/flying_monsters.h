// The monsters that fly: the flyer family (bee, gull, bird, bug, the bombers), the two carriers (parrot, angel)
// and their cargo (the barrel, the milk carton).
#pragma once
#include <cstdint>

#include "base/qv/game/monsters/monster.h"

// Flies on both axes at a fixed step whatever its speed; flying down lasts at most 15 s at a time.
class MonsterFlight : public Monster {
 public:
  explicit MonsterFlight(const PropertyBlock& block) : MonsterFlight(block, "bee", true) {}

  bool CheckRainbowHits() override;
  bool Think() override;
  bool Draw() override;

  int v_dir = DIR_DOWN;          // DIR_UP or DIR_DOWN
  int v_dir_checked = DIR_DOWN;  // the vertical direction whose duration is limited
  float v_timer = 0;

 protected:
  MonsterFlight(const PropertyBlock& block, const char* sheet, bool mirrored);
  // Calm, and staying calm for calm_time and up to spread - 1 s more.
  void CalmDown(int spread);

 private:
  void Fly();
  void FlyVertically();
};

class MonsterBee : public MonsterFlight {
 public:
  explicit MonsterBee(const PropertyBlock& block);
};

class MonsterGull : public MonsterFlight {
 public:
  explicit MonsterGull(const PropertyBlock& block);
};

class MonsterBird : public MonsterFlight {
 public:
  explicit MonsterBird(const PropertyBlock& block);
};

// Flies and walks by turns on a 4 x 6 sheet: walking, flying and dying rows a side.
class MonsterBug : public MonsterFlight {
 public:
  explicit MonsterBug(const PropertyBlock& block);

  bool Think() override;
  void UpdateDeath() override;
  bool Draw() override;

  float mode_timer;
  bool flying = true;
};

// Flies and drops a skull bomb once in every 5 to 20 s at a random moment.
class MonsterBomber : public MonsterFlight {
 public:
  explicit MonsterBomber(const PropertyBlock& block) : MonsterBomber(block, "scull") {}

  bool Think() override;
  bool Draw() override;

  RandomMoment bomb_moment;
  MiniString bomb_prefix;
  SoundSample bomb_sound;

 protected:
  MonsterBomber(const PropertyBlock& block, const char* sheet);
};

class MonsterBomberMet : public MonsterBomber {
 public:
  explicit MonsterBomberMet(const PropertyBlock& block) : MonsterBomber(block, "metal") {}
};

class MonsterBarrel;

// Flies at its construction height carrying a cargo below it, and drops it at a random moment; a new cargo comes
// 3 s after a drop. The cargo is held by its id, so an ended cargo is never touched.
class MonsterParrot : public Monster {
 public:
  explicit MonsterParrot(const PropertyBlock& block);

  bool Think() override;
  bool Hit() override;
  virtual MonsterBarrel* MakeCargo();

  // The cargo while it is in play; null (and forgotten) once it has ended.
  MonsterBarrel* Cargo();
  // No cargo, and the next one 3 s from now.
  void ForgetCargo();

  uint32_t cargo_id = 0;
  float base_y;
  float reload_timer = -1;
  float cargo_dx_left = 4;
  float cargo_dx_right = -4;
  float cargo_dy = 60;
  RandomMoment drop_moment;

 protected:
  MonsterParrot(const PropertyBlock& block, const char* sheet);
  // Where the cargo hangs (or is made) beside the carrier's centre.
  float CargoDx() const { return dir == DIR_RIGHT ? cargo_dx_right : cargo_dx_left; }
};

class MonsterAngel : public MonsterParrot {
 public:
  explicit MonsterAngel(const PropertyBlock& block);
  MonsterBarrel* MakeCargo() override;
};

// Carried under its carrier, or falling; explodes when it lands or when a rainbow hits it. Hurts whatever its
// state.
class MonsterBarrel : public Monster {
 public:
  explicit MonsterBarrel(const PropertyBlock& block) : MonsterBarrel(block, "barrel") {}
  MonsterBarrel(float atX, float atY, uint32_t carrier, const char* sheet);

  bool Think() override;
  bool Draw() override;
  void UpdateDeath() override;
  bool IsDangerous() override { return true; }

  // Let go by its carrier: falls from here.
  void Release();

  uint32_t carrier_id = 0;
  SoundSample blast_sound;
  float last_y = 0;

 protected:
  MonsterBarrel(const PropertyBlock& block, const char* sheet);
  // The explosion's frame at the current death_timer.
  virtual int ExplosionFrame() const;

 private:
  void Fall();
  void StayCarried();
};

// A barrel on a 4 x 2 sheet that splashes into four drops when it ends.
class MonsterAngelMilk : public MonsterBarrel {
 public:
  explicit MonsterAngelMilk(const PropertyBlock& block);
  MonsterAngelMilk(float atX, float atY, uint32_t carrier, const char* sheet);

  void OnDeath() override;

 protected:
  int ExplosionFrame() const override;

 private:
  void CutMilkSheet();
};
