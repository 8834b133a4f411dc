// The bosses that end each world and the life bar every boss carries at the top of the view; a level holding a
// bar is won when every bar's boss is gone.
#pragma once
#include "base/common/mini_vector.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/monsters/walking_monsters.h"

class Surface;

class BossBar {
 public:
  // Joins BossBarList and loads the bar's picture.
  BossBar();
  // Leaves BossBarList and releases the picture.
  virtual ~BossBar();
  virtual GameObject* GetOwner() = 0;

  // The picture's upper half is the full bar, its lower half the empty one; false without a picture.
  bool Draw(int atX, int atY, unsigned barPercent, bool centred);

  // The first bar of the list draws itself centred, after the objects.
  static void DrawFirst();
  // True when no bar's boss is alive: a level without bosses, or one whose bosses have all gone.
  static bool AllBossesDead();
  // The level's teardown: no bar is left listed.
  static void ClearAll();

  Surface* bar_surface = nullptr;
  unsigned percent = 100;
};

// Every bar in construction order.
extern MiniVector<BossBar*> BossBarList;

// What every boss shares over its monster class: its bar, ten lives ending in a fall-out, and rainbows that only
// credit a kill when they fall on it.
template <class Base>
class Boss : public Base, public BossBar {
 public:
  template <class... Args>
  explicit Boss(Args&&... args) : Base(static_cast<Args&&>(args)...) {}

  bool Hit() override;
  bool CheckRainbowHits() override;
  GameObject* GetOwner() override { return this; }
};

// The insect world's boss: floats towards the hero, ten lives, sinks out of the level at its end. The base of
// the necroarch and of the caramel boss.
class MonsterBossSpider : public Boss<Monster> {
 public:
  // sheet: the name its "_move" and "_dead" sheets are made from.
  MonsterBossSpider(const PropertyBlock& block, const char* sheet);
  ~MonsterBossSpider() override;

  bool Think() override;
  bool Draw() override;

  Sprite* dead_sheet = nullptr;
};

// The egypt world's boss: fireballs to both sides and, every 15 s, a metal bomber above it.
class MonsterNecroarch : public MonsterBossSpider {
 public:
  explicit MonsterNecroarch(const PropertyBlock& block);
  ~MonsterNecroarch() override;
  bool Think() override;
  bool Draw() override;

  Sprite* fire_sheet = nullptr;
  RandomMoment left_shot_moment;
  RandomMoment right_shot_moment;
  RandomMoment bomber_moment;
  int bomber_count = 0;
};

// The caramel world's boss: summons one of the world's monsters every 10 to 15 s.
class MonsterBossCaramel : public MonsterBossSpider {
 public:
  explicit MonsterBossCaramel(const PropertyBlock& block);
  bool Think() override;

  RandomMoment summon_moment;
  int summon_count = 0;
};

// The piratic world's boss: a jumping walker with two claws on chains that reach for heroes further away.
class MonsterBossPiratic : public Boss<MonsterSpider> {
 public:
  explicit MonsterBossPiratic(const PropertyBlock& block);
  ~MonsterBossPiratic() override;

  bool Think() override;
  void UpdateDeath() override;
  bool Draw() override;

  // What a claw's chain does at its next link step.
  enum ClawCommand : int { CLAW_SHRINK = 1, CLAW_GROW = 2 };

  Sprite* dead_sheet = nullptr;
  Sprite* claw_sheet = nullptr;
  Sprite* tile_sheet = nullptr;
  int left_links = 4;
  int right_links = 2;
  int max_links = 10;
  int left_command = CLAW_SHRINK;
  int right_command = CLAW_GROW;
  float link_timer = 0.2f;
  int claw_width = 0;
  int tile_width = 0;
};

GameObject* NewMonsterBossSpider(const PropertyBlock& block, const ObjectType& type);
GameObject* NewMonsterBossPiratic(const PropertyBlock& block, const ObjectType& type);
GameObject* NewMonsterNecroarch(const PropertyBlock& block, const ObjectType& type);
GameObject* NewMonsterBossCaramel(const PropertyBlock& block, const ObjectType& type);
