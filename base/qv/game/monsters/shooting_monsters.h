// The piratic gun and every missile that monsters launch: thrown dynamite and gun kernels, the splinters they
// burst into, the straight shots and the skull bomb.
#pragma once

#include "base/qv/game/monsters/monster.h"

// Walks, and once in every 8 to 12 s stops for 2 s to fire one gun kernel.
class MonsterGun : public Monster {
 public:
  explicit MonsterGun(const PropertyBlock& block);
  bool Think() override;
  bool Draw() override;

  RandomMoment fire_moment;
  float fire_timer = -1;
  bool fired = false;
  SoundSample fire_sound;

 private:
  void Fire();
};

// The flight of a thrown missile: a parabola over the distance flown from its launch point, rising to h / 4 at
// d / 2 and back at the launch height at d.
struct ParabolicFlight {
  // From the monster's place: the arc's coefficients, its speed and a random side.
  void Launch(Monster& missile, float d, float h, float speed);
  // Only the arc, for a missile that changes it after the launch.
  void SetArc(float d, float h);
  void Step(Monster& missile) const;

  float launch_x = 0;
  float launch_y = 0;
  float arc_a = 0;
  float arc_b = 0;
  float arc_c = 0;
};

// Flies its arc untouched by rainbows and explodes on ground or at the level's edges into four splinters.
class MonsterDynamite : public Monster {
 public:
  explicit MonsterDynamite(const PropertyBlock& block) : MonsterDynamite(block, "fort_expl") {}
  MonsterDynamite(float atX, float atY, const char* sheet);
  ~MonsterDynamite() override;

  bool Update() override;
  bool Draw() override;
  bool Hit() override;
  bool IsDangerous() override { return true; }
  void UpdateDeath() override;
  bool Think() override;
  // The splinters at the end of its flight.
  virtual void Burst();

  ParabolicFlight flight;
  Sprite* blast_sheet = nullptr;
  SoundSample blast_sound;

 protected:
  MonsterDynamite(const PropertyBlock& block, const char* sheet);
};

// A dynamite of the gun: its own direction, a longer and higher arc, and its own splinters.
class MonsterGunKernel : public MonsterDynamite {
 public:
  explicit MonsterGunKernel(const PropertyBlock& block);
  MonsterGunKernel(float atX, float atY, int direction, const char* sheet);
  void Burst() override;

  int launch_dir = DIR_LEFT;

 private:
  void Aim(int direction);
};

// A short arc that ends 200 pixels from its launch point, on ground while falling, or in a rainbow; then it fades.
class MonsterSplinter : public Monster {
 public:
  explicit MonsterSplinter(const PropertyBlock& block) : MonsterSplinter(block, "fort_expl_small") {}
  MonsterSplinter(float atX, float atY, const char* sheet);

  bool Think() override;
  bool CheckRainbowHits() override;
  bool Hit() override;
  void UpdateDeath() override;
  bool Draw() override;
  bool IsDangerous() override { return true; }

  ParabolicFlight flight;

 protected:
  MonsterSplinter(const PropertyBlock& block, const char* sheet);
};

// The splinter kinds differ only in their sheets.
class MonsterGunKernelSplinters : public MonsterSplinter {
 public:
  explicit MonsterGunKernelSplinters(const PropertyBlock& block) : MonsterSplinter(block, "gun_expl_small") {}
  MonsterGunKernelSplinters(float atX, float atY, const char* sheet) : MonsterSplinter(atX, atY, sheet) {}
};
class MonsterFierballSplinters : public MonsterSplinter {
 public:
  explicit MonsterFierballSplinters(const PropertyBlock& block) : MonsterSplinter(block, "fierball_small") {}
  MonsterFierballSplinters(float atX, float atY, const char* sheet) : MonsterSplinter(atX, atY, sheet) {}
};
class MonsterScullBombSplinters : public MonsterSplinter {
 public:
  explicit MonsterScullBombSplinters(const PropertyBlock& block) : MonsterSplinter(block, "scull_bomb_small") {}
  MonsterScullBombSplinters(float atX, float atY, const char* sheet) : MonsterSplinter(atX, atY, sheet) {}
};
class MonsterAngelMilkDrops : public MonsterSplinter {
 public:
  explicit MonsterAngelMilkDrops(const PropertyBlock& block) : MonsterSplinter(block, "milk_small") {}
  MonsterAngelMilkDrops(float atX, float atY, const char* sheet) : MonsterSplinter(atX, atY, sheet) {}
};

// Flies straight through walls until 34 pixels from a side of the level.
class MonsterHorizontalShot : public Monster {
 public:
  explicit MonsterHorizontalShot(const PropertyBlock& block) : MonsterHorizontalShot(block, "gun_expl_small", false) {}
  MonsterHorizontalShot(float atX, float atY, int direction, const char* sheet, bool mirrored);

  bool Think() override;
  void UpdateDeath() override;
  bool Draw() override;
  bool IsWalking() override { return false; }

 protected:
  MonsterHorizontalShot(const PropertyBlock& block, const char* sheet, bool mirrored);
  // The centred draw of frame.
  bool DrawCentred();
};

// Bursts into six splinters at a random moment of its first 1 to 10 s, 64 pixels from a side, or when hit.
class MonsterFierball : public MonsterHorizontalShot {
 public:
  explicit MonsterFierball(const PropertyBlock& block);
  MonsterFierball(float atX, float atY, int direction, const char* sheet);

  bool Think() override;
  bool Hit() override;

  RandomMoment burst_moment;
};

// A slower shot with nine frames a side.
class MonsterCaramelHead : public MonsterHorizontalShot {
 public:
  explicit MonsterCaramelHead(const PropertyBlock& block);
  MonsterCaramelHead(float atX, float atY, int direction, const char* sheet);

  bool Draw() override;
};

// Burns its fuse for 1 to 3 s where it lies, then bursts into eight splinters.
class MonsterScullBomb : public Monster {
 public:
  explicit MonsterScullBomb(const PropertyBlock& block) : MonsterScullBomb(block, "scull") {}
  MonsterScullBomb(float atX, float atY, const char* prefix);

  bool Think() override;
  bool Hit() override;
  void UpdateDeath() override {}
  bool Draw() override;

  float fuse_time = 0;
  float fuse_length;
  MiniString bomb_prefix;
  SoundSample blast_sound;

 protected:
  MonsterScullBomb(const PropertyBlock& block, const char* prefix);
};
