// The hero's power-up counters and their reward drops, the six timed modes, and the protective ring.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/qv/game/effects/popup_hint.h"
#include "base/qv/game/hero/protective_balls.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "game/hero/hero_fixture.h"

namespace {

// Drives a hero from the HeroWorld fixture through its bonuses and timed modes and reads the
// results from the score, the object list and the hero's own fields. A test loads a map, calls the
// hero's methods or starts a mode, lets time pass through Play, then counts objects by name or
// popups by text. Killed objects stay listed until the kill list is flushed, so a count of live
// objects and the size of a list can differ.
class HeroModes : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    game->score = 0;
    game->state = GS_PLAY;
    game->note_timer = -1;
  }
  void Play(float seconds, uint32_t bits = 0) {
    // Rounds to whole steps: at 1/64 s, 0.1 s is 6.4 steps and runs 6, and Play(dt) runs exactly
    // one. Without the added half, a quotient just under a whole number would lose a step.
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) {
      game->dt = dt;
      Step(bits);
    }
  }
  // The live objects of a name.
  int Count(const char* name) {
    int count = 0;
    // Skips empty slots and objects already dead but still listed, so a ball counts as gone once
    // it is killed, before the flush.
    for (GameObject* object : ObjectList) count += object && object->vital_status != VITAL_DEAD && object->name == name;
    return count;
  }
  GameObject* Last(const char* name) {
    // The index is tested before it is decremented, so three objects are visited as 2, 1, 0 and an
    // empty list ends at once. Dead objects are not skipped here.
    for (uint32_t i = ObjectList.Size(); i-- > 0;)
      if (ObjectList[i] && ObjectList[i]->name == name) return ObjectList[i];
    return nullptr;
  }
  int Popups(const char* text) {
    int count = 0;
    for (GameObject* object : ObjectList)
      count += object && object->go_type == GO_POPUP && static_cast<PopupHint*>(object)->text == text;
    return count;
  }
};

struct CounterCase {
  const char* what;
  bool (*take)(Hero* hero);
  int reward_at;
  const char* reward;
  uint32_t subtype;
};

const CounterCase kCounters[] = {
    {"speed", [](Hero* h) { return h->AddAcceleration(); }, 3, "bonus_add_100p_rainbow", 52},
    {"rainbow shot", [](Hero* h) { return h->AddRainbowShot(); }, 3, "bonus_add_10p_step", 51},
    {"fast rainbows", [](Hero* h) { return h->SpeedUpRainbows(); }, 3, "bonus_add_1000p_jump", 53},
    {"yellow star", [](Hero* h) { return h->AddYellowStar(); }, 10, "bonus_yellow_books", 54},
    {"red star", [](Hero* h) { return h->AddRedStar(); }, 10, "bonus_blue_books", 55},
    {"red diamond", [](Hero* h) { return h->AddDiamond(0); }, 3, "bonus_red_cane", 66},
    {"orange diamond", [](Hero* h) { return h->AddDiamond(1); }, 3, "bonus_orange_cane", 67},
    {"yellow diamond", [](Hero* h) { return h->AddDiamond(2); }, 3, "bonus_yellow_cane", 68},
    {"green diamond", [](Hero* h) { return h->AddDiamond(3); }, 3, "bonus_green_cane", 69},
    {"blue diamond", [](Hero* h) { return h->AddDiamond(4); }, 3, "bonus_blue_cane", 70},
    {"indigo diamond", [](Hero* h) { return h->AddDiamond(5); }, 3, "bonus_indigo_cane", 71},
    {"violet diamond", [](Hero* h) { return h->AddDiamond(6); }, 3, "bonus_violet_cane", 72},
};

// The hero stands far from the level's top-left corner: a reward made there and moved would sleep there.
TEST_F(HeroModes, EachCounterDropsItsRewardOnceEveryTimeItReachesItsCountBesideTheHero) {
  for (const CounterCase& c : kCounters) {
    SCOPED_TRACE(c.what);
    // The counters sit in the game's record, not in the hero, so they would outlive the objects
    // deleted here; the reset starts each row from zero.
    DeleteAllObjects();
    *game->hero_params = HeroParams();
    Load(OpenMap(60, 40), 45, 35);
    game->note_timer = -1;
    for (int i = 1; i < c.reward_at; ++i) c.take(hero);
    EXPECT_EQ(Count(c.reward), 0);
    EXPECT_LT(game->note_timer, 0);
    c.take(hero);
    ASSERT_EQ(Count(c.reward), 1);
    GameObject* reward = Last(c.reward);
    EXPECT_EQ(reward->go_type, uint32_t(GO_BONUS));
    EXPECT_EQ(reward->go_subtype, c.subtype);
    // With 32-pixel tiles the hero at tile (45, 35) is at (1440, 1120), so the reward belongs at
    // (1472, 1056). The previous place must match, or the reward would seem to have moved there.
    EXPECT_FLOAT_EQ(reward->x, hero->x + 32);
    EXPECT_FLOAT_EQ(reward->y, hero->y - 64);
    EXPECT_FLOAT_EQ(reward->prev_x, reward->x);
    EXPECT_FLOAT_EQ(reward->prev_y, reward->y);
    EXPECT_EQ(reward->vital_status, VITAL_ACTIVE) << "awake at once, to be taken without waiting for a wake pass";
    EXPECT_FLOAT_EQ(game->note_timer, 5) << "the panel's note asks to take it";
    for (int i = 1; i < c.reward_at; ++i) c.take(hero);
    EXPECT_EQ(Count(c.reward), 1) << "the counter started again from 0";
    c.take(hero);
    EXPECT_EQ(Count(c.reward), 2);
  }
}

TEST_F(HeroModes, PowerUpsStopAtTheirLimitsButKeepCounting) {
  Load(OpenMap(20, 14), 10, 12);
  const float speeds[] = {2.0f, 2.5f, 3.0f};
  for (float speed : speeds) {
    EXPECT_TRUE(hero->AddAcceleration());
    EXPECT_FLOAT_EQ(hero->params->speed, speed);
  }
  EXPECT_EQ(Count("bonus_add_100p_rainbow"), 1);
  // False says that the speed did not change, yet the take still counts: in the counter test
  // above, the second speed reward comes from takes four to six, which are made at the limit.
  EXPECT_FALSE(hero->AddAcceleration());
  EXPECT_FLOAT_EQ(hero->params->speed, 3.0f);
  const float durations[] = {0.3f, 0.2f, 0.1f};
  for (float duration : durations) {
    EXPECT_TRUE(hero->SpeedUpRainbows());
    EXPECT_NEAR(hero->params->duration_rainbow_create, duration, 1e-5);
  }
  // The steps of 0.1 may leave a rounding above the minimum: a fourth then lands on it exactly.
  hero->SpeedUpRainbows();
  EXPECT_FLOAT_EQ(hero->params->duration_rainbow_create, hero->params->min_duration_rainbow_create);
  EXPECT_FALSE(hero->SpeedUpRainbows());
  EXPECT_EQ(Count("bonus_add_1000p_jump"), 1);
  hero->params->life = 8;
  hero->AddLife(1);
  hero->AddLife(1);
  EXPECT_EQ(hero->params->life, 9);
}

TEST_F(HeroModes, EachModeGivesItsPointsOrEffectAndEndsAfterThirtySeconds) {
  // Ten seconds of walking at 150 pixels per second cover 1500 pixels from x = 96; 200 tiles are
  // 6400 pixels, so no edge cuts the walk short.
  Load(OpenMap(200, 14), 3, 12);
  // Walking points: sampled every half second, only while walking.
  hero->StartMode(1);
  Play(5);
  EXPECT_EQ(game->score, 0) << "a hero standing still earns nothing";
  Play(10, 2);
  EXPECT_NEAR(game->score, 200, 20) << "10 points every half second of walking";
  // Rainbow points: 100 for every rainbow thrown.
  game->score = 0;
  hero->StartMode(2);
  hero->rainbow_points.PushBack(RainbowPoint{100, 200});
  hero->rainbow_points.PushBack(RainbowPoint{140, 200});
  Play(0.1f);
  EXPECT_EQ(game->score, 200);
  EXPECT_EQ(Popups("+100"), 2);
  EXPECT_EQ(hero->rainbow_points.Size(), 0u);
  // Jump points: one popup and 1000 for each counted jump.
  game->score = 0;
  hero->StartMode(3);
  hero->jump_count = 1;
  Play(0.1f);
  EXPECT_EQ(game->score, 1000);
  EXPECT_EQ(Popups("+1000"), 1);
  Play(0.1f);
  EXPECT_EQ(game->score, 1000) << "each jump pays once";
  // Flight, invulnerability and the ring, each ended by the next mode or by its time.
  hero->StartMode(4);
  EXPECT_EQ(hero->status, HS_FLIGHT);
  hero->StartMode(5);
  EXPECT_EQ(hero->status, HS_FALL) << "flight ends in a fall";
  EXPECT_TRUE(hero->invulnerable);
  EXPECT_FALSE(hero->Hit());
  // Stops half a second short of the thirty; the next second carries the mode past its end. Once
  // idle, mode is 0 and mode_timer is below zero.
  Play(29.5f);
  EXPECT_TRUE(hero->invulnerable);
  EXPECT_EQ(hero->mode, 5);
  Play(1);
  EXPECT_FALSE(hero->invulnerable);
  EXPECT_EQ(hero->mode, 0);
  EXPECT_LT(hero->mode_timer, 0);
  hero->StartMode(6);
  EXPECT_EQ(Count("protective_green_ball"), 8);
  Play(30.5f);
  EXPECT_EQ(hero->mode, 0);
  EXPECT_EQ(Count("protective_green_ball"), 0);
  // The balls are dead already but stay in ball_list until the flush deletes them.
  FlushKillList();
  EXPECT_EQ(hero->balls.ball_list.Size(), 0u) << "deleted balls leave the ring";
  // Starting a mode while another runs ends the first at once.
  hero->StartMode(6);
  hero->StartMode(2);
  EXPECT_EQ(Count("protective_green_ball"), 0);
}

TEST_F(HeroModes, FlightEndingWhileTheHeroDiesStillShowsTheDeathAndTheGameIsOverWithoutLives) {
  Load(OpenMap(20, 14), 10, 12);
  // No spare life: the hit below takes the count to -1, and a count below zero ends the game when
  // the death is over.
  game->hero_params->life = 0;
  hero->StartMode(4);
  Play(0.5f, 4);
  EXPECT_EQ(hero->status, HS_FLIGHT);
  ASSERT_TRUE(hero->Hit());
  // Less than one step of 1/64 s (0.015625), so the flight runs out in the first step, while the
  // death is under way.
  hero->mode_timer = 0.01f;
  Play(0.1f);
  EXPECT_EQ(hero->mode, 0);
  EXPECT_TRUE(hero->IsDying()) << "the end of flight leaves the death alone";
  hero->StartMode(4);
  EXPECT_TRUE(hero->IsDying()) << "and so does a start of flight";
  hero->EndMode();
  // The limit of 400 steps, 6.25 s, makes a game that does not end fail instead of hang. Leaving
  // at the first change reads the state before later steps can move it on.
  for (int i = 0; i < 400 && game->state == GS_PLAY; ++i) Play(dt);
  EXPECT_EQ(game->state, GS_GAME_OVER_START);
  EXPECT_LT(game->hero_params->life, 0);
}

TEST_F(HeroModes, TheRingTurnsForwardGoingRightOrFacingRightWhileNotGoingLeft) {
  Load(OpenMap(20, 14), 10, 12);
  hero->StartMode(6);
  Play(0.1f);
  // dir 2 (right) turns the ring forward and dir 1 (left) backward, whatever the facing. With
  // another dir the facing decides: {3, 2} gives forward, {3, 1} backward. moved is varied to show
  // that it has no say.
  struct Case {
    int dir;
    int facing;
    bool moved;
    bool forward;
  } cases[] = {
      {2, 1, false, true}, {2, 2, true, true},  {1, 2, false, false}, {1, 2, true, false}, {0, 2, false, true},
      {0, 1, true, false}, {3, 2, false, true}, {3, 1, false, false}, {4, 2, true, true},  {4, 1, true, false},
  };
  for (const Case& c : cases) {
    hero->balls.rotation = 0;
    hero->dir = c.dir;
    hero->facing = c.facing;
    hero->moved = c.moved;
    game->dt = dt;
    hero->Update();
    EXPECT_NEAR(hero->balls.rotation, c.forward ? dt : -dt, 1e-6)
        << "dir " << c.dir << ", facing " << c.facing << (c.moved ? ", moving" : "");
  }
}

TEST_F(HeroModes, TheRingOrbitsAtEightyAndTurnsOneRadianPerSecond) {
  Load(OpenMap(20, 14), 10, 12);
  hero->StartMode(6);
  ASSERT_EQ(hero->balls.ball_list.Size(), 8u);
  // Eight balls share the circle evenly, 2 pi / 8 = 0.785398 apart, so ball 2 starts at 1.5708.
  for (uint32_t i = 0; i < 8; ++i)
    EXPECT_NEAR(hero->balls.ball_list[i]->angle, 0.785398f * static_cast<float>(i), 1e-4);
  Play(1);
  EXPECT_NEAR(hero->balls.rotation, 1, 0.05) << "a standing hero faces right";
  for (ProtectiveGreenBall* ball : hero->balls.ball_list) {
    float dx = ball->x - hero->x;
    float dy = ball->y - hero->y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 80, 0.5);
  }
  ASSERT_EQ(RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR "'"), 0);
  Shot(TOFFEEDEN_SHOT_DIR "/hero_ring.bmp");
  // A second ring while the first waits on the kill list: the queued balls still count toward the 32.
  hero->StartMode(6);
  // The first eight are dead but not yet deleted, so 8 + 8 are listed; two more starts give 24 and
  // 32.
  EXPECT_EQ(hero->balls.ball_list.Size(), 16u);
  hero->StartMode(6);
  hero->StartMode(6);
  EXPECT_EQ(hero->balls.ball_list.Size(), 32u);
  hero->StartMode(6);
  EXPECT_EQ(hero->balls.ball_list.Size(), 32u) << "no more than 32 in all";
  Play(dt);
  EXPECT_EQ(Count("protective_green_ball"), 0) << "only the last ring's balls could be made, and there were none";
  // The four full rings each moved next_angle on by one turn, 4 * 6.2831853 = 25.13; the fifth
  // start made no balls and added nothing.
  EXPECT_NEAR(hero->balls.next_angle, 4 * 6.2831853f, 1e-3) << "the next ring starts where the last one ended";
}

TEST_F(HeroModes, AHitBallGoesAndTheLevelEndingUnderLiveBallsRunsClean) {
  Load(OpenMap(20, 14), 10, 12);
  hero->StartMode(6);
  Play(0.1f);
  ProtectiveGreenBall* ball = hero->balls.ball_list[0];
  EXPECT_TRUE(ball->Hit());
  FlushKillList();
  EXPECT_EQ(hero->balls.ball_list.Size(), 7u);
  // The hero goes before its balls: they must not reach back into its ring.
  DeleteAllObjects();
  Load(OpenMap(20, 14), 10, 12);
  hero->StartMode(6);
  Play(0.1f);
  // And the hero deleted from the kill list in play takes its balls along in the same flush.
  QueueRemoval(hero);
  FlushKillList();
  // The flush deleted the hero, so the fixture's pointer would dangle.
  hero = nullptr;
  EXPECT_EQ(Count("protective_green_ball"), 0);
  EXPECT_EQ(ObjectList.Size(), 0u);
}

}  // namespace
