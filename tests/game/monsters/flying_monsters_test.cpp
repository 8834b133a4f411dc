// The flyers and carriers playing in small levels with a hero: one line a type, the flyers' rainbow rules, the
// parrot's barrel and the angel's milk from being made to exploding, and shots of them flying and dying.
#include "base/qv/game/monsters/flying_monsters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/level/game_main.h"
#include "game/monsters/drawn_frames.h"
#include "game/monsters/watched_play.h"

namespace {

using Flyers = WatchedPlay;

// Calm for the whole test, with its home column far left so that a homing turn keeps it flying left.
void CalmHomeLeft(Monster* m) {
  // The timer is set to 1000, far beyond the few seconds any run here lasts, so the calm does not
  // come up for renewal in mid-test.
  m->aggressive = false;
  m->aggression_timer = 1000;
  m->start_x = 0;
}

}  // namespace

// A row reads: type, world, block, extra tiles, frames to run, a hook that adjusts the monster
// before they run, and the check made after them. A frame is a step of 0.02 s, so 50 frames are
// one second. Tiles are 32 pixels, so a monster at tile 12 starts at x 384.
TEST_F(Flyers, EveryFlyingTypePlaysByItsRulesAndARainbowKillsIt) {
  // A 40 x 14 level; the hero stands at tile 20 (640, 384): the monsters near tile 12 are in view (so collided
  // and drawn) but out of its reach.

  const TypeLine lines[] = {
      {"monster_flight",
       "insect",
       Block("monster_flight", 12, 6, "dir=left\nspeed=3\n"),
       {},
       50,
       CalmHomeLeft,
       [](Monster* m, const Seen&) {
         auto* f = static_cast<MonsterFlight*>(m);
         EXPECT_EQ(m->sheet_name, "bee");
         // At 100 pixels a second a step is 2 pixels, so the tolerance allows for one step more or
         // less: 384 - 100 = 284 after 50 frames, although the block asks for speed=3.
         EXPECT_NEAR(m->x, 384 - 100, 2) << "100 pixels a second whatever its speed";
         EXPECT_NEAR(m->y, 192 + 100, 2) << "and as fast downwards";
         // v_dir 4 is down and 3 is up, as y grows downwards; dir 1 is left and 2 is right.
         EXPECT_EQ(f->v_dir, 4);
         EXPECT_EQ(m->status, MONSTER_WALK);
       }},
      {"bee",
       "insect",
       Block("bee", 12, 6, "dir=left\n"),
       {},
       50,
       CalmHomeLeft,
       [](Monster* m, const Seen&) {
         EXPECT_NEAR(m->x, 384 - 100, 2);
         // A handle of 0 stands for no sound, so this shows that the bee was given one.
         EXPECT_NE(m->idle_sound.handle, 0u);
       }},
      {"monster_bird",
       "insect",
       Block("monster_bird", 13, 6, "dir=left\n"),
       {{9, 6, '{'}, {9, 7, '{'}, {9, 8, '{'}},
       50,
       CalmHomeLeft,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(m->dir, 2) << "turned at the wall";
         // Flying on at 100 pixels a second it would have ended at 416 - 100 = 316; a place beyond
         // 340 shows that it really came back. The wall is three tiles tall because the bird also
         // moves downwards on its way to it.
         EXPECT_GT(m->x, 340);
       }},
      {"bird",
       "insect",
       Block("bird", 12, 3, "dir=left\nv_dir=up\n"),
       {},
       40,
       CalmHomeLeft,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(static_cast<MonsterFlight*>(m)->v_dir, 4) << "flying up until the top turned it";
         // It starts at y 96 and climbs 2 pixels a step, so it passes 32 after some 32 of the 40
         // steps and comes down for the rest, ending in the forties. Without the turn it would be
         // at 16.
         EXPECT_GT(m->y, 28) << "at y < 32";
         EXPECT_LT(m->y, 50) << "and down from there";
       }},
      {"bee",
       "insect",
       Block("bee", 12, 4, "dir=left\n"),
       {},
       10,
       [](Monster* m) {
         CalmHomeLeft(m);
         // Ten steps add 0.2 s, which takes the timer from 14.9 past the 15 s limit about halfway
         // through the run.
         static_cast<MonsterFlight*>(m)->v_timer = 14.9f;
       },
       [](Monster* m, const Seen&) {
         EXPECT_EQ(static_cast<MonsterFlight*>(m)->v_dir, 3) << "15 s of flying down, then up";
         // Exact zero, some steps after the turn, means that the timer is cleared at the turn and
         // does not count while the bee climbs.
         EXPECT_EQ(static_cast<MonsterFlight*>(m)->v_timer, 0);
       }},
      {"gull",
       "piratic",
       Block("gull", 12, 6, "dir=left\n"),
       {},
       40,
       [](Monster* m) {
         m->aggressive = true;
         m->aggression_timer = 1000;
       },
       [](Monster* m, const Seen&) {
         // The block makes it face left and the hero is to the right, at x 640, so both dir 2 and
         // an x above 384 show the chase at work.
         EXPECT_EQ(m->dir, 2) << "heads for the hero";
         EXPECT_EQ(static_cast<MonsterFlight*>(m)->v_dir, 4) << "who is below";
         EXPECT_GT(m->x, 384);
         EXPECT_EQ(m->sheet_name, "gull");
       }},
      {"monster_bug",
       "insect",
       Block("monster_bug", 12, 6, "dir=left\n"),
       {},
       120,
       [](Monster* m) { static_cast<MonsterBug*>(m)->mode_timer = 0.05f; },
       [](Monster* m, const Seen&) {
         auto* bug = static_cast<MonsterBug*>(m);
         EXPECT_FALSE(bug->flying) << "dropped to the ground";
         EXPECT_EQ(m->status, MONSTER_WALK);
         EXPECT_EQ(m->y, kGround);
         // The hook left 0.05 s of flight, so about 2.35 of the 2.4 s played may be spent walking.
         // Of the shortest walk, 5 s, at least 2.65 s then remain. A value this high also shows
         // that the timer was set anew when the flight ended.
         EXPECT_GE(bug->mode_timer, 2.0f) << "walking for 5 to 14 s";
         EXPECT_EQ(m->sprite->GetFrameHeight() * 6, 384u) << "a 4 x 6 sheet";
       }},
      {"bug",
       "insect",
       Block("bug", 12, 6, "dir=left\n"),
       {},
       50,
       nullptr,
       [](Monster* m, const Seen&) {
         auto* bug = static_cast<MonsterBug*>(m);
         EXPECT_TRUE(bug->flying);
         EXPECT_TRUE(m->aggressive) << "a bug starts aggressive and stays so while it flies";
         // After a whole second of play the timer still reads exactly 2, so it is held there
         // during flight and does not run down.
         EXPECT_EQ(m->aggression_timer, 2);
         EXPECT_EQ(m->dir, 2) << "heading for the hero";
       }},
      {"bomber_scull",
       "egypt",
       Block("bomber_scull", 12, 6, "dir=left\n"),
       {},
       50,
       [](Monster* m) { static_cast<MonsterBomber*>(m)->bomb_moment = RandomMoment(0.3f, 0); },
       [&](Monster*, const Seen& seen) {
         // One second holds three whole periods of 0.3 s, so asking for two leaves room for one.
         // SeenCount covers bombs that have already gone, while Find needs one that is still in
         // play.
         EXPECT_GE(SeenCount(seen, "scull_bomb"), 2u) << "one bomb in every period";
         MonsterScullBomb* bomb = Find<MonsterScullBomb>("scull_bomb");
         // A failed ASSERT returns from this lambda only, not from the test.
         ASSERT_NE(bomb, nullptr);
         EXPECT_EQ(bomb->bomb_prefix, "scull");
       }},
      {"bomber_met",
       "egypt",
       Block("bomber_met", 12, 6, "dir=left\n"),
       {},
       50,
       [](Monster* m) { static_cast<MonsterBomber*>(m)->bomb_moment = RandomMoment(0.3f, 0); },
       [&](Monster* m, const Seen& seen) {
         EXPECT_EQ(m->sheet_name, "metal");
         EXPECT_GE(SeenCount(seen, "scull_bomb"), 2u);
         MonsterScullBomb* bomb = Find<MonsterScullBomb>("scull_bomb");
         ASSERT_NE(bomb, nullptr);
         // Both bombers drop objects named scull_bomb; the prefix is what tells their bombs apart.
         EXPECT_EQ(bomb->bomb_prefix, "metal");
         EXPECT_GE(util.sounds.CountOf(static_cast<MonsterBomber*>(m)->bomb_sound.handle), 2);
       }},
      {"parrot",
       "piratic",
       Block("parrot", 12, 5, "dir=left\n"),
       {},
       50,
       CalmHomeLeft,
       [&](Monster* m, const Seen& seen) {
         auto* parrot = static_cast<MonsterParrot*>(m);
         EXPECT_EQ(SeenCount(seen, "barrel"), 1u);
         MonsterBarrel* barrel = parrot->Cargo();
         ASSERT_NE(barrel, nullptr);
         EXPECT_EQ(barrel->status, MONSTER_CARRIED);
         // Exact equality holds only if the cargo is placed from the carrier's position after the
         // carrier has moved in the same step. A cargo placed before that would trail by a step's
         // travel.
         EXPECT_EQ(barrel->x, m->x + 4) << "hanging below, a little behind";
         EXPECT_EQ(barrel->y, m->y + 60);
         EXPECT_LE(std::fabs(m->y - 160), 4.0f) << "at its height, waving by 4 pixels";
         // Unlike the plain flyers above, a carrier's pace follows its speed, and so does its
         // animation.
         EXPECT_NEAR(m->x, 384 - 100 * m->speed, 3);
         EXPECT_EQ(m->anim_speed, 10 * m->speed);
       }},
      {"angel",
       "caramel",
       Block("angel", 12, 5, "dir=right\n"),
       {},
       20,
       [](Monster* m) {
         CalmHomeLeft(m);
         // This has to come after CalmHomeLeft, which sets the home column to 0. 2000 lies beyond
         // the right edge of the level, at 40 x 32 = 1280, so the angel keeps flying right.
         m->start_x = 2000;
       },
       [&](Monster* m, const Seen&) {
         MonsterBarrel* milk = static_cast<MonsterParrot*>(m)->Cargo();
         ASSERT_NE(milk, nullptr);
         EXPECT_EQ(milk->name, "angel_milk");
         // Milk is a MonsterBarrel too, carried through the same Cargo() as a parrot's; its name
         // and subtype set it apart, 41 here against 9 for a barrel.
         EXPECT_EQ(milk->go_subtype, 41u);
         EXPECT_EQ(milk->x, m->x + 22);
         EXPECT_EQ(milk->y, m->y + 42);
       }},
      {"barrel",
       "piratic",
       Block("barrel", 12, 8),
       {},
       200,
       nullptr,
       [&](Monster* m, const Seen& seen) {
         EXPECT_EQ(Count("barrel"), 0) << "fell, exploded and was removed";
         EXPECT_EQ(SeenCount(seen, "barrel"), 1u);
         // This barrel was placed by the level. One dropped by a parrot does have a blast sound,
         // which the barrel test below counts.
         EXPECT_EQ(static_cast<MonsterBarrel*>(m)->blast_sound.handle, 0u) << "silently";
       }},
      {"angel_milk",
       "caramel",
       Block("angel_milk", 12, 8),
       {},
       200,
       nullptr,
       [&](Monster*, const Seen& seen) {
         EXPECT_EQ(Count("angel_milk"), 0);
         EXPECT_EQ(SeenCount(seen, "angel_milk_drops"), 4u) << "splashed into four drops";
       }},
  };
  for (const TypeLine& line : lines) {
    SCOPED_TRACE(line.type);
    Monster* monster = PlayLine(line, 20);
    ASSERT_NE(monster, nullptr);
    // Death by a rainbow for those still flying.
    if (Count(monster->name.CStr()) == 0) continue;
    // Read before the rainbow is made, since the check below is on the increase and not on the
    // total.
    uint32_t kills = TheHero()->params->kills;
    monster->immunity_timer = -1;
    // The offset of 20 pixels matters: a growing rainbow only stuns a flyer that is close to its
    // centre, as the 6 pixel case of the next test shows, and kills one farther out.
    GrowingRainbowAt(monster, 20);
    EXPECT_EQ(monster->status, MONSTER_KILLED);
    EXPECT_GE(TheHero()->params->kills, kills + 1) << "a kill credited (its bombs or cargo may count too)";
    Frames(80);
    EXPECT_EQ(Count(line.type), 0) << "gone at the end of its death";
  }
}

TEST_F(Flyers, RainbowsStunHoldTurnAndSendDownAFlyerButAFallingOneNeverHarmsIt) {
  struct Case {
    const char* what;
    // Takes the radii of the rainbow (R) and the bee (r), so that a case can ask for a bare touch.
    // With R 50 and r 15, say, -(R + r - 1) puts the centre 64 pixels to the left, one pixel
    // inside the touching distance of 65.
    std::function<std::pair<float, float>(float R, float r)> at;  // the rainbow's centre from the bee's
    RainbowState phase;
    // Set to the opposite of the expected v_dir where one is checked, so that a bee which ignored
    // the rainbow would fail.
    int v_dir_before;
    int status;
    int dir, v_dir;  // 0: not checked
    // False means not checked, as with the zeros above; it does not claim that the bee is free of
    // the effect.
    bool stunned, held;
  };
  const Case cases[] = {
      {"growing, 6 px from the centre", [](float, float) { return std::make_pair(6.0f, 0.0f); }, RAINBOW_CREATION, 3,
       MONSTER_WALK, 0, 0, true, false},
      {"growing, 30 px away", [](float, float) { return std::make_pair(30.0f, 0.0f); }, RAINBOW_CREATION, 3,
       MONSTER_KILLED, 0, 0, false, false},
      {"falling through it", [](float, float) { return std::make_pair(30.0f, 0.0f); }, RAINBOW_DESTROY, 3, MONSTER_WALK,
       0, 0, false, false},
      {"standing around it", [](float, float) { return std::make_pair(30.0f, 10.0f); }, RAINBOW_RUN, 3, MONSTER_WALK, 0,
       0, true, true},
      {"standing, touched on its left", [](float R, float r) { return std::make_pair(-(R + r - 1), 0.0f); },
       RAINBOW_RUN, 3, MONSTER_WALK, 2, 4, false, false},
      {"standing, touched from above", [](float R, float r) { return std::make_pair(0.0f, R + r - 1); }, RAINBOW_RUN, 4,
       MONSTER_WALK, 0, 3, false, false},
      {"growing, above it", [](float, float r) { return std::make_pair(0.0f, -(r + 20)); }, RAINBOW_CREATION, 3,
       MONSTER_WALK, 0, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play("insect", OpenMap(40, 14), Block("bee", 12, 6, "dir=left\n"), 20, 12);
    auto* bee = Find<MonsterFlight>("bee");
    ASSERT_NE(bee, nullptr);
    Frame(kStep);
    // Made aggressive first, so that finding it calm after the step can be put down to the
    // rainbow.
    bee->aggressive = true;
    bee->aggression_timer = 1000;
    bee->chase_distance = 10000;  // no chasing: only the rainbow turns it
    bee->v_dir = c.v_dir_before;
    // Every rainbow of the hero's has the same radius; a rainbow is placed where it is made.
    Rainbow* probe = RainbowAt(0, 0, c.phase, 0.3f);
    auto [dx, dy] = c.at(probe->r, bee->r);
    // The probe only lends its radius, which has been read by now; it goes before the step that is
    // judged.
    QueueRemoval(probe);
    float rx = bee->x + dx, ry = bee->y + dy;
    Rainbow* rainbow = RainbowAt(rx, ry, c.phase, c.phase == RAINBOW_CREATION ? 0.3f : 1.0f);
    // A single step: the bee moves about 2 pixels each way, so the offsets chosen above still
    // describe how the two meet.
    Frame(kStep);
    EXPECT_EQ(bee->status, c.status);
    if (c.stunned) { EXPECT_GT(bee->stun_timer, 0); }
    if (c.held) {
      // The bee was 30 pixels across and 10 down from the centre before the step, so equality
      // shows that it is put on the centre at once and not drawn in gradually.
      EXPECT_EQ(bee->x, rx);
      EXPECT_EQ(bee->y, ry);
    }
    if (c.dir) { EXPECT_EQ(bee->dir, c.dir); }
    if (c.v_dir) {
      EXPECT_EQ(bee->v_dir, c.v_dir);
      EXPECT_FALSE(bee->aggressive) << "and calms it";
    }
    QueueRemoval(rainbow);
  }
}

TEST_F(Flyers, AParrotsBarrelIsCarriedDroppedOverTheHeroAndExplodesOnLanding) {
  // The hero stands at tile 20; the parrot flies above it and lets go at once.
  Play("piratic", OpenMap(40, 14), Block("parrot", 20, 5, "dir=left\n"), 20, 12);
  auto* parrot = Find<MonsterParrot>("parrot");
  ASSERT_NE(parrot, nullptr);
  CalmHomeLeft(parrot);
  Frame(kStep);
  MonsterBarrel* barrel = parrot->Cargo();
  ASSERT_NE(barrel, nullptr) << "the first barrel comes in the first step";
  EXPECT_EQ(barrel->status, MONSTER_CARRIED);
  EXPECT_EQ(barrel->carrier_id, parrot->go_id);
  EXPECT_EQ(barrel->go_subtype, 9u);
  EXPECT_EQ(barrel->sprite->GetFrameHeight(), barrel->sprite->GetFrameWidth()) << "cut 4 x 1";
  // Kept as an id, since the barrel will be gone by the time the next one is compared with it.
  uint32_t firstId = barrel->go_id;
  // Set only after the first step, so that the barrel is seen carried before it is let go. A
  // period of 0.05 s comes round within about three steps.
  parrot->drop_moment = RandomMoment(0.05f, 0);
  bool heroHit = false, exploded = false;
  float releasedAt = -1, landedY = 0;
  int frames = 0;
  for (; frames < 300 && Count("barrel") > 0 && FindObjectById(firstId)->vital_status != VITAL_DEAD; ++frames) {
    Frame(kStep);
    // Caught in the first step in which the barrel is seen falling, so the wait of 3 s has run for
    // a step at most; hence the tolerance of 0.03 on the timer below.
    if (releasedAt < 0 && barrel->status == MONSTER_FALL) {
      releasedAt = GameClock;
      EXPECT_EQ(barrel->carrier_id, 0u) << "a drop is a full release";
      // The link is held at both ends, carrier_id in the cargo and cargo_id in the carrier, and a
      // drop has to clear both.
      EXPECT_EQ(parrot->cargo_id, 0u);
      EXPECT_NEAR(parrot->reload_timer, 3, 0.03);
    }
    // Remembered from step to step, because the hit comes while the barrel is still falling and
    // the check is made after the loop.
    heroHit = heroHit || TheHero()->IsDying();
    if (!exploded && barrel->status == MONSTER_KILLED) {
      exploded = true;
      // Taken at the first step of the explosion, while the barrel is still there to be read.
      landedY = barrel->y;
      EXPECT_EQ(util.sounds.CountOf(barrel->blast_sound.handle), 1) << "heard as it lands";
    }
  }
  EXPECT_GT(releasedAt, 0);
  EXPECT_TRUE(heroHit) << "a falling barrel hurts the hero below";
  EXPECT_TRUE(exploded);
  EXPECT_EQ(landedY, kGround) << "it exploded on the floor";
  // The next barrel 3 s after the drop.
  while (parrot->Cargo() == nullptr && GameClock < releasedAt + 4) Frame(kStep);
  ASSERT_NE(parrot->Cargo(), nullptr);
  EXPECT_NE(parrot->cargo_id, firstId);
  EXPECT_NEAR(GameClock - releasedAt, 3, 0.05);
}

TEST_F(Flyers, ACargoEndedWhileCarriedLeavesItsCarrierFlyingOnWithNothingUntilTheNext) {
  struct Case {
    const char* carrier;
    const char* world;
    const char* cargo;
    bool byRainbow;  // else it falls out, as all monsters do at the goal
  };
  const Case cases[] = {
      {"parrot", "piratic", "barrel", true},
      {"parrot", "piratic", "barrel", false},
      {"angel", "caramel", "angel_milk", true},
      {"angel", "caramel", "angel_milk", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.carrier) + (c.byRainbow ? " rainbow" : " fall-out"));
    Play(c.world, OpenMap(40, 14), Block(c.carrier, 12, 4, "dir=right\n"), 20, 12);
    auto* carrier = Find<MonsterParrot>(c.carrier);
    ASSERT_NE(carrier, nullptr);
    CalmHomeLeft(carrier);
    carrier->start_x = 2000;
    carrier->drop_moment = RandomMoment(1000, 1000);  // never lets go here
    Frame(kStep);
    MonsterBarrel* cargo = carrier->Cargo();
    ASSERT_NE(cargo, nullptr);
    uint32_t cargoId = cargo->go_id;
    Seen seen;
    if (c.byRainbow) {
      carrier->immunity_timer = 100;  // only the cargo is hit
      GrowingRainbowAt(cargo, 20);
      EXPECT_EQ(cargo->status, MONSTER_KILLED) << "explodes in the air";
      // An exploding cargo keeps its carrier's slot, so no second one is made until it has ended.
      EXPECT_EQ(carrier->Cargo(), cargo) << "still its carrier's while it explodes";
    } else {
      ASSERT_TRUE(cargo->MakeFall());
    }
    // Until it has ended, and then its memory is given back.
    for (int i = 0; i < 200 && FindObjectById(cargoId) && FindObjectById(cargoId)->vital_status != VITAL_DEAD; ++i)
      Watch(1, &seen);
    // The wait for the next cargo is measured from the end of the explosion, not from the hit.
    float endedAt = GameClock;
    FlushKillList();
    // The carrier is asked for its cargo again after this point. It refers to it by id, so a
    // deleted cargo has to read as none.
    ASSERT_EQ(FindObjectById(cargoId), nullptr) << "deleted";
    float x = carrier->x;
    Watch(10, &seen);
    EXPECT_NE(carrier->x, x) << "flies on";
    if (c.byRainbow) {
      EXPECT_EQ(carrier->Cargo(), nullptr) << "with nothing, for 3 s";
      while (carrier->Cargo() == nullptr && GameClock < endedAt + 4) Watch(1, &seen);
      EXPECT_NEAR(GameClock - endedAt, 3, 0.05);
    } else {
      // A cargo that fell out leaves no wait: the carrier finds it gone and makes the next one.
      EXPECT_NE(carrier->Cargo(), nullptr);
    }
    ASSERT_NE(carrier->Cargo(), nullptr);
    EXPECT_NE(carrier->cargo_id, cargoId);
    EXPECT_EQ(carrier->Cargo()->name, c.cargo);
    // The tally runs from the hit to the arrival of the next cargo, which is still being carried
    // and so adds no drops of its own.
    EXPECT_EQ(SeenCount(seen, "angel_milk_drops"), std::string(c.cargo) == "angel_milk" ? 4u : 0u)
        << "a milk carton splashes into four drops whichever way it ends";
  }
}

namespace {

// The pictures each flyer shows.
const FacingFrames kPlainFlight = {Cycle("fly", DrawKind::kPlain, {3, 2, 1, 0, 1, 2}),
                                   Cycle("fly", DrawKind::kPlain, {8, 9, 10, 11, 10, 9}),
                                   Cycle("fly", DrawKind::kGray, {4, 5, 6, 7})};
// Bombers use the same pictures for both facings and run 0 to 3 and start again. The plain flyers
// swing instead, 3 down to 0 and back, which makes a cycle of six entries from four frames.
const FacingFrames kBomberFlight = {Cycle("fly", DrawKind::kPlain, {0, 1, 2, 3}),
                                    Cycle("fly", DrawKind::kPlain, {0, 1, 2, 3}),
                                    Cycle("fly", DrawKind::kGray, {4, 5, 6, 7})};
// The same frame numbers as the plain flyers, but drawn through the alpha map in flight; the death
// arc is grey for both.
const FacingFrames kCarrierFlight = {Cycle("fly", DrawKind::kAlphaMap, {3, 2, 1, 0, 1, 2}),
                                     Cycle("fly", DrawKind::kAlphaMap, {8, 9, 10, 11, 10, 9}),
                                     Cycle("fly", DrawKind::kGray, {4, 5, 6, 7})};
// Looked up by the monster's name, not by the type in its block. A cargo has no entry, so it
// appears in the shots but its frames are not checked.
const FramesByName kFlights = {
    {"monster_flight", kPlainFlight},
    {"bee", kPlainFlight},
    {"monster_bird", kPlainFlight},
    {"gull", kPlainFlight},
    {"monster_bug",
     {Cycle("fly", DrawKind::kPlain, {7, 6, 5, 4, 5, 6}), Cycle("fly", DrawKind::kPlain, {16, 17, 18, 19, 18, 17}),
      Cycle("fly", DrawKind::kGray, {8, 9, 10, 11})}},
    {"bomber_scull", kBomberFlight},
    {"bomber_met", kBomberFlight},
    {"parrot", kCarrierFlight},
    {"angel", kCarrierFlight},
};

}  // namespace

TEST_F(Flyers, ShotsOfEachWorldsFlyersFlyingAndDying) {
  struct World {
    const char* name;
    std::vector<const char*> types;
  };
  const World worlds[] = {
      {"insect", {"monster_flight", "bee", "bird", "bug"}},
      {"piratic", {"gull", "parrot", "barrel"}},
      {"egypt", {"bomber_scull", "bomber_met"}},
      {"caramel", {"angel", "angel_milk"}},
  };
  std::set<std::string> checked;
  for (const World& world : worlds) {
    SCOPED_TRACE(world.name);
    std::string blocks;
    float tile = 3;
    for (const char* type : world.types) {
      // Puts the types 3.5 tiles apart at varying heights: tiles 3, 6.5, 10 and 13.5 give rows 7,
      // 6, 6 and 5.
      blocks += Block(type, tile, 4 + static_cast<float>(static_cast<int>(tile) % 4), "dir=right\n");
      tile += 3.5f;
    }
    Play(world.name, OpenMap(20, 14), blocks, 18, 12);
    // The wrapped sheets keep pointers into this map. Adding to a std::map does not move its
    // entries, so those pointers stay good as more monsters are noted; a container that moves its
    // elements would break them.
    std::map<Monster*, DrawLog> logs;
    for (GameObject* object : ObjectList)
      if (Monster* monster = dynamic_cast<Monster*>(object)) {
        CalmHomeLeft(monster);
        Note(monster->sprite, "fly", &logs[monster]);
      }
    Frames(15);
    Shot(std::string("flyers_flying_") + world.name + ".bmp");
    for (auto& [monster, log] : logs) {
      auto found = kFlights.find(monster->name.CStr());
      if (found == kFlights.end()) continue;
      SCOPED_TRACE(monster->name.CStr());
      checked.insert(found->first);
      // WalkShown puts back the status, the aggression and the clock but leaves dir as it set it,
      // so the facing is saved here and restored below.
      const int dir = monster->dir;
      // Three seconds have to show at least one picture more than the cycle holds, seven for a
      // cycle of six, or GoesRound calls it too few.
      EXPECT_TRUE(GoesRound(WalkShown(monster, 1, 3, &log), found->second.left)) << "facing left";
      EXPECT_TRUE(GoesRound(WalkShown(monster, 2, 3, &log), found->second.right)) << "facing right";
      if (auto* bug = dynamic_cast<MonsterBug*>(monster)) {
        // On the ground between flights it walks on rows of its own.
        bug->flying = false;
        EXPECT_TRUE(GoesRound(WalkShown(bug, 1, 3, &log), Cycle("fly", DrawKind::kPlain, {0, 1, 2, 3})));
        EXPECT_TRUE(GoesRound(WalkShown(bug, 2, 3, &log), Cycle("fly", DrawKind::kPlain, {15, 14, 13, 12})));
        bug->flying = true;
      }
      monster->dir = dir;
    }
    // Each one hit: the grey death arcs, the cargo's explosions in the air.
    for (auto& entry : logs) entry.second.clear();
    KillEvery();
    Frames(10);
    Shot(std::string("flyers_dying_") + world.name + ".bmp");
    ExpectOnlyDyingFrames(logs, kFlights);
  }
  // Monsters without an entry are skipped silently above, so a misspelt or renamed key would go
  // unnoticed without this.
  for (const auto& entry : kFlights) EXPECT_TRUE(checked.count(entry.first)) << entry.first << " was not drawn";
}
