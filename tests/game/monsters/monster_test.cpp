// The monster base through the running game at a fixed step: rainbow hits with their kill credit and immunity,
// the death arc, the clamp, stuns, the idle sound's periods, falling out, and the random moment's rule.
#include "base/qv/game/monsters/monster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "base/qv/game/level/game_main.h"
#include "game/monsters/monster_fixture.h"

namespace {

// A 24 x 14 level: the floor's top at 416, so a monster of a 64-pixel frame stands with its centre at 384.
constexpr float kFloorY = 384;

}  // namespace

TEST_F(MonsterPlay, TheBaseTimelineOfHitsDeathClampAndStun) {
  Play("insect", OpenMap(24, 14),
       Block("monster", 14, 12, "life=2\nspeed=0\n") + Block("monster", 0.5f, 12, "speed=0\n") +
           Block("monster", 20, 12),
       7, 12);
  Monster* target = Find("monster", 0);
  Monster* edge = Find("monster", 1);
  Monster* walker = Find("monster", 2);
  ASSERT_TRUE(target && edge && walker);
  Hero* hero = TheHero();
  ASSERT_NE(hero, nullptr);
  Rainbow* rainbow = nullptr;
  auto growing = [&](int) {
    if (rainbow) QueueRemoval(rainbow);
    // 20 pixels beside the centre: nearer than 8 a walker would only be stunned.
    rainbow = RainbowAt(target->x + 20, target->y, RAINBOW_CREATION, 0.3f);
  };
  // Every other row starts by taking the last rainbow away.
  auto none = [&](int) {
    if (rainbow) QueueRemoval(rainbow);
    rainbow = nullptr;
  };
  float diedX = 0;

  struct Row {
    const char* what;
    int frames;                       // frames to play after the action
    std::function<void(int)> action;  // run before the frames
    int life, status, kills;          // -1: not checked
    std::function<void()> check;
  };
  const Row rows[] = {
      {"one step: every monster walks, the one left of x = 32 is put back facing right", 1, none, 2, MONSTER_WALK, 0,
       [&] {
         EXPECT_EQ(edge->x, 32);
         EXPECT_EQ(edge->dir, 2);
       }},
      {"a growing rainbow: one life lost, immune, the hero credited", 1, growing, 1, MONSTER_WALK, 1,
       [&] { EXPECT_GT(target->immunity_timer, 0.45f); }},
      {"a second growing rainbow 0.2 s later changes nothing", 10, none, 1, MONSTER_WALK, 1, nullptr},
      {"", 1, growing, 1, MONSTER_WALK, 1, nullptr},
      {"a third after the immunity: the death arc starts, the kill is credited", 20, none, 1, MONSTER_WALK, 1, nullptr},
      {"", 1, growing, 0, MONSTER_KILLED, 2, [&] { diedX = target->death_x; }},
      {"the arc at t = 0.5 s: 160 above and 50 to the side of where it died", 24, none, 0, MONSTER_KILLED, 2,
       [&] {
         EXPECT_NEAR(target->y, kFloorY - 160, 0.5f);
         EXPECT_NEAR(std::fabs(target->x - diedX), 50, 0.5f);
         EXPECT_EQ(target->death_y, kFloorY);
         EXPECT_FALSE(target->IsDangerous());
       }},
      {"still flying just before 1 s", 23, none, 0, MONSTER_KILLED, 2,
       [&] { EXPECT_EQ(target->vital_status, VITAL_ACTIVE); }},
      {"removed after 1 s", 3, none, -1, -1, 2, [&] { EXPECT_EQ(Count("monster"), 2); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.action(0);
    Frames(row.frames);
    if (row.life >= 0) { EXPECT_EQ(target->life, row.life); }
    if (row.status >= 0) { EXPECT_EQ(target->status, row.status); }
    if (row.kills >= 0) { EXPECT_EQ(hero->params->kills, uint32_t(row.kills)); }
    if (row.check) row.check();
  }

  // A standing rainbow over a walker holds it at the rainbow's centre as long as it stands.
  float walkerY = walker->y;
  Rainbow* standing = RainbowAt(walker->x + 10, walker->y, RAINBOW_RUN, 10);
  for (int i = 0; i < 30; ++i) {
    Frame(kStep);
    EXPECT_EQ(walker->x, standing->x);
    EXPECT_EQ(walker->y, walkerY);
    EXPECT_GT(walker->stun_timer, 0);
  }
  EXPECT_EQ(hero->params->kills, 2u) << "a standing rainbow kills nothing";
}

TEST_F(MonsterPlay, RainbowsNearTheCentreAboveOrFallingActByTheirRules) {
  // Each case: a fresh walking monster of life 1 and a rainbow placed relative to it, one step.
  struct Case {
    const char* what;
    float dx, dy;  // the rainbow's centre from the monster's
    RainbowState phase;
    int status;  // the monster's after the step
    bool stunned;
    int kills;  // added
    int rainbowStatus;
  };
  const Case cases[] = {
      {"growing, within 8 pixels of a walker: stunned, not hit", 5, 0, RAINBOW_CREATION, MONSTER_WALK, true, 0,
       RAINBOW_CREATION},
      {"growing, 9 pixels away: hit", 9, 0, RAINBOW_CREATION, MONSTER_KILLED, false, 1, RAINBOW_CREATION},
      {"growing, its centre more than r + 16 above: passes over", 0, -49, RAINBOW_CREATION, MONSTER_WALK, false, 0,
       RAINBOW_CREATION},
      {"growing, its centre 48 above: hit", 20, -48, RAINBOW_CREATION, MONSTER_KILLED, false, 1, RAINBOW_CREATION},
      {"falling from above: crushes it once and is spent", 20, -40, RAINBOW_DESTROY, MONSTER_KILLED, false, 1,
       RAINBOW_SPENT},
      {"falling, its centre below the monster's: nothing", 20, 10, RAINBOW_DESTROY, MONSTER_WALK, false, 0,
       RAINBOW_DESTROY},
      {"spent: nothing", 20, -40, RAINBOW_SPENT, MONSTER_WALK, false, 0, RAINBOW_SPENT},
      {"standing, touching from outside on the right: turned left and stunned", 100, 0, RAINBOW_RUN, MONSTER_WALK, true,
       0, RAINBOW_RUN},
  };
  Play("insect", OpenMap(24, 14), "", 2, 12);
  Hero* hero = TheHero();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Monster* monster = SpawnMonster<Monster>(0, "monster", PositionBlock("monster", 448, kFloorY), "", true);
    monster->speed = 0;
    monster->dir = 2;
    Frame(kStep);
    uint32_t kills = hero->params->kills;
    Rainbow* rainbow = RainbowAt(monster->x + c.dx, monster->y + c.dy, c.phase, 0.3f);
    Frame(kStep);
    EXPECT_EQ(monster->status, c.status);
    EXPECT_EQ(monster->stun_timer > 0, c.stunned);
    EXPECT_EQ(hero->params->kills - kills, uint32_t(c.kills));
    EXPECT_EQ(rainbow->status, c.rainbowStatus);
    if (c.phase == RAINBOW_RUN) {
      EXPECT_EQ(monster->dir, 1) << "turned away from the rainbow's centre";
      EXPECT_FALSE(monster->aggressive);
    }
    QueueRemoval(monster);
    QueueRemoval(rainbow);
    Frames(2);
  }
}

TEST_F(MonsterPlay, TheIdleSoundPlaysOncePerPeriodAfterSixSecondsAndOnlyInView) {
  // The far monster is awake (within 800 pixels of the hero) but beyond the view grown by 200 pixels.
  Play("insect", OpenMap(40, 14), Block("monster", 14, 12, "speed=0\n") + Block("monster", 29, 12, "speed=0\n"), 7, 12);
  Monster* inView = Find("monster", 0);
  Monster* outside = Find("monster", 1);
  ASSERT_TRUE(inView && outside);
  // Two sounds, so the sound layer tells them apart.
  ASSERT_TRUE(inView->SetSound(4, "cpillar", "insect"));
  ASSERT_TRUE(outside->SetSound(4, "spider", "insect"));
  ASSERT_GT(outside->x, float(ViewRect.right));
  ASSERT_EQ(outside->vital_status, VITAL_ACTIVE);
  float start = LevelStartTime;
  std::set<float> periods;
  std::vector<float> playedIn;  // the period start of each play
  size_t seen = 0;
  for (int i = 0; i < 2000; ++i) {  // 40 s
    Frame(kStep);
    periods.insert(inView->idle_moment.last_start);
    for (; seen < util.sounds.played.size(); ++seen)
      if (util.sounds.played[seen].handle == inView->idle_sound.handle) {
        EXPECT_GE(util.sounds.played[seen].clock - start, 6.0f) << "never in the first 6 s";
        playedIn.push_back(inView->idle_moment.last_start);
      }
  }
  EXPECT_EQ(util.sounds.CountOf(outside->idle_sound.handle), 0) << "never outside the view";
  // Once in every period: the plays are in distinct periods, and every period but the running one had one (a
  // period whose moment fell into the start delay fires at its end, in the next period's first step).
  std::set<float> distinct(playedIn.begin(), playedIn.end());
  EXPECT_EQ(distinct.size(), playedIn.size());
  EXPECT_GE(playedIn.size(), periods.size() - 3);
  EXPECT_LE(playedIn.size(), periods.size());
  EXPECT_GE(playedIn.size(), 8u);
}

TEST_F(MonsterPlay, FallingOutSinksFadesAndEndsDeadMonstersRefuseIt) {
  Play("insect", OpenMap(24, 14), Block("monster", 14, 12, "speed=0\n") + Block("monster", 18, 12, "speed=0\n"), 3, 12);
  Monster* sinking = Find("monster", 0);
  Monster* killed = Find("monster", 1);
  ASSERT_TRUE(sinking && killed);
  Frame(kStep);
  ASSERT_TRUE(killed->Hit());
  EXPECT_FALSE(killed->MakeFall()) << "a killed monster goes on dying";
  EXPECT_EQ(killed->status, MONSTER_KILLED);
  ForAllMonsters(true);
  EXPECT_EQ(sinking->status, MONSTER_FALL_OUT);
  EXPECT_EQ(sinking->dir, 0);
  EXPECT_GE(sinking->death_time, 1.0f);
  EXPECT_LT(sinking->death_time, 2.0f);
  EXPECT_FALSE(sinking->IsDangerous());
  EXPECT_FALSE(sinking->Hit()) << "hits are ignored while falling out";
  float y0 = sinking->y;
  Frames(25);
  EXPECT_NEAR(sinking->y - y0, 50, 0.01f) << "100 pixels a second";
  EXPECT_GE(sinking->frame, 4);
  EXPECT_LE(sinking->frame, 7);
  Frames(int(sinking->death_time / kStep) + 2);
  EXPECT_EQ(Count("monster"), 0);
}

TEST(RandomMomentRule, FiresOncePerPeriodAtItsMomentAfterTheStartDelay) {
  GameClock = 10;
  LevelStartTime = 10;
  RandomMoment moment(3, 1);
  moment.offset = 2;
  struct Step {
    float clock;
    bool fires;
  };
  const Step steps[] = {
      {10.5f, false},  // the start delay
      {11.9f, false},  // before the moment
      {12.1f, true},   // the moment
      {12.9f, false},  // once only
      {13.1f, false},  // the period ends after its own firing: a new one starts silently
  };
  for (const Step& step : steps) {
    GameClock = step.clock;
    EXPECT_EQ(moment.Fires(), step.fires) << step.clock;
  }
  EXPECT_EQ(moment.last_start, 13.1f);
  // Not asked for several periods (a monster out of view): the first question fires once for the period that
  // began at 13.1, the next one starts a new period without firing.
  GameClock = 30;
  EXPECT_TRUE(moment.Fires());
  EXPECT_FALSE(moment.Fires());
  EXPECT_EQ(moment.last_start, 30);
  EXPECT_FALSE(moment.Fires());
}
