// The bonus generators in the running game: the goal's chest dropping, opening its lid in stages and spilling its
// items one by one by the level's value, and the power-up cycle paid for every third kill.
#include "base/qv/game/bonuses/bonus_generators.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/qv/game/effects/star.h"
#include "base/qv/game/level/game_main.h"
#include "game/bonuses/bonus_fixture.h"

namespace {

// When something first happened, in seconds after the chest's landing. A timer restarts in the step after it ran
// out, so at 0.02 s steps each of its periods lasts one or two steps longer than its time.
struct Moment {
  const char* what;
  float from, to;
  float seen = -1;
};

}  // namespace

TEST_F(BonusPlay, TheChestDropsLandsOpensInStagesAndSpillsSixteenItemsOfItsLevel) {
  PlayLevel();
  auto* chest = dynamic_cast<BonusCasketGen*>(game->bonus_controlling.casket_gen);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->status, CASKET_HIDDEN);
  EXPECT_EQ(chest->amount, 16);
  Frames(10);
  EXPECT_TRUE(chest->children.Empty()) << "hidden: nothing until the goal";

  ASSERT_TRUE(game->bonus_controlling.SpawnCasket(400, 200, 0));
  EXPECT_EQ(chest->status, CASKET_DROPPING);
  float dropStart = game->now;
  float y0 = chest->y;
  std::vector<Moment> moments = {{"lands and opens (lid 1)", 0, 0}, {"lid 2", 0.44f, 0.48f},
                                 {"lid 3", 0.88f, 0.96f},           {"first item", 0.2f, 0.24f},
                                 {"second item", 0.4f, 0.48f},      {"sixteenth item", 3.2f, 3.84f}};
  float landed = -1;
  int maxLid = 0;
  for (int i = 0; i < 400; ++i) {
    Frame(kStep);
    if (chest->status == CASKET_DROPPING) { EXPECT_EQ(chest->lid_frame, 0); }
    if (landed < 0 && chest->status == CASKET_OPEN) {
      landed = game->now;
      // 100 pixels a second on the way down.
      EXPECT_NEAR((chest->y - y0) / (landed - dropStart), 100, 3);
    }
    if (landed < 0) continue;
    float since = game->now - landed;
    auto mark = [&](size_t k, bool happened) {
      if (happened && moments[k].seen < 0) moments[k].seen = since;
    };
    mark(0, chest->lid_frame >= 1);
    mark(1, chest->lid_frame >= 2);
    mark(2, chest->lid_frame >= 3);
    mark(3, chest->spawned >= 1);
    mark(4, chest->spawned >= 2);
    mark(5, chest->spawned >= 16);
    maxLid = chest->lid_frame > maxLid ? chest->lid_frame : maxLid;
    if (i == 200) Shot("chest_open_spilling.bmp");
  }
  ASSERT_GE(landed, 0);
  for (const Moment& moment : moments) {
    EXPECT_GE(moment.seen, moment.from - 0.001f) << moment.what;
    EXPECT_LE(moment.seen, moment.to + 0.001f) << moment.what;
  }
  EXPECT_EQ(chest->spawned, 16) << "then it stays open and idle";
  EXPECT_EQ(maxLid, 3) << "the lid never goes past its last stage";
  EXPECT_EQ(chest->status, CASKET_OPEN);

  // Level 0 gives the six cheapest items; the first, third ... were written going left, the others right.
  std::set<std::string> cheapest(CasketItemTable, CasketItemTable + 6);
  ASSERT_EQ(chest->children.Size(), 16u);
  int i = 0;
  for (GameObject* child : chest->children) {
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(cheapest.count("casket_" + std::string(child->name.CStr())), 1u) << child->name.CStr();
    EXPECT_EQ(child->dir, i % 2 == 0 ? 1 : 2) << i;
    ++i;
  }
}

TEST_F(BonusPlay, TheChestsLevelPicksItsItemsAndItsAmountItsCount) {
  PlayLevel();
  struct Case {
    const char* what;
    const char* amount;  // the block's "amount", null for none
    int level;
    int first, last;  // table rows its items come from
    int spilled;
  };
  const Case cases[] = {
      {"level 26: the dearest six", nullptr, 26, 26, 31, 16},
      {"beyond 26 stays at 26", nullptr, 40, 26, 31, 16},
      {"a saved negative level stays inside the table", nullptr, -5, 0, 5, 16},
      {"amount 0 opens and spills nothing", "0", 3, 3, 8, 0},
      {"amount 3", "3", 10, 10, 15, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string keys = std::string("x=10\ny=2\n") + (c.amount ? std::string("amount=") + c.amount + "\n" : "");
    PropertyBlock block(MiniString(("{\nbf_casket\n" + keys + "}").c_str()));
    auto* chest = dynamic_cast<BonusCasketGen*>(CreateObject("bf_casket", block));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->go_type, GO_GENERATOR);
    EXPECT_EQ(chest->go_subtype, 44u);
    // Over the floor it already touches: open in its first step.
    chest->Activate(300, 390, c.level);
    Frame(kStep);
    EXPECT_EQ(chest->status, CASKET_OPEN);
    Frames(200);
    EXPECT_EQ(chest->spawned, c.spilled);
    std::set<std::string> allowed(CasketItemTable + c.first, CasketItemTable + c.last + 1);
    for (GameObject* child : chest->children)
      if (child) { EXPECT_EQ(allowed.count("casket_" + std::string(child->name.CStr())), 1u) << child->name.CStr(); }
    QueueRemoval(chest);
    for (GameObject* object : ObjectList)
      if (object && object->go_type == GO_BONUS) QueueRemoval(object);
    Frame(kStep);
  }
}

TEST_F(BonusPlay, EveryThirdKillPaysTheNextPowerUpOfTheCycleAtTheKillsPlace) {
  PlayLevel();
  BonusStandardPowerupsGen* gen = game->bonus_controlling.powerups_gen;
  ASSERT_NE(gen, nullptr);
  const char* expected[] = {"bonus_hero_accel", "bonus_add_rainbow", "bonus_fast_rainbows", "bonus_add_rainbow",
                            "bonus_add_star_0", "bonus_add_star_1",  "bonus_hero_accel"};
  int kills = 0;
  for (const char* name : expected) {
    SCOPED_TRACE(name);
    uint32_t before = gen->children.Size();
    for (int k = 0; k < 3; ++k) game->SpawnKillBonus(++kills, 640, 160);
    ASSERT_EQ(gen->children.Size(), before + 1) << "one power-up per three kills";
    GameObject* made = gen->children[gen->children.Size() - 1];
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name.CStr(), name);
    if (Bonus* bonus = dynamic_cast<Bonus*>(made)) {
      EXPECT_FALSE(bonus->falling);
      if (bonus->picture) { EXPECT_EQ(bonus->x - FrameWidthOf(bonus->picture) / 2, 640); }
    }
  }
  // The star makers turn into a red and a yellow star in their first step.
  Frame(kStep);
  int red = 0, yellow = 0;
  for (GameObject* object : ObjectList)
    if (Star* star = dynamic_cast<Star*>(object)) {
      red += star->first_frame == 0;
      yellow += star->first_frame == 4;
    }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(yellow, 1);
}
