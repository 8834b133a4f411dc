// The rainbow: its phases over time, the throw, the standing limit, what it leaves behind, its arc geometry and
// collision test, and the hero standing on it, walking along it and climbing by it.
#include "base/qv/game/hero/rainbow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/qv/game/collisions.h"
#include "game/hero/hero_fixture.h"

namespace {

constexpr uint32_t kFire = INPUT_FIRE;

using RainbowPhases = HeroWorld;
using RainbowBridge = HeroWorld;

// Woken, as the running game wakes what lies near the hero.
Rainbow* FromBlock(const std::string& text) {
  std::string block = text + "vital_status=1\n";
  return static_cast<Rainbow*>(CreateObject("rainbow", PropertyBlock(MiniString(block.c_str()))));
}

size_t CountOfName(const char* name) {
  size_t count = 0;
  for (GameObject* object : ObjectList)
    if (object->name == name && object->vital_status != VITAL_DEAD) ++count;
  return count;
}

}  // namespace

TEST_F(RainbowPhases, AThrowWaitsGrowsStandsTenSecondsAndCollapses) {
  Load(OpenMap(20, 14), 5, 12);
  Step(kFire);
  ASSERT_EQ(RainbowList.Size(), 1u);
  Rainbow* rainbow = RainbowList[0];
  EXPECT_EQ(rainbow->go_type, GO_RAINBOW);
  EXPECT_EQ(rainbow->name, "rainbow");
  EXPECT_EQ(rainbow->owner_id, hero->go_id);
  EXPECT_EQ(rainbow->dir, 2);
  const float startY = rainbow->y;

  // Steps after the throw's step: the first rainbow sleeps no time, so it grows from the throw's own step for
  // 0.4 s (a frame per 0.1 s = 6.4 steps), stands 10 s (640 steps) and falls 1 s (64 steps).
  struct Moment {
    int step;
    int status;
    int frame;
  };
  const Moment moments[] = {
      {0, RAINBOW_CREATION, 0},  {6, RAINBOW_CREATION, 0},  {7, RAINBOW_CREATION, 1},  {12, RAINBOW_CREATION, 1},
      {13, RAINBOW_CREATION, 2}, {19, RAINBOW_CREATION, 2}, {20, RAINBOW_CREATION, 3}, {25, RAINBOW_CREATION, 3},
      {26, RAINBOW_RUN, 4},      {665, RAINBOW_RUN, 4},     {666, RAINBOW_DESTROY, 4}, {729, RAINBOW_DESTROY, 4},
  };
  int step = 0;
  int lowestAlpha = 255, highestAlpha = 0;
  for (const Moment& moment : moments) {
    while (step < moment.step) {
      Step();
      ++step;
      if (rainbow->status == RAINBOW_RUN && step > 26) {
        lowestAlpha = std::min(lowestAlpha, rainbow->alpha);
        highestAlpha = std::max(highestAlpha, rainbow->alpha);
      }
    }
    EXPECT_EQ(rainbow->status, moment.status) << "step " << moment.step;
    EXPECT_EQ(rainbow->frame, moment.frame) << "step " << moment.step;
  }
  EXPECT_NEAR(lowestAlpha, 160, 2) << "the standing wobble";
  EXPECT_NEAR(highestAlpha, 200, 2);
  EXPECT_FLOAT_EQ(rainbow->y - startY, 63 * 200.0f / 64) << "falling at 200 pixels a second";
  EXPECT_LT(rainbow->alpha, 10) << "fading out";
  Step();
  EXPECT_EQ(rainbow->vital_status, VITAL_DEAD) << "removed when the fall's second has run out";
  FlushKillList();
  EXPECT_TRUE(RainbowList.Empty());
}

TEST_F(RainbowPhases, FireHeldThrowsEveryHalfSecondAndEachShotStandsFurtherAhead) {
  Load(OpenMap(40, 14), 5, 12);
  game->hero_params->rainbow_shot_count = 3;
  Steps(65, kFire);
  ASSERT_EQ(RainbowList.Size(), 9u) << "throws at 0, 0.5 and 1 s";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(RainbowList[i]->x - hero->x, 110.0f * float(i + 1));
    EXPECT_FLOAT_EQ(RainbowList[i]->duration_of_sleep, 0.4f * float(i));
  }
  DeleteAllObjects();

  // One throw: the later rainbows start to grow 0.4 s and 0.8 s after it.
  Load(OpenMap(40, 14), 5, 12);
  Step(kFire);
  std::vector<int> growsAt(3, -1);
  for (int step = 0; step < 60; ++step) {
    for (size_t i = 0; i < 3; ++i)
      if (growsAt[i] < 0 && RainbowList[i]->status == RAINBOW_CREATION) growsAt[i] = step;
    Step();
  }
  EXPECT_EQ(growsAt, (std::vector<int>{0, 25, 51})) << "0.4 s is 25.6 steps, 0.8 s 51.2";
}

TEST_F(RainbowPhases, AFifthStandingRainbowCollapsesTheOldest) {
  Load(OpenMap(20, 14), 5, 12);
  int fifthStands = -1;
  for (int step = 0; step < 4 * 32 + 40; ++step) {
    Step(kFire);
    size_t standing = 0;
    for (Rainbow* rainbow : RainbowList) standing += rainbow->status == RAINBOW_RUN;
    EXPECT_LE(standing, 4u) << "step " << step;
    if (fifthStands < 0 && RainbowList.Size() == 5 && RainbowList[4]->status == RAINBOW_RUN) {
      fifthStands = step;
      EXPECT_EQ(RainbowList[0]->status, RAINBOW_DESTROY) << "in the same step";
      EXPECT_EQ(RainbowList[1]->status, RAINBOW_RUN);
    }
  }
  EXPECT_EQ(fifthStands, 4 * 32 + 26);
}

TEST_F(RainbowPhases, ACollapsingRainbowLeavesWhatItCarries) {
  Load(OpenMap(20, 14), 5, 12);
  hero->carried.SetName(MiniString("400_cherry"));
  game->hero_params->rainbow_shot_count = 2;
  Step(kFire);
  ASSERT_EQ(RainbowList.Size(), 2u);
  EXPECT_EQ(RainbowList[0]->carried.Name(), "400_cherry") << "only the first of a throw carries it";
  EXPECT_EQ(RainbowList[0]->carried.GetValue("x"), "8.437500");
  EXPECT_TRUE(RainbowList[1]->carried.Name().Empty()) << "the others get the place, with no name";
  EXPECT_EQ(hero->carried.PairCount(), 0u);
  EXPECT_TRUE(RainbowList[0]->Hit());
  EXPECT_FALSE(RainbowList[0]->Hit()) << "a falling rainbow is not hit again";
  EXPECT_EQ(CountOfName("400_cherry"), 1u);

  EXPECT_TRUE(RainbowList[1]->Hit());
  EXPECT_EQ(ObjectList.Size(), 4u) << "a block without a type name leaves nothing";
}

TEST_F(RainbowPhases, BlocksAndDurationsThatCannotBePlayedAsWritten) {
  Load(OpenMap(20, 14), 5, 12);
  // Whatever phase a saved block names, a rainbow starts asleep.
  Rainbow* saved = FromBlock("rainbow\nx=10\ny=5\nstatus=2\nduration=5\nduration_of_sleep=0.25\n");
  EXPECT_EQ(saved->status, RAINBOW_SLEEP);
  EXPECT_FLOAT_EQ(saved->timer, 0.25f);
  EXPECT_EQ(saved->saved_status, 2);
  EXPECT_EQ(saved->owner_id, 0u);

  // No time to grow in: it stands at once.
  Rainbow* instant = FromBlock("rainbow\nx=2\ny=5\nduration_of_sleep=0\nduration_of_creation=0\n");
  Step();
  EXPECT_EQ(instant->status, RAINBOW_RUN);
  EXPECT_EQ(instant->frame, 0) << "the frame of the standing phase comes with its first step";
  Step();
  EXPECT_EQ(instant->frame, 4);

  // A step longer than a growth quarter would index past the five frames.
  Rainbow* quick = FromBlock("rainbow\nx=12\ny=5\nduration_of_sleep=0\nduration_of_creation=0.1\n");
  dt = 0.03f;
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_GE(quick->frame, 0);
    EXPECT_LE(quick->frame, 4);
  }
  EXPECT_EQ(quick->status, RAINBOW_RUN);

  // A wobble from a block far outside its range still blends with a byte.
  Rainbow* bright = FromBlock("rainbow\nx=16\ny=5\nduration_of_sleep=0\ndraw_alpha_count=900\n");
  Steps(20);
  EXPECT_EQ(bright->status, RAINBOW_RUN);
  EXPECT_EQ(bright->alpha, 255);
  EXPECT_TRUE(bright->Draw() || !bright->growth_frames[0]);
}

TEST(RainbowGeometry, HeightPushOutAndTheGrowingArcTouch) {
  Rainbow rainbow(EmptyPropertyBlock());
  rainbow.go_type = GO_RAINBOW;
  rainbow.Reset(400, 300);
  rainbow.r = 80;
  EXPECT_FLOAT_EQ(rainbow.HeightAt(400, -4), 300 - 76);
  EXPECT_FLOAT_EQ(rainbow.HeightAt(400 + 76, -4), 300);
  EXPECT_EQ(rainbow.HeightAt(400 + 76.5f, -4), -1);
  EXPECT_EQ(rainbow.HeightAt(400 - 77, -4), -1);
  EXPECT_NEAR(rainbow.HeightAt(460, -4), 300 - std::sqrt(76.0f * 76 - 60 * 60), 1e-4);

  float px = 400, py = 300;
  EXPECT_TRUE(rainbow.PushOut(&px, &py, 4));
  EXPECT_FLOAT_EQ(px, 484);
  EXPECT_FLOAT_EQ(py, 300);
  px = 430, py = 260;  // 50 from the centre
  EXPECT_TRUE(rainbow.PushOut(&px, &py, 4));
  EXPECT_FLOAT_EQ(px, 400 + 30 * 84 / 50.0f);
  EXPECT_FLOAT_EQ(py, 300 - 40 * 84 / 50.0f);
  px = 490, py = 300;
  EXPECT_FALSE(rainbow.PushOut(&px, &py, 4));
  EXPECT_EQ(px, 490);

  rainbow.status = RAINBOW_SPENT;
  EXPECT_EQ(rainbow.HeightAt(400, -4), -1) << "a spent rainbow carries nothing";

  // A bonus of radius 16 at the right end (x 464) and at the left end (x 336), against the grown part: a
  // quarter of the diameter (40 pixels) per growth frame, from the end it was thrown from.
  Rainbow* arc = &rainbow;
  struct Touch {
    int dir, frame;
    float bonusX;
    bool touches;
  };
  const Touch touches[] = {
      {2, 0, 336, true}, {2, 0, 464, false}, {2, 2, 464, false}, {2, 3, 464, true},
      {1, 0, 464, true}, {1, 0, 336, false}, {1, 3, 336, true},  {0, 3, 400, false},
  };
  for (const Touch& t : touches) {
    arc->status = RAINBOW_CREATION;
    arc->dir = t.dir;
    arc->frame = t.frame;
    Rainbow bonus(EmptyPropertyBlock());
    bonus.go_type = GO_BONUS;
    bonus.x = t.bonusX;
    bonus.y = 300;
    bonus.r = 16;
    EXPECT_EQ(RainbowHit(arc, &bonus), t.touches) << "dir " << t.dir << " frame " << t.frame << " at " << t.bonusX;
    EXPECT_EQ(RainbowHit(&bonus, arc), t.touches) << "either order";
    arc->status = RAINBOW_RUN;
    EXPECT_TRUE(RainbowHit(arc, &bonus)) << "standing, the whole circle counts";
  }
  EXPECT_FALSE(RainbowHit(arc, nullptr));
}

namespace {

constexpr uint32_t kRight = INPUT_RIGHT;
constexpr uint32_t kUp = INPUT_UP;

// An open map with a platform along row 8 from column 14: its top (256) lies 160 above the hero's feet, more
// than the highest jump (128.9) with the 16-pixel landing window can reach.
std::vector<std::string> LedgeMap() {
  std::vector<MapCell> ledge;
  for (int col = 14; col < 19; ++col) ledge.push_back({col, 8, 'O'});
  return OpenMap(20, 14, ledge);
}

constexpr float kLedgeStand = 7 * 32;  // the hero's centre when its feet are on row 8

}  // namespace

TEST_F(RainbowBridge, TheHeroWalksAlongTheArcAndClimbsToALedgeItCannotJumpTo) {
  Load(LedgeMap(), 15, 12);
  const float ground = hero->y;
  float top = ground;
  Steps(115, kUp);
  for (int i = 0; i < 60; ++i) {
    Step();
    top = std::min(top, hero->y);
  }
  EXPECT_EQ(hero->y, ground) << "a held jump under the ledge falls back to the floor";
  EXPECT_GT(top, kLedgeStand + 16);
  DeleteAllObjects();

  ASSERT_EQ(RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR "/rainbow'"), 0);
  Load(LedgeMap(), 10, 12);
  Step(INPUT_FIRE);
  ASSERT_EQ(RainbowList.Size(), 1u);
  Rainbow* rainbow = RainbowList[0];
  while (rainbow->status != RAINBOW_RUN) Step();

  // Walking on: the contact puts the hero on the arc 4 pixels inside its edge, at the place it had when the
  // step began.
  int onArc = 0;
  while (hero->x < rainbow->x - 2) {
    Step(kRight);
    if (hero->status != HS_ON_RAINBOW) continue;
    float height = rainbow->HeightAt(hero->prev_x, -4);
    if (height > 0) {
      EXPECT_FLOAT_EQ(hero->y, height) << "at x " << hero->prev_x;
      ++onArc;
    }
  }
  EXPECT_GT(onArc, 25);
  EXPECT_NEAR(ground - hero->y, 76, 0.1) << "at the top of the arc";
  EXPECT_EQ(rainbow->status, RAINBOW_RUN) << "walking onto it keeps it as a bridge";
  Shot(TOFFEEDEN_SHOT_DIR "/rainbow/on_the_arc.bmp");

  // Up with Right from the top: pushed off the arc, the jump carries the hero onto the ledge.
  for (int i = 0; i < 150 && !(hero->status == HS_STAND && hero->y == kLedgeStand); ++i) Step(kUp | kRight);
  EXPECT_EQ(hero->y, kLedgeStand);
  EXPECT_EQ(hero->status, HS_STAND);
  EXPECT_GE(hero->x, 14 * 32);
  EXPECT_EQ(rainbow->status, RAINBOW_RUN) << "jumping off does not break it";
  Shot(TOFFEEDEN_SHOT_DIR "/rainbow/on_the_ledge.bmp");
}

// A contact carries the hero or breaks the rainbow only when it is a rainbow the hero can stand on: a solid
// one (growing or standing) touched by a hero that is neither rising nor flying. A rising hero passes through
// (so it can jump off an arc), and a sleeping or falling rainbow neither breaks nor carries it.
TEST_F(RainbowBridge, OnlyARainbowTheHeroCanStandOnCarriesOrBreaks) {
  Load(OpenMap(20, 14), 10, 12);
  const float ground = hero->y;
  Steps(5, kUp);
  ASSERT_EQ(hero->status, HS_RISE);
  Rainbow* overhead = FromBlock("rainbow\nx=10\ny=12\nduration_of_sleep=0\nduration_of_creation=0\nvital_status=1\n");
  float y = hero->y;
  while (hero->rising) {
    Step(kUp);
    if (hero->rising) { EXPECT_FLOAT_EQ(hero->y, y - 2.34375f) << "never caught by the arc while rising"; }
    y = hero->y;
    EXPECT_EQ(overhead->status, RAINBOW_RUN);
  }
  for (int i = 0; i < 80 && overhead->status == RAINBOW_RUN; ++i) Step();
  EXPECT_EQ(overhead->status, RAINBOW_DESTROY) << "coming down onto it breaks it";
  DeleteAllObjects();

  Load(OpenMap(20, 14), 5, 12);
  Rainbow* asleep = FromBlock("rainbow\nx=8\ny=12\nduration_of_sleep=100\n");
  Steps(100, kRight);
  EXPECT_EQ(asleep->status, RAINBOW_SLEEP) << "walking through an invisible rainbow leaves it";
  EXPECT_EQ(hero->y, ground);
  DeleteAllObjects();

  // Within half the radius of the centre of one it can stand on, the hero breaks it and stays where it is.
  Load(OpenMap(20, 14), 10, 12);
  Rainbow* close = FromBlock("rainbow\nx=10.9375\ny=12\nduration_of_sleep=0\nduration_of_creation=0\n");
  Step();
  EXPECT_EQ(close->status, RAINBOW_RUN);
  Step();
  EXPECT_EQ(close->status, RAINBOW_DESTROY);
  EXPECT_EQ(hero->y, ground);
}
