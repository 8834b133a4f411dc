// The plain walkers of the four worlds, the jumping spider family and the pirate fort.
#pragma once

#include "base/qv/game/monsters/monster.h"

class MonsterEvilCpillar : public Monster {
 public:
  explicit MonsterEvilCpillar(const PropertyBlock& block);
};

// Never aggressive.
class MonsterCpillar : public Monster {
 public:
  explicit MonsterCpillar(const PropertyBlock& block);
  bool Think() override;
};

class MonsterScarab : public Monster {
 public:
  explicit MonsterScarab(const PropertyBlock& block);
  bool Draw() override;
};

// Its dying frames follow the progress of the death arc.
class MonsterAmoeba : public Monster {
 public:
  explicit MonsterAmoeba(const PropertyBlock& block);
  void UpdateDeath() override;
};

// A 4 x 6 sheet: eight walking frames a side, dying frames 8 to 11.
class MonsterMouse : public Monster {
 public:
  explicit MonsterMouse(const PropertyBlock& block);
  bool Think() override;
  bool Draw() override;
};

// Sixteen walking frames a side on a 4 x 8 sheet, and a separate dying sheet.
class MonsterMm : public Monster {
 public:
  explicit MonsterMm(const PropertyBlock& block);
  ~MonsterMm() override;
  bool Think() override;
  bool Draw() override;

  Sprite* death_sprite = nullptr;
};

class MonsterGum : public Monster {
 public:
  explicit MonsterGum(const PropertyBlock& block);
  bool Think() override;
};

// Walks at a fixed speed 2 and jumps straight up after every 2 s of walking on ground.
class MonsterSpider : public Monster {
 public:
  explicit MonsterSpider(const PropertyBlock& block) : MonsterSpider(block, "spider") {}
  bool Think() override;
  bool Draw() override;

  float jump_progress = 0;
  float jump_height = 300;
  float jump_range = 200;

 protected:
  MonsterSpider(const PropertyBlock& block, const char* sheet);

 private:
  void Walk(float step);
  void Jump(float step);
};

class MonsterBear : public MonsterSpider {
 public:
  explicit MonsterBear(const PropertyBlock& block);
};

// Stands still, throws a dynamite once in every 3 s at a random moment, and after its third hit stays in the
// level as a harmless ruin, releasing a seaworm.
class MonsterFort : public Monster {
 public:
  explicit MonsterFort(const PropertyBlock& block);
  bool Think() override;
  bool Draw() override;
  bool Hit() override;
  void UpdateDeath() override;
  bool IsDangerous() override { return false; }

  RandomMoment throw_moment;
};
