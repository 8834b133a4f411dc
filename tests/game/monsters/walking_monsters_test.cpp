// Every walking and shooting type of the registry playing in a small level with a hero, one line a type; the
// fort's three hits; shots of the monsters walking and dying in each world; a save and load in mid-fight.
#include "base/qv/game/monsters/walking_monsters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "base/qv/game/level/game_main.h"
#include "base/qv/game/monsters/shooting_monsters.h"
#include "game/monsters/drawn_frames.h"
#include "game/monsters/monster_fixture.h"

namespace {

// Every object seen during the frames, by name: the ids that ever appeared.
using Seen = std::map<std::string, std::set<uint32_t>>;

// Row 13 is the floor and its top is at 13 * 32 = 416, so a centre 32 pixels above it is at 384.
// This is also 12 * 32, which is why walkers are put at row 12.
constexpr float kGround = 384;  // the centre of a 64-pixel frame standing on the floor of a 14-row map

// Missiles and splinters can come and go between two checks, so the lines below count the ids met
// on the way instead of what is left at the end.
class MonsterTypes : public MonsterPlay {
 protected:
  // Looks at the list once after each frame, so an object made and dead within one step is missed.
  // An id is counted once however many frames it lives, and the list may hold null slots. The
  // record is added to, never cleared, so the caller passes a fresh one for a new count.
  void Watch(int frames, Seen* seen) {
    for (int i = 0; i < frames; ++i) {
      Frame(kStep);
      for (GameObject* object : ObjectList)
        if (object && object->vital_status != VITAL_DEAD) (*seen)[object->name.CStr()].insert(object->go_id);
    }
  }
  // A name that never appeared has no entry and counts as 0. The lookup uses find because
  // operator[] would need a map it may change.
  size_t SeenCount(const Seen& seen, const char* name) {
    auto found = seen.find(name);
    return found == seen.end() ? 0 : found->second.size();
  }
};

}  // namespace

// Each line gets its own freshly played level, so nothing carries over from one type to the next.
// A frame is 1/50 s: a walker of 100 pixels a second moves 2 pixels a frame, and the expected
// positions are worked out from that.
TEST_F(MonsterTypes, EveryWalkingAndShootingTypePlaysByItsRules) {
  // A 40 x 14 level; the hero stands at tile 34 (1088, 384) unless the line says otherwise, so that every monster
  // near tile 12 is awake but out of its reach.
  struct Line {
    const char* type;  // the registered type under test, the first of its name in the level
    const char* world;
    std::string blocks;
    std::vector<MapCell> cells;
    int frames;
    // Runs after the level is loaded and before the first watched frame, so the loader's step is
    // already behind it.
    std::function<void(Monster*)> setup;  // may be empty
    // Gets the pointer found before the frames ran. Lines whose monster ends within their frames
    // leave it unnamed and judge by the seen ids and by Count.
    std::function<void(Monster*, const Seen&)> check;
  };
  // 0.01 s is less than one step of 0.02 s. Types that have no angry mood get the same setup to
  // show that they stay calm when the timer runs out.
  auto calmAtOnce = [](Monster* m) { m->aggression_timer = 0.01f; };  // the mood flips in the first step
  // Shared by the setup and the check of the last line, which both capture it by reference, so it
  // has to be declared before the table.
  int lifeBefore = 0;
  const Line lines[] = {
      {"monster",
       "insect",
       Block("monster", 12, 12, "dir=left\n"),
       {},
       50,
       nullptr,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(m->sheet_name, "cpillar");
         EXPECT_FLOAT_EQ(m->x, 384 - 50 * 2) << "100 pixels a second (the loader's step only decides to walk)";
       }},
      {"evil_cpillar",
       "insect",
       Block("evil_cpillar", 12, 12, "dir=left\n"),
       {},
       50,
       calmAtOnce,
       [](Monster* m, const Seen&) {
         EXPECT_TRUE(m->aggressive);
         // It starts at 384 facing left and the hero is at 1088, so only the angry mood can have
         // turned it right.
         EXPECT_EQ(m->dir, 2) << "turned to the hero";
         EXPECT_GT(m->x, 384);
       }},
      {"cpillar",
       "insect",
       Block("cpillar", 12, 12, "dir=left\n"),
       {},
       50,
       calmAtOnce,
       [](Monster* m, const Seen&) {
         EXPECT_FALSE(m->aggressive);
         EXPECT_EQ(m->dir, 1);
         EXPECT_FLOAT_EQ(m->x, 384 - 50 * 2);
       }},
      {"scarab",
       "egypt",
       Block("scarab", 13, 12, "dir=left\n"),
       {{9, 12, '{'}},
       50,
       nullptr,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(m->dir, 2) << "turned at the wall";
         // The wall tile covers 288 to 320. From 416 at 2 pixels a frame, 50 frames without a turn
         // would end at 316, so a place beyond 340 shows that it was turned back.
         EXPECT_GT(m->x, 340);
       }},
      {"amoeba",
       "egypt",
       Block("amoeba", 13, 12, "dir=left\n"),
       {{7, 13, '.'}, {8, 13, '.'}, {9, 13, '.'}},
       60,
       nullptr,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(m->dir, 2) << "a calm walker turns back at an edge";
         EXPECT_EQ(m->y, kGround);
         // The hole in the floor covers tiles 7 to 9, so its right edge is at 320. The limit
         // allows the centre one 2-pixel step past that edge.
         EXPECT_GE(m->x, 318);
       }},
      {"mouse",
       "piratic",
       Block("mouse", 12, 12, "dir=left\n"),
       {},
       50,
       nullptr,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(m->dir, 2) << "a mouse starts to the right whatever its block says";
         EXPECT_FLOAT_EQ(m->x, 384 + 50 * 2);
         EXPECT_EQ(m->anim_speed, 20);
       }},
      {"mm",
       "caramel",
       Block("mm", 12, 12, "dir=left\n"),
       {},
       50,
       calmAtOnce,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(m->dir, 2);
         EXPECT_FLOAT_EQ(m->x, 384 + 50 * 2);
         EXPECT_FALSE(m->aggressive);
         EXPECT_NE(static_cast<MonsterMm*>(m)->death_sprite, nullptr);
       }},
      {"gum",
       "caramel",
       Block("gum", 12, 12, "dir=left\nspeed=2\n"),
       {},
       50,
       calmAtOnce,
       [](Monster* m, const Seen&) {
         // The block's speed of 2 is kept and doubles the step to 4 pixels: 384 - 200 = 184.
         EXPECT_FLOAT_EQ(m->x, 384 - 50 * 4);
         EXPECT_FALSE(m->aggressive);
       }},
      {"spider",
       "insect",
       Block("spider", 20, 12, "dir=left\nspeed=5\n"),
       {},
       50,
       nullptr,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(m->speed, 2) << "a spider's speed is its own";
         // With the block's speed of 5 the step would be 10 pixels and the spider would end at
         // 140; at its own speed of 2 it ends at 440.
         EXPECT_FLOAT_EQ(m->x, 640 - 50 * 4);
       }},
      {"monster_spider",
       "insect",
       Block("monster_spider", 20, 12, "dir=left\n"),
       {},
       115,
       nullptr,
       [](Monster* m, const Seen&) {
         // 115 frames are 2.3 s, so the jump is about 0.3 s old and the spider is still in the
         // air.
         EXPECT_EQ(m->status, MONSTER_JUMP) << "2 s of walking, then a jump";
         EXPECT_LT(m->y, kGround - 30);
       }},
      {"bear",
       "caramel",
       Block("bear", 20, 12, "dir=left\n"),
       {},
       50,
       nullptr,
       [](Monster* m, const Seen&) {
         EXPECT_EQ(m->sheet_name, "bear");
         EXPECT_FLOAT_EQ(m->x, 640 - 50 * 4);
       }},
      {"fort",
       "piratic",
       Block("fort", 12, 11),
       {},
       170,
       nullptr,
       [&](Monster* m, const Seen& seen) {
         // 170 frames are 3.4 s, long enough for one full wait. Ids are counted because the first
         // dynamite may have burst by the end.
         EXPECT_GE(SeenCount(seen, "dynamite"), 1u) << "one in every 3 s";
         EXPECT_LE(SeenCount(seen, "dynamite"), 2u);
         EXPECT_EQ(m->x, 384) << "a fort stands";
       }},
      {"gun",
       "piratic",
       Block("gun", 12, 12),
       {{8, 12, '{'}, {16, 12, '{'}},
       700,
       nullptr,
       [&](Monster* m, const Seen& seen) {
         // 700 frames are 14 s: longer than the longest wait of 12 s, so one kernel is certain,
         // and shorter than three waits of 8 s.
         EXPECT_GE(SeenCount(seen, "gun_kernel"), 1u) << "one kernel in each 8 to 12 s";
         EXPECT_LE(SeenCount(seen, "gun_kernel"), 2u);
         // One burst gives four, so this also proves that at least one kernel has landed and burst
         // within the 14 s.
         EXPECT_GE(SeenCount(seen, "gun_kernel_splinters"), 4u);
         EXPECT_GT(m->x, 8 * 32);
         EXPECT_LT(m->x, 16 * 32) << "paced between its walls";
       }},
      {"dynamite",
       "piratic",
       Block("dynamite", 12, 9),
       {},
       250,
       nullptr,
       [&](Monster*, const Seen& seen) {
         EXPECT_EQ(SeenCount(seen, "dynamite_splinters"), 4u);
         EXPECT_EQ(Count("dynamite"), 0);
       }},
      {"gun_kernel",
       "piratic",
       Block("gun_kernel", 12, 9),
       {},
       250,
       nullptr,
       [&](Monster*, const Seen& seen) {
         EXPECT_EQ(SeenCount(seen, "gun_kernel_splinters"), 4u);
         // A kernel flies like a dynamite but must leave splinters of its own kind.
         EXPECT_EQ(SeenCount(seen, "dynamite_splinters"), 0u);
         EXPECT_EQ(Count("gun_kernel"), 0);
       }},
      {"dynamite_splinters",
       "piratic",
       Block("dynamite_splinters", 12, 9),
       {},
       150,
       nullptr,
       [&](Monster*, const Seen&) { EXPECT_EQ(Count("dynamite_splinters"), 0) << "ended and faded"; }},
      {"gun_kernel_splinters",
       "piratic",
       Block("gun_kernel_splinters", 12, 9),
       {},
       150,
       nullptr,
       [&](Monster*, const Seen&) { EXPECT_EQ(Count("gun_kernel_splinters"), 0); }},
      {"fierball_splinters",
       "egypt",
       Block("fierball_splinters", 12, 9),
       {},
       150,
       nullptr,
       [&](Monster*, const Seen&) { EXPECT_EQ(Count("fierball_splinters"), 0); }},
      {"scull_bomb_splinters",
       "egypt",
       Block("scull_bomb_splinters", 12, 9),
       {},
       150,
       nullptr,
       [&](Monster*, const Seen&) { EXPECT_EQ(Count("scull_bomb_splinters"), 0); }},
      {"angel_milk_drops",
       "caramel",
       Block("angel_milk_drops", 12, 9),
       {},
       150,
       nullptr,
       [&](Monster*, const Seen&) { EXPECT_EQ(Count("angel_milk_drops"), 0); }},
      {"horizontal_shot",
       "piratic",
       Block("horizontal_shot", 12, 12, "dir=left\n"),
       {{8, 12, '{'}},
       100,
       nullptr,
       [](Monster* m, const Seen&) {
         // The wall tile covers 256 to 288 and the shot ends at 183, well past it.
         EXPECT_FLOAT_EQ(m->x, 384 - 1 - 100 * 2) << "straight through the wall (1 pixel in the loader's step)";
       }},
      {"fierball",
       "egypt",
       Block("fierball", 10, 12, "dir=left\n"),
       {},
       140,
       nullptr,
       [&](Monster*, const Seen& seen) {
         // From x = 320 the 64-pixel margin is 256 pixels away. At 2 pixels a frame that takes 128
         // frames, so 140 are enough even if the random moment never comes first.
         EXPECT_EQ(SeenCount(seen, "fierball_splinters"), 6u)
             << "at a random moment or 64 pixels from the side: six splinters";
       }},
      {"caramel_head",
       "caramel",
       Block("caramel_head", 12, 12, "dir=left\n"),
       {},
       50,
       nullptr,
       [](Monster* m, const Seen&) { EXPECT_FLOAT_EQ(m->x, 384 - 1 - 50 * 2); }},
      {"scull_bomb",
       "egypt",
       Block("scull_bomb", 12, 12),
       {},
       160,
       nullptr,
       [&](Monster*, const Seen& seen) {
         // 160 frames are 3.2 s, just over the longest fuse.
         EXPECT_EQ(SeenCount(seen, "scull_bomb_splinters"), 8u) << "after a fuse of 1 to 3 s";
         EXPECT_EQ(Count("scull_bomb"), 0);
       }},
      {"horizontal_shot",
       "piratic",
       Block("horizontal_shot", 37, 12, "dir=left\n"),
       {},
       30,
       [&](Monster*) { lifeBefore = int(game->hero_params->life); },
       [&](Monster*, const Seen&) {
         // The shot starts 96 pixels from the hero and covers about 60 in 30 frames, which brings
         // it within touching distance. The life is compared with the value read after loading.
         EXPECT_EQ(int(game->hero_params->life), lifeBefore - 1) << "a missile costs the hero a life";
         EXPECT_TRUE(TheHero()->IsDying());
       }},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.type);
    std::vector<MapCell> cells = line.cells;
    Play(line.world, OpenMap(40, 14, cells), line.blocks, 34, 12);
    // An alias ("spider") makes an object of its main row's name.
    Monster* monster = Find(GetObjectRegistry().Find(line.type)->type->object_name.CStr());
    // A fatal check leaves the whole test, so the lines after a type that was not made are not
    // played; the trace names the type.
    ASSERT_NE(monster, nullptr);
    EXPECT_NE(monster->sprite, nullptr) << "its sheet " << monster->sheet_name.CStr();
    EXPECT_EQ(monster->vital_status, VITAL_ACTIVE);
    // Most lines pass nullptr here, and calling an empty std::function throws.
    if (line.setup) line.setup(monster);
    Seen seen;
    Watch(line.frames, &seen);
    line.check(monster, seen);
  }
}

TEST_F(MonsterTypes, AFortTakesThreeHitsBecomesARuinReleasesOneSeawormAndNeverHurts) {
  // The hero stands against the fort.
  Play("piratic", OpenMap(24, 14), Block("fort", 10, 11), 11, 12);
  MonsterFort* fort = Find<MonsterFort>("fort");
  Hero* hero = TheHero();
  ASSERT_TRUE(fort && hero);
  // The block puts the centre at 11 * 32 = 352, and 352 + 64 = 416 is the floor.
  EXPECT_EQ(fort->r, 64);
  EXPECT_EQ(fort->life, 3);
  // The fourth hit falls on the ruin and must change nothing: the life goes 2, 1, 0, 0 and the
  // kills 1, 2, 3, 3.
  for (int hit = 1; hit <= 4; ++hit) {
    SCOPED_TRACE(hit);
    Rainbow* rainbow = RainbowAt(fort->x + 20, fort->y, RAINBOW_CREATION, 0.3f);
    Frame(kStep);
    QueueRemoval(rainbow);
    // Half a second is 25 frames. With fewer frames here the next rainbow would meet a fort that
    // is still immune and the counts would fall behind.
    Frames(30);  // past the half second of immunity
    EXPECT_EQ(fort->life, hit < 3 ? 3 - hit : 0);
    EXPECT_EQ(fort->status, hit < 3 ? MONSTER_INIT : MONSTER_KILLED);
    // Still one after the fourth hit: the ruin does not release a second.
    EXPECT_EQ(Count("seaman"), hit < 3 ? 0 : 1);
    EXPECT_EQ(hero->params->kills, uint32_t(hit < 3 ? hit : 3)) << "each hit credits a kill; the ruin takes none";
  }
  EXPECT_EQ(fort->sheet_name, "fort_down");
  EXPECT_NE(fort->sprite, nullptr);
  Frames(100);
  EXPECT_EQ(fort->vital_status, VITAL_ACTIVE) << "the ruin stays";
  EXPECT_EQ(hero->status == HS_DYING || hero->status == HS_DEATH, false) << "touching the fort never hurts";
}

namespace {

// The pictures each walker shows.
const DrawKind kPlain = DrawKind::kPlain, kGray = DrawKind::kGray, kAlphaMap = DrawKind::kAlphaMap;
// The three cycles are facing left, facing right and dying. The walk swings back and forth through
// four frames, so the inner ones appear twice in a round.
const FacingFrames kBaseWalk = {Cycle("walk", kAlphaMap, {3, 2, 1, 0, 1, 2}),
                                Cycle("walk", kAlphaMap, {8, 9, 10, 11, 10, 9}), Cycle("walk", kGray, {4, 5, 6, 7})};
// The same frame numbers as the base walk, but drawn plain and with the right-facing cycle run
// from the high end down.
const FacingFrames kSpiderWalk = {Cycle("walk", kPlain, {3, 2, 1, 0, 1, 2}),
                                  Cycle("walk", kPlain, {11, 10, 9, 8, 9, 10}), Cycle("walk", kGray, {4, 5, 6, 7})};
// Keyed by the object's name, not the registered type, so an alias such as "spider" has no row.
// The mm dies on a sheet of its own, hence its "death" label, and the caramel head keeps one plain
// walking frame.
const FramesByName kWalks = {
    {"monster", kBaseWalk},
    {"evil_cpillar", kBaseWalk},
    {"cpillar", kBaseWalk},
    {"gum", kBaseWalk},
    {"amoeba", kBaseWalk},
    {"monster_spider", kSpiderWalk},
    {"bear", kSpiderWalk},
    {"scarab",
     {Cycle("walk", kPlain, {0, 1, 2, 3}), Cycle("walk", kPlain, {11, 10, 9, 8}), Cycle("walk", kGray, {4, 5, 6, 7})}},
    {"mouse",
     {Cycle("walk", kPlain, {0, 1, 2, 3, 4, 5, 6, 7}), Cycle("walk", kPlain, {19, 18, 17, 16, 15, 14, 13, 12}),
      Cycle("walk", kGray, {8, 9, 10, 11})}},
    {"mm",
     {Cycle("walk", kPlain, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
      Cycle("walk", kPlain, {28, 29, 30, 31, 24, 25, 26, 27, 20, 21, 22, 23, 16, 17, 18, 19}),
      Cycle("death", kGray, {0, 1, 2, 3})}},
    {"gun",
     {Cycle("walk", kPlain, {0, 1, 2, 3}), Cycle("walk", kPlain, {15, 14, 13, 12}),
      Cycle("walk", kGray, {4, 5, 6, 7})}},
    {"caramel_head",
     {Cycle("walk", kPlain, {0, 1, 2, 3, 4, 5, 6, 7, 8}), Cycle("walk", kPlain, {15, 14, 13, 12, 11, 10, 9, 8, 7}),
      Cycle("walk", kPlain, {0})}},
};

}  // namespace

TEST_F(MonsterTypes, ShotsOfEachWorldsMonstersWalkingAndDying) {
  struct World {
    const char* name;
    std::vector<const char*> types;
  };
  // Every name in kWalks has to be reached through one of these lists, or the last check of the
  // test fails.
  const World worlds[] = {
      {"insect", {"monster", "evil_cpillar", "cpillar", "spider", "monster_spider"}},
      {"piratic", {"mouse", "gun", "fort", "dynamite", "horizontal_shot", "gun_kernel_splinters"}},
      {"egypt", {"scarab", "amoeba", "fierball", "scull_bomb", "fierball_splinters"}},
      {"caramel", {"mm", "gum", "bear", "caramel_head", "angel_milk_drops"}},
  };
  std::set<std::string> checked;
  for (const World& world : worlds) {
    SCOPED_TRACE(world.name);
    std::string blocks;
    float tile = 2;
    for (const char* type : world.types) {
      // Things that fall or fly start at row 9, in the air. The fort's centre is a row higher than
      // a walker's because its picture is taller.
      bool flying = std::string(type).find("splinters") != std::string::npos ||
                    std::string(type).find("drops") != std::string::npos || std::string(type) == "dynamite";
      // At speed 0.3 a walker moves 0.6 pixels a frame, about 9 in the 15 frames before the
      // picture, so neighbours three tiles apart stay apart.
      blocks += Block(type, tile, flying ? 9 : (std::string(type) == "fort" ? 11 : 12),
                      std::string("speed=0.3\n") + (tile < 10 ? "dir=right\n" : "dir=left\n"));
      tile += std::string(type) == "fort" ? 4 : 3;
    }
    Play(world.name, OpenMap(20, 14), blocks, 18, 12);
    // The sprites are given pointers to these logs, which fill up as frames are drawn. A std::map
    // never moves its entries, so adding a monster leaves the earlier pointers good, and a log may
    // be cleared but not erased while its sprite lives.
    std::map<Monster*, DrawLog> logs;
    for (GameObject* object : ObjectList)
      if (Monster* monster = dynamic_cast<Monster*>(object)) {
        Note(monster->sprite, "walk", &logs[monster]);
        // Both sheets write to the same log; the labels "walk" and "death" tell their frames
        // apart.
        if (auto* mm = dynamic_cast<MonsterMm*>(monster)) Note(mm->death_sprite, "death", &logs[monster]);
      }
    Frames(15);
    Shot(std::string("monsters_walking_") + world.name + ".bmp");
    for (auto& [monster, log] : logs) {
      auto found = kWalks.find(monster->name.CStr());
      // The missiles, splinters and the fort have no walk to compare; they are only there for the
      // pictures.
      if (found == kWalks.end()) continue;
      SCOPED_TRACE(monster->name.CStr());
      checked.insert(found->first);
      EXPECT_TRUE(GoesRound(WalkShown(monster, 1, 3, &log), found->second.left)) << "facing left";
      EXPECT_TRUE(GoesRound(WalkShown(monster, 2, 3, &log), found->second.right)) << "facing right";
      // Leaves each checked walker facing right, which the gun's pause below depends on.
      monster->dir = 2;
    }
    // The gun's pause to fire, facing right: frames 19 down to 15, then it walks on.
    if (MonsterGun* gun = Find<MonsterGun>("gun")) {
      logs[gun].clear();
      // Entering the pause by hand means keeping the state to return to as well, or the gun could
      // not walk on afterwards.
      gun->saved_status = gun->status;
      gun->status = MONSTER_FIRING;
      gun->fire_timer = 2;
      // The timer of 2 s is 100 frames; the other five let the gun leave the pause.
      Frames(105);
      DrawLog shown = Distinct(logs[gun]);
      // Drops the walking frames drawn after the pause. The min keeps a shorter log short, since
      // resize would otherwise pad it with blank entries.
      shown.resize(std::min<size_t>(shown.size(), 5));
      EXPECT_EQ(shown, Cycle("walk", DrawKind::kPlain, {19, 18, 17, 16, 15}));
    }
    // Each one killed: the death arc's grey dying frames (hits make splinters; the victims are listed first).
    for (auto& entry : logs) entry.second.clear();
    KillEvery();
    Frames(12);
    Shot(std::string("monsters_dying_") + world.name + ".bmp");
    ExpectOnlyDyingFrames(logs, kWalks);
  }
  // A type that was never made would be skipped silently above; this turns it into a failure.
  for (const auto& entry : kWalks) EXPECT_TRUE(checked.count(entry.first)) << entry.first << " was not drawn";
}

TEST_F(MonsterTypes, ASaveInMidFightLoadsBackToTheSamePositionsAfterAHundredSteps) {
  // Walkers of several kinds, and one killed in mid-arc when the game is saved. The timers that are not saved
  // (walk and jump times, moods, moments) do not come due in these 3 s, so the walks must match; only the
  // loader's own step of 0.01 s is allowed between the two runs.
  std::string blocks = Block("monster", 6, 12) + Block("cpillar", 9, 12, "dir=right\n") + Block("mouse", 12, 12) +
                       Block("scarab", 15, 12) + Block("gum", 18, 12, "speed=1.5\n") + Block("monster", 22, 12);
  Play("insect", OpenMap(40, 14, {{3, 12, '{'}}), blocks, 34, 12);
  Frames(25);
  // Index 1 is the second "monster" block, the one at tile 22.
  Monster* dying = Find("monster", 1);
  ASSERT_NE(dying, nullptr);
  ASSERT_TRUE(dying->Hit());
  // 0.2 s into the arc, so the save catches it in the air.
  Frames(10);
  float savedX = dying->x, savedY = dying->y;
  // Loading builds new objects, so the old pointer is of no use afterwards; the id is what links
  // the two runs.
  uint32_t dyingId = dying->go_id;
  ASSERT_TRUE(game->SaveGame(SavePath("3.sav").c_str(), "fight"));

  // Keyed by id so that the two runs can be matched whatever the order of the list. Only living
  // monsters are taken.
  auto positions = [&] {
    std::map<uint32_t, std::pair<float, float>> at;
    for (GameObject* object : ObjectList)
      if (object && object->vital_status != VITAL_DEAD && object->go_type == GO_MONSTER)
        at[object->go_id] = {object->x, object->y};
    return at;
  };
  // The first run simply plays on after saving and gives the positions that the loaded run has to
  // reach.
  Frames(100);
  auto straight = positions();

  ASSERT_TRUE(game->LoadGame(SavePath("3.sav").c_str()));
  game->wait_timer = -1;
  game->fade_timer = -1;
  ASSERT_TRUE(PlayFrom());
  Monster* resumed = nullptr;
  for (GameObject* object : ObjectList)
    if (object && object->go_id == dyingId) resumed = dynamic_cast<Monster*>(object);
  ASSERT_NE(resumed, nullptr);
  EXPECT_EQ(resumed->status, MONSTER_KILLED);
  EXPECT_EQ(resumed->death_x, savedX) << "the arc goes on from where it was saved, not from the level's corner";
  EXPECT_EQ(resumed->death_y, savedY);
  // Only near, because the level has already been stepped since loading and the arc has moved on a
  // little.
  EXPECT_NEAR(resumed->y, savedY, 10);
  Frames(100);
  auto loaded = positions();

  // The killed one follows its arc and may be gone in either run. Erasing an id that is not there
  // does nothing.
  straight.erase(dyingId);
  loaded.erase(dyingId);
  ASSERT_EQ(loaded.size(), straight.size());
  // Six blocks less the killed one. The fixed number keeps two empty maps from passing as equal.
  ASSERT_EQ(loaded.size(), 5u);
  for (const auto& [id, at] : straight) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(loaded.count(id));
    // The fastest walker, the gum at speed 1.5, covers 150 pixels a second, so 1.5 pixels in the
    // loader's 0.01 s; the 0.001 is for float rounding.
    EXPECT_NEAR(loaded[id].first, at.first, 1.5f + 0.001f) << "within the loader's step";
    // They walk on a flat floor, so the extra step cannot change the height and it has to match
    // exactly.
    EXPECT_EQ(loaded[id].second, at.second);
  }
}
