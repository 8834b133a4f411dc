// Stars in the running game: taken by the hero or swept up by a rainbow, counted by colour, bursting into their
// ring of fires; the fires' flight, their knock-out of the first monster met, their end at the range or the
// level's edge, and their frames.
#include "base/qv/game/effects/star.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "base/common/property_block.h"
#include "base/qv/game/level/game_main.h"
#include "game/bonuses/bonus_fixture.h"

namespace {

constexpr float kFloorY = 384;
constexpr float kPi = 3.14159265358979f;

// The live fires, by id.
std::map<uint32_t, StarFire*> Fires() {
  std::map<uint32_t, StarFire*> fires;
  for (GameObject* object : ObjectList)
    if (object && object->vital_status != VITAL_DEAD && object->go_type == GO_STAR_FIRE)
      fires[object->go_id] = static_cast<StarFire*>(object);
  return fires;
}

}  // namespace

TEST_F(BonusPlay, AStarTakenIsCountedByItsColourAndBurstsIntoFourToSixteenFires) {
  PlayLevel();
  Hero* hero = TheHero();
  HeroParams* params = hero->params;
  struct Case {
    const char* what;
    const char* type;
    bool byOwnerlessRainbow;
    int fires;
    int redCount, yellowCount;  // added to the hero's counters
    const char* note;           // the note afterwards, null: left as it was
  };
  const Case cases[] = {
      {"red star", "star0", false, 4, 1, 0, "red star 1(10)\n4 stars blast"},
      {"yellow star", "star1", false, 8, 0, 1, "yellow star 1(10)\n8 stars blast"},
      {"a star of type 2", "star2", false, 12, 0, 0, nullptr},
      {"a star of type 3 counts for nothing", "star3", false, 16, 0, 0, nullptr},
      {"a red star swept up by a rainbow whose hero is gone: bursts and pays, counts nothing", "star0", true, 4, 0, 0,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearBonusNote();
    int red = params->count_red_stars, yellow = params->count_yellow_stars;
    int score = game->score;
    util.sounds.played.clear();
    GameObject* star = MakeAt(c.type, c.byOwnerlessRainbow ? 400 : hero->x, c.byOwnerlessRainbow ? 300 : kFloorY);
    ASSERT_NE(dynamic_cast<Star*>(star), nullptr);
    float atX = star->x, atY = star->y;
    if (c.byOwnerlessRainbow) {
      Frame(kStep);
      GrownRainbowAt(star->x, star->y + 20, RAINBOW_CREATION)->owner_id = 0;
    }
    std::map<uint32_t, StarFire*> before = Fires();
    Frame(kStep);
    std::set<int> angles;
    int fires = 0;
    for (const auto& [id, fire] : Fires()) {
      if (before.count(id)) continue;
      ++fires;
      EXPECT_EQ(fire->first_frame, c.fires - 4) << "the star's row";
      EXPECT_FLOAT_EQ(fire->start_x, atX);
      EXPECT_FLOAT_EQ(fire->start_y, atY);
      angles.insert(int(std::lround(fire->angle * 180 / kPi)));
    }
    EXPECT_EQ(fires, c.fires);
    // Evenly spread from 0 degrees (right) round.
    ASSERT_FALSE(angles.empty());
    EXPECT_EQ(*angles.begin(), 0);
    EXPECT_EQ(int(angles.size()), c.fires);
    if (c.fires == 4) { EXPECT_EQ(angles, (std::set<int>{0, 90, 180, 270})); }
    if (c.fires == 8) { EXPECT_TRUE(angles.count(45) && angles.count(315)); }
    EXPECT_EQ(game->score - score, 10 * c.fires);
    EXPECT_EQ(LastPopup(), "+" + std::to_string(10 * c.fires));
    EXPECT_EQ(params->count_red_stars - red, c.redCount);
    EXPECT_EQ(params->count_yellow_stars - yellow, c.yellowCount);
    EXPECT_EQ(Plays("star_fire"), 1);
    if (c.note)
      EXPECT_STREQ(GetBonusNoteText().CStr(), c.note);
    else
      EXPECT_STREQ(GetBonusNoteText().CStr(), "");
    Frames(20);
    if (std::string(c.type) == "star3") Shot("star_burst_16.bmp");
    Frames(130);
    EXPECT_TRUE(Fires().empty()) << "every fire ends at the level's edge or its range";
  }
  // A preset is of its own type whatever its block says; a plain star takes the block's.
  EXPECT_EQ(static_cast<Star*>(MakeAt("star1", 500, 100, "type=3\n"))->first_frame, 4);
  EXPECT_EQ(static_cast<Star*>(MakeAt("star", 560, 100, "type=2\n"))->first_frame, 8);
  EXPECT_EQ(static_cast<Star*>(MakeAt("star", 620, 100, "type=9\n"))->first_frame, 12);
  // The tenth red star of the count starts it again.
  params->count_red_stars = 9;
  MakeAt("star0", hero->x, kFloorY);
  Frames(2);
  EXPECT_EQ(params->count_red_stars, 0);
}

TEST_F(BonusPlay, AFireKnocksOutTheFirstMonsterItMeetsPassesImmuneOnesAndEndsAtItsRangeOrTheEdge) {
  // A wide level: the fire to the right ends at its range, 600 pixels out. A ledge over the star holds the
  // immune monster; the hero stands near, since only what is in view collides.
  Play("insect", OpenMap(60, 14, {{36, 9, '{'}, {37, 9, '{'}, {38, 9, '{'}}), "", 34.5f, 12);
  Monster* target = SpawnMonster<Monster>(0, "monster", PositionBlock("monster", 1000, kFloorY), "", true);
  Monster* immune = SpawnMonster<Monster>(0, "monster", PositionBlock("monster", 1200, 256), "", true);
  target->speed = immune->speed = 0;
  immune->immunity_timer = 100;
  Frames(5);
  ASSERT_NEAR(immune->y, 256, 1);
  PropertyBlock block;
  block.SetName("star");
  Star* star = CreateStar(block);
  star->x = 1200;
  star->y = kFloorY;
  ASSERT_TRUE(star->Hit());
  // Fire 2 flies left (angle pi) onto the walker 200 pixels away; fire 3 up through the immune one to the level's
  // top; fire 0 right to its range; fire 1 down to the level's bottom edge at 448.
  std::map<uint32_t, StarFire*> fires = Fires();
  ASSERT_EQ(fires.size(), 4u);
  std::map<int, uint32_t> byAngle;
  for (const auto& [id, fire] : fires) byAngle[int(std::lround(fire->angle * 2 / kPi))] = id;
  std::map<int, float> lastX, lastY;
  bool targetHitWhileFireLived = false;
  for (int i = 0; i < 200; ++i) {
    Frame(kStep);
    for (const auto& [quarter, id] : byAngle) {
      GameObject* fire = FindObjectById(id);
      if (!fire || fire->vital_status == VITAL_DEAD) continue;
      lastX[quarter] = fire->x;
      lastY[quarter] = fire->y;
    }
    if (target->status == MONSTER_KILLED && lastX.count(2) && lastX[2] > 1000 - 40) targetHitWhileFireLived = true;
  }
  EXPECT_EQ(target->status, MONSTER_KILLED) << "knocked out";
  EXPECT_TRUE(targetHitWhileFireLived);
  EXPECT_NEAR(lastX[2], 1000 + 32 + 8, 8) << "the left fire ended on the walker";
  EXPECT_NE(immune->status, MONSTER_KILLED);
  EXPECT_LT(lastY[3], 256 - 40) << "the up fire flew on through the immune monster";
  EXPECT_NEAR(lastY[3], 0, 6) << "and ended at the level's top";
  EXPECT_NEAR(lastX[0], 1200 + 600, 6) << "the right fire ended at its range";
  EXPECT_NEAR(lastY[1], 448, 6) << "the down fire ended at the level's bottom";
  EXPECT_TRUE(Fires().empty());
  EXPECT_EQ(TheHero()->params->kills, 0u) << "no kill is credited";
}

TEST_F(BonusPlay, AFireFlyingLeftPlaysItsFramesInReverse) {
  PlayLevel();
  StarFire* right = NewGameObject<StarFire>(300.0f, 200.0f, 0.0f, 8);
  StarFire* left = NewGameObject<StarFire>(300.0f, 250.0f, kPi, 8);
  right->phase = left->phase = 0;
  for (int i = 0; i < 8; ++i) {
    GameClock = 2 + i * 0.1f;
    ASSERT_TRUE(right->Draw());
    ASSERT_TRUE(left->Draw());
    EXPECT_EQ(left->frame, 3 - right->frame) << i;
  }
  QueueRemoval(right);
  QueueRemoval(left);
}
