// The missiles against rainbows, their arcs and bursts, the gun's one kernel a pause and its sound, and the
// skull bomb's sheets.
#include "base/qv/game/monsters/shooting_monsters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/monsters/monster_fixture.h"

namespace {

constexpr float kGround = 384;

}  // namespace

TEST_F(MonsterPlay, RainbowsSpareDynamiteFadeSplintersAndDestroyShotsAndBombsForAKill) {
  Play("piratic", OpenMap(24, 14), "", 2, 12);
  Hero* hero = TheHero();
  struct Case {
    const char* what;
    const char* type;
    float y;  // in pixels; the rainbow grows 20 pixels beside it
    int status;
    uint32_t kills;
    const char* splinters;  // what it leaves, and how many
    size_t splinterCount;
  };
  const Case cases[] = {
      {"a dynamite flies on", "dynamite", 200, MONSTER_WALK, 0, "dynamite_splinters", 0},
      {"a splinter fades, no kill", "dynamite_splinters", 200, MONSTER_KILLED, 0, "", 0},
      {"a shot is destroyed for a kill", "horizontal_shot", kGround, MONSTER_KILLED, 1, "", 0},
      {"a fierball splits into six", "fierball", kGround, MONSTER_KILLED, 1, "fierball_splinters", 6},
      {"a skull bomb goes off at once", "scull_bomb", kGround, -1, 1, "scull_bomb_splinters", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string block = std::string(c.type) + "\nx=12\ny=" + std::to_string(c.y / 32) + "\nspeed=0\n";
    Monster* missile = static_cast<Monster*>(CreateObject(c.type, PropertyBlock(MiniString(block.c_str()))));
    ASSERT_NE(missile, nullptr);
    missile->speed = 0;  // it stays where the rainbow is
    uint32_t kills = hero->params->kills;
    int before = *c.splinters ? Count(c.splinters) : 0;
    Rainbow* rainbow = RainbowAt(missile->x + 20, missile->y, RAINBOW_CREATION, 0.3f);
    Frame(kStep);
    if (c.status >= 0) { EXPECT_EQ(missile->status, c.status); }
    if (c.status < 0) { EXPECT_EQ(missile->vital_status, VITAL_DEAD) << "removed in the same step"; }
    EXPECT_EQ(hero->params->kills - kills, c.kills);
    if (*c.splinters) { EXPECT_EQ(size_t(Count(c.splinters) - before), c.splinterCount); }
    // The thrown missiles hurt in every state, fading ones included; the shots follow the base rule.
    std::string type = c.type;
    if (type == "dynamite" || type == "dynamite_splinters") { EXPECT_TRUE(missile->IsDangerous()); }
    if (type == "horizontal_shot" || type == "fierball") { EXPECT_FALSE(missile->IsDangerous()); }
    if (type == "fierball") {
      int splinters = Count("fierball_splinters");
      EXPECT_TRUE(missile->Hit()) << "a dying fierball's hit does nothing";
      EXPECT_EQ(Count("fierball_splinters"), splinters);
    }
    QueueRemoval(rainbow);
    ForAllMonsters(false);
    Frames(2);
  }
}

TEST_F(MonsterPlay, ArcsRiseAQuarterOfTheirHeightAndLandBackAtTheirRange) {
  Play("piratic", OpenMap(40, 14), "", 36, 12);
  struct Case {
    const char* type;
    float dMin, dMax, hMin, hMax, speedMin, speedMax;
  };
  const Case cases[] = {
      {"dynamite", 150, 300, 100, 300, 1.4f, 2.0f},
      {"gun_kernel", 150, 400, 250, 400, 1.4f, 2.0f},
      {"dynamite_splinters", 50, 100, 50, 150, 1.4f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (int i = 0; i < 20; ++i) {
      // Launched on the ground at x = 640.
      Monster* missile = static_cast<Monster*>(CreateObject(c.type, PositionBlock(c.type, 640, kGround)));
      ParabolicFlight& flight = std::string(c.type) == "dynamite_splinters"
                                    ? static_cast<MonsterSplinter*>(missile)->flight
                                    : static_cast<MonsterDynamite*>(missile)->flight;
      // h / d^2 and -h / d give the range and the height back.
      float d = -flight.arc_b / flight.arc_a;
      float h = -flight.arc_b * d;
      EXPECT_GE(d, c.dMin - 0.01f);
      EXPECT_LE(d, c.dMax + 0.01f);
      EXPECT_GE(h, c.hMin - 0.01f);
      EXPECT_LE(h, c.hMax + 0.01f);
      EXPECT_GE(missile->speed, c.speedMin);
      EXPECT_LE(missile->speed, c.speedMax);
      EXPECT_EQ(missile->status, MONSTER_WALK);
      EXPECT_FLOAT_EQ(missile->death_time, 0.5f);
      if (std::string(c.type) == "gun_kernel") { EXPECT_EQ(missile->dir, 1) << "from a block the kernel flies left"; }
      // The peak and the landing: x moved by d / 2 and d.
      float y0 = missile->y;
      missile->x = 640 + (missile->dir == 2 ? d / 2 : -d / 2);
      FrameStep = 0;
      flight.Step(*missile);
      EXPECT_NEAR(y0 - missile->y, h / 4, 0.01f);
      missile->x = 640 + (missile->dir == 2 ? d : -d);
      flight.Step(*missile);
      EXPECT_NEAR(missile->y, y0, 0.01f);
      QueueRemoval(missile);
    }
  }
  FlushKillList();
}

TEST_F(MonsterPlay, TheGunFiresOneKernelAPauseAndIsHeardOnlyInView) {
  // Two guns pacing between walls: one in view, one beyond the view grown by 200 pixels but awake.
  Play("piratic", OpenMap(40, 14, {{4, 12, '{'}, {10, 12, '{'}, {30, 12, '{'}, {36, 12, '{'}}),
       Block("gun", 7, 12) + Block("gun", 33, 12), 14, 12);
  MonsterGun* seen = Find<MonsterGun>("gun", 0);
  MonsterGun* unseen = Find<MonsterGun>("gun", 1);
  ASSERT_TRUE(seen && unseen);
  TheHero()->invulnerable = true;  // the kernels fly far
  std::set<uint32_t> kernels;
  int pauses = 0, seenKernels = 0;
  float pauseStart = -1;
  for (int i = 0; i < 1500; ++i) {  // 30 s: two or three pauses each
    ASSERT_TRUE(IsInViewRect(seen));
    ASSERT_FALSE(IsInViewRect(unseen));
    ASSERT_EQ(unseen->vital_status, VITAL_ACTIVE);
    bool seenFiring = seen->status == MONSTER_FIRING;
    bool seenFired = seen->fired, unseenFired = unseen->fired;
    Frame(kStep);
    if (!seenFiring && seen->status == MONSTER_FIRING) {
      ++pauses;
      pauseStart = GameClock;
    }
    size_t known = kernels.size();
    for (GameObject* object : ObjectList)
      if (object && object->name == "gun_kernel") kernels.insert(object->go_id);
    int firedNow = (!seenFired && seen->fired) + (!unseenFired && unseen->fired);
    EXPECT_EQ(int(kernels.size() - known), firedNow) << "one kernel for each firing, at " << GameClock;
    if (!seenFired && seen->fired) {
      ++seenKernels;
      EXPECT_NEAR(GameClock - pauseStart, 1.5f, 0.05f) << "1.5 s into the pause";
    }
  }
  EXPECT_GE(pauses, 2);
  EXPECT_GE(seenKernels, pauses - 1);
  EXPECT_LE(seenKernels, pauses);
  // Both guns have the one "gun" sound: only the gun in view was heard.
  EXPECT_EQ(util.sounds.CountOf(seen->fire_sound.handle), seenKernels);
  EXPECT_GT(kernels.size(), size_t(seenKernels)) << "the gun out of view fired too";
}

TEST_F(MonsterPlay, ASkullBombOfTheMetalBomberUsesTheMetalSheets) {
  Play("egypt", OpenMap(24, 14), "", 2, 12);
  MonsterScullBomb* bomb = SpawnMonster<MonsterScullBomb>(30, "scull_bomb", 384.0f, kGround, "metal");
  EXPECT_EQ(bomb->sheet_name, "metal_bomb");
  EXPECT_NE(bomb->sprite, nullptr);
  ASSERT_TRUE(bomb->Hit());
  Frame(kStep);
  int splinters = 0;
  for (GameObject* object : ObjectList)
    if (object && object->vital_status != VITAL_DEAD && object->name == "scull_bomb_splinters") {
      ++splinters;
      EXPECT_EQ(static_cast<Monster*>(object)->sheet_name, "metal_bomb_small");
    }
  EXPECT_EQ(splinters, 8);
}
