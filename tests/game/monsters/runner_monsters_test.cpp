// The runners playing in small levels with a hero: one line a type, their two lives against rainbows, the fort's
// see-through seaworm, the caramel monster's throw, shots heard only in view, and shots of them running and dying.
#include "base/qv/game/monsters/runner_monsters.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/level/game_main.h"
#include "game/monsters/drawn_frames.h"
#include "game/monsters/watched_play.h"

namespace {

using Runners = WatchedPlay;

// The timer of 1000 is far longer than the few seconds a test plays, so the calm state holds
// throughout; the golem row that chases the hero sets the same timer with aggressive true.
void Calm(Monster* m) {
  m->aggressive = false;
  m->aggression_timer = 1000;
}

}  // namespace

// Each row gives a type, its world, its block, extra map tiles, the frames to play, a change made
// to the monster and a check after the frames. The row-specific checks come first; then the loop
// at the end puts every row through the same two rainbow hits, so a new type only needs a new row.
TEST_F(Runners, EveryRunnerTypeRunsByItsRulesAndTwoRainbowHitsKillIt) {
  // A 40 x 14 level; the hero stands at tile 20 (640, 384), the runners near tile 12 are in view.

  const TypeLine lines[] = {
      {"golem",
       "egypt",
       Block("golem", 12, 12, "dir=left\nlife=5\n"),
       {},
       50,
       Calm,
       [](Monster* m, const Seen&) {
         // Tile 12 is x = 12 * 32 = 384, and 50 frames of 0.02 s make one second.
         EXPECT_NEAR(m->x, 384 - 100, 2) << "a walker's 100 pixels a second";
         EXPECT_EQ(m->y, kGround);
         EXPECT_EQ(m->life, 2) << "the block's life does not count";
         EXPECT_EQ(m->anim_speed, 6);
         EXPECT_EQ(m->r, float(m->sprite->GetFrameHeight()) / 2);
         EXPECT_NE(static_cast<MonsterRunner*>(m)->run2, nullptr);
         EXPECT_NE(static_cast<MonsterRunner*>(m)->death_sheet, nullptr);
       }},
      {"golem",
       "egypt",
       Block("golem", 13, 12, "dir=left\n"),
       {{9, 12, '{'}},
       50,
       Calm,
       [](Monster* m, const Seen&) {
         // Without the wall at tile 9, a second's walk left from 13 * 32 = 416 would end at 316,
         // so a place beyond 340 also shows that it turned back.
         EXPECT_EQ(m->dir, 2) << "turned at the wall";
         EXPECT_GT(m->x, 340);
       }},
      {"golem",
       "egypt",
       Block("golem", 16, 12, "dir=left\n"),
       {},
       20,
       [](Monster* m) {
         m->aggressive = true;
         m->aggression_timer = 1000;
       },
       [](Monster* m, const Seen&) {
         // It starts at 512 facing left while the hero stands at 640. After 0.4 s it must have
         // turned and be past its starting place.
         EXPECT_EQ(m->dir, 2) << "heads for the hero";
         EXPECT_GT(m->x, 512);
       }},
      {"seaman",
       "piratic",
       Block("seaman", 12, 12, "dir=left\n"),
       {},
       50,
       Calm,
       [](Monster* m, const Seen&) {
         auto* worm = static_cast<MonsterSeaworm*>(m);
         EXPECT_EQ(m->sheet_name, "seaworm_run1");
         EXPECT_EQ(m->anim_speed, 7);
         EXPECT_FALSE(worm->IsTranslucent()) << "one from a level is never see-through";
         EXPECT_NEAR(m->x, 384 - 100, 2);
       }},
      {"monkey",
       "piratic",
       Block("monkey", 12, 12, "dir=left\n"),
       {},
       50,
       [](Monster* m) {
         Calm(m);
         // A period of 0.3 s with no start delay fits several shots into the one second played;
         // the check asks for two, which leaves room for where the random moments fall.
         static_cast<MonsterShootingRunner*>(m)->shot_moment = RandomMoment(0.3f, 0);
       },
       [&](Monster* m, const Seen& seen) {
         size_t shots = SeenCount(seen, "horizontal_shot");
         EXPECT_GE(shots, 2u) << "one in each period";
         MonsterHorizontalShot* shot = Find<MonsterHorizontalShot>("horizontal_shot");
         // ASSERT_NE leaves only this lambda, which is enough to keep the null shot from being
         // read below; the test itself goes on to the rainbows.
         ASSERT_NE(shot, nullptr);
         EXPECT_EQ(shot->sheet_name, "gun_expl_small");
         EXPECT_EQ(shot->dir, 1) << "in the monkey's direction";
         EXPECT_LT(shot->x, m->x);
         EXPECT_EQ(size_t(util.sounds.CountOf(static_cast<MonsterShootingRunner*>(m)->shot_sound.handle)), shots)
             << "each heard in view";
       }},
      {"mummy",
       "egypt",
       Block("mummy", 12, 12, "dir=right\n"),
       {},
       50,
       [](Monster* m) {
         Calm(m);
         m->start_x = 2000;
         static_cast<MonsterShootingRunner*>(m)->shot_moment = RandomMoment(0.3f, 0);
       },
       [&](Monster* m, const Seen& seen) {
         EXPECT_GE(SeenCount(seen, "fierball"), 2u);
         MonsterFierball* ball = Find<MonsterFierball>("fierball");
         ASSERT_NE(ball, nullptr);
         EXPECT_EQ(ball->dir, 2);
         EXPECT_GT(ball->x, m->x);
         EXPECT_GE(util.sounds.CountOf(static_cast<MonsterShootingRunner*>(m)->shot_sound.handle), 2);
       }},
      {"caramel",
       "caramel",
       Block("caramel", 12, 12, "dir=left\n"),
       {},
       50,
       Calm,
       [](Monster* m, const Seen&) {
         auto* caramel = static_cast<MonsterCaramel*>(m);
         for (Sprite* sheet : caramel->run_sheets) EXPECT_NE(sheet, nullptr);
         for (Sprite* sheet : caramel->attack_sheets) EXPECT_NE(sheet, nullptr);
         EXPECT_EQ(m->anim_speed, 18);
         EXPECT_FALSE(caramel->IsTranslucent());
         // The sixteen frames count through all four walking sheets, four to a sheet, as
         // kCaramelLeft lists them.
         EXPECT_GE(caramel->last_walk_frame, 0);
         EXPECT_LE(caramel->last_walk_frame, 15);
       }},
  };
  for (const TypeLine& line : lines) {
    SCOPED_TRACE(line.type);
    Monster* monster = PlayLine(line, 20);
    ASSERT_NE(monster, nullptr);
    // Two growing rainbows, the first in the rainbow's very middle: a runner is never stunned.
    uint32_t kills = TheHero()->params->kills;
    // A negative timer means no immunity, so the first rainbow is sure to count whatever happened
    // while the row was played.
    monster->immunity_timer = -1;
    // Four pixels is inside the 8 within which a growing rainbow only stuns a plain walker, so
    // losing a life here shows that runners do not share that rule.
    GrowingRainbowAt(monster, 4);
    EXPECT_EQ(monster->life, 1) << "hit, not stunned";
    EXPECT_LT(monster->stun_timer, 0);
    // 0.6 s lets the immunity left by the first hit run out; sooner, the second rainbow would
    // change nothing.
    Frames(30);
    GrowingRainbowAt(monster, 20);
    EXPECT_EQ(monster->status, MONSTER_KILLED);
    EXPECT_GE(TheHero()->params->kills, kills + 2) << "each hit credits a kill";
    Frames(80);
    EXPECT_EQ(Count(line.type), 0) << "gone at the end of its death";
  }
}

// The plain monster is the contrast: a standing rainbow moves it to the rainbow's centre and keeps
// its stun timer above zero.
TEST_F(Runners, AStandingRainbowAroundARunnerNeitherHoldsNorStunsIt) {
  Play("egypt", OpenMap(40, 14), Block("golem", 12, 12, "dir=left\n"), 20, 12);
  Monster* golem = Find("golem");
  ASSERT_NE(golem, nullptr);
  Calm(golem);
  Frame(kStep);
  Rainbow* rainbow = RainbowAt(golem->x + 30, golem->y, RAINBOW_RUN, 1.0f);
  float x = golem->x;
  Frame(kStep);
  EXPECT_LT(golem->stun_timer, 0);
  EXPECT_EQ(golem->life, 2);
  // One step at 100 pixels a second is 2 pixels to the left; a held monster would instead have
  // jumped 30 to the right, to the rainbow's centre.
  EXPECT_NEAR(golem->x, x - 2, 0.01) << "walks on through it";
  QueueRemoval(rainbow);
}

TEST_F(Runners, AFortsSeawormIgnoresRainbowsForItsFirstFiveSecondsYetHurtsTheHero) {
  Play("piratic", OpenMap(40, 14), Block("fort", 12, 11), 20, 12);
  MonsterFort* fort = Find<MonsterFort>("fort");
  ASSERT_NE(fort, nullptr);
  // With one life and no immunity, a single hit ruins the fort.
  fort->life = 1;
  fort->immunity_timer = -1;
  ASSERT_TRUE(fort->Hit());
  auto* worm = Find<MonsterSeaworm>("seaman");
  // No frame is played since the hit, so the seaworm has to be in the object list as soon as Hit
  // returns, and the clock read below is the moment of its release.
  ASSERT_NE(worm, nullptr) << "released by the ruined fort";
  EXPECT_EQ(worm->go_subtype, 16u);
  EXPECT_TRUE(worm->IsTranslucent());
  EXPECT_TRUE(worm->IsDangerous());
  float releasedAt = GameClock;
  // The loop ends only because GrowingRainbowAt plays the game on and so moves the clock. Immunity
  // is taken away before every rainbow, which leaves being see-through as the one thing that can
  // save the worm's lives.
  while (GameClock < releasedAt + 4.9f) {
    worm->immunity_timer = -1;
    GrowingRainbowAt(worm, 20);
  }
  EXPECT_EQ(worm->life, 2) << "untouched for 5 s";
  EXPECT_TRUE(worm->IsTranslucent());
  // 0.2 s more carries the clock from about 4.9 s past the 5 s limit.
  Frames(10);
  EXPECT_FALSE(worm->IsTranslucent());
  // Immunity needs no reset here: the loop cleared it last, and no hit has landed since.
  GrowingRainbowAt(worm, 20);
  EXPECT_EQ(worm->life, 1) << "and hit after that";
  // See-through again, and walking into the hero: it hurts as any monster does.
  worm->translucent_timer = 5;
  // Both positions move together, so the jump does not look like a huge step from the old place.
  worm->x = worm->prev_x = TheHero()->x;
  bool hurt = false;
  for (int i = 0; i < 10 && !hurt; ++i) {
    Frame(kStep);
    hurt = TheHero()->IsDying();
  }
  EXPECT_TRUE(hurt);
}

TEST_F(Runners, TheCaramelMonsterThrowsOneHeadOneAndAHalfSecondsIntoEachAttackHeardOnlyInView) {
  Play("caramel", OpenMap(40, 14), Block("caramel", 12, 12, "dir=left\n"), 20, 12);
  auto* caramel = Find<MonsterCaramel>("caramel");
  ASSERT_NE(caramel, nullptr);
  Calm(caramel);
  // A period and a start delay of 1000 s keep the monster from wanting a throw by itself, so the
  // throws here are just those the test asks for through throw_state.
  caramel->throw_moment = RandomMoment(1000, 1000);
  Frames(5);
  // A throw wanted, and the walk shows frame 6 at once.
  caramel->throw_state = 1;
  caramel->last_walk_frame = 6;
  Frame(kStep);
  ASSERT_EQ(caramel->status, MONSTER_ATTACK);
  // The attack began within the step just played, so its start is taken as the clock before that
  // step.
  float attackFrom = GameClock - kStep;
  float x = caramel->x;
  // Stays at -1 if no head appears, which then fails the 1.5 s check below.
  float headAt = -1;
  Seen seen;
  // The 3 s bound stops the loop if the attack never ends; its real length is checked afterwards.
  while (caramel->status == MONSTER_ATTACK && GameClock < attackFrom + 3) {
    // Watching one frame at a time dates the head to within a step of 0.02 s, which the tolerance
    // of 0.03 allows for.
    Watch(1, &seen);
    if (headAt < 0 && SeenCount(seen, "caramel_head") > 0) headAt = GameClock;
  }
  EXPECT_NEAR(headAt - attackFrom, 1.5, 0.03);
  EXPECT_NEAR(GameClock - attackFrom, 2, 0.05) << "a 2-s attack";
  EXPECT_EQ(SeenCount(seen, "caramel_head"), 1u) << "one head an attack";
  EXPECT_NEAR(caramel->x, x, 2.01) << "standing while it throws (its last step walks again)";
  EXPECT_EQ(caramel->status, MONSTER_WALK);
  EXPECT_FALSE(caramel->aggressive);
  EXPECT_EQ(caramel->throw_state, 0);
  EXPECT_EQ(util.sounds.CountOf(caramel->throw_sound.handle), 1);
  auto* head = Find<MonsterCaramelHead>("caramel_head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->dir, 1);
  EXPECT_LT(head->x, caramel->x - 20);

  // Out of view it is not drawn, so the walking frame it waits for never shows: the throw stays wanted.
  caramel->x = caramel->prev_x = 1230;
  ASSERT_FALSE(IsInViewRect(caramel));
  caramel->throw_state = 1;
  // Any frame but 6 will do: a 6 left here would start the attack without the walk being drawn.
  caramel->last_walk_frame = 3;
  Frames(50);
  EXPECT_EQ(caramel->status, MONSTER_WALK);
  EXPECT_EQ(caramel->throw_state, 1);
}

TEST_F(Runners, AMonkeyOutOfViewStillShootsButSilently) {
  // The view follows the hero at tile 14; the monkey at tile 38 is awake but outside the view.
  Play("piratic", OpenMap(40, 14), Block("monkey", 38, 12, "dir=left\n"), 14, 12);
  auto* monkey = Find<MonsterMonkey>("monkey");
  ASSERT_NE(monkey, nullptr);
  Calm(monkey);
  // Standing still keeps it from walking left into the view. At 38 * 32 = 1216 it is 768 pixels
  // from the hero at 448, just inside the 800 within which monsters are awake.
  monkey->speed = 0;
  monkey->shot_moment = RandomMoment(0.3f, 0);
  Seen seen;
  Watch(50, &seen);
  // Checked after the second has been played, so that the silence below cannot come from a monkey
  // whose place was wrong for the test.
  ASSERT_FALSE(IsInViewRect(monkey));
  EXPECT_GE(SeenCount(seen, "horizontal_shot"), 2u);
  EXPECT_EQ(util.sounds.CountOf(monkey->shot_sound.handle), 0);
}

namespace {

// The walk of a runner across its two half-sheets, and the caramel monster's across its four: facing right the
// frames run backwards in pairs on the sheets' right halves.
DrawLog Sheets(std::initializer_list<std::pair<const char*, uint32_t>> frames) {
  // The sheet names are the labels handed to Note in the test below, not the names of the picture
  // files.
  DrawLog log;
  for (const auto& [sheet, frame] : frames) log.push_back({sheet, DrawKind::kPlain, frame});
  return log;
}
const DrawLog kRunnerLeft =
    Sheets({{"run1", 0}, {"run1", 1}, {"run1", 2}, {"run1", 3}, {"run2", 0}, {"run2", 1}, {"run2", 2}, {"run2", 3}});
// This is the left walk with its pairs taken from last to first and 4 added to each frame: the
// left walk's last pair, run2 2 and 3, becomes run2 6 and 7 and opens this one, and run1 0 and 1
// end it as run1 4 and 5.
const DrawLog kRunnerRight =
    Sheets({{"run2", 6}, {"run2", 7}, {"run2", 4}, {"run2", 5}, {"run1", 6}, {"run1", 7}, {"run1", 4}, {"run1", 5}});
const DrawLog kCaramelLeft = Sheets({{"run1", 0},
                                     {"run1", 1},
                                     {"run1", 2},
                                     {"run1", 3},
                                     {"run2", 0},
                                     {"run2", 1},
                                     {"run2", 2},
                                     {"run2", 3},
                                     {"run3", 0},
                                     {"run3", 1},
                                     {"run3", 2},
                                     {"run3", 3},
                                     {"run4", 0},
                                     {"run4", 1},
                                     {"run4", 2},
                                     {"run4", 3}});
// Made from kCaramelLeft by the same rule, over four sheets instead of two.
const DrawLog kCaramelRight = Sheets({{"run4", 6},
                                      {"run4", 7},
                                      {"run4", 4},
                                      {"run4", 5},
                                      {"run3", 6},
                                      {"run3", 7},
                                      {"run3", 4},
                                      {"run3", 5},
                                      {"run2", 6},
                                      {"run2", 7},
                                      {"run2", 4},
                                      {"run2", 5},
                                      {"run1", 6},
                                      {"run1", 7},
                                      {"run1", 4},
                                      {"run1", 5}});

}  // namespace

TEST_F(Runners, ShotsOfEachWorldsRunnersRunningAndDying) {
  struct World {
    const char* name;
    std::vector<const char*> types;
  };
  const World worlds[] = {
      {"egypt", {"golem", "mummy"}},
      {"piratic", {"seaman", "monkey"}},
      {"caramel", {"caramel"}},
  };
  // Gathers the names of the runners whose walks were really compared; without it, a type missing
  // from the object list would pass unnoticed.
  std::set<std::string> checked;
  for (const World& world : worlds) {
    SCOPED_TRACE(world.name);
    std::string blocks;
    float tile = 3;
    for (const char* type : world.types) {
      blocks += Block(type, tile, 12, "dir=right\nspeed=0.3\n");
      tile += 4;
    }
    Play(world.name, OpenMap(20, 14), blocks, 18, 12);
    // Beside them in the pirates' world a fort's seaworm, still see-through.
    if (std::string(world.name) == "piratic") SpawnMonster<MonsterSeaworm>(16, "seaman", 12 * 32.0f, kGround);
    std::map<MonsterRunner*, DrawLog> logs;
    for (GameObject* object : ObjectList)
      if (Monster* monster = dynamic_cast<Monster*>(object)) {
        // Done before the filter below, so the see-through seaworm is calmed too although its
        // drawings are not logged.
        Calm(monster);
        monster->start_x = 2000;
        auto* runner = dynamic_cast<MonsterRunner*>(monster);
        if (!runner || runner->IsTranslucent()) continue;
        // The address stays good while more runners are added, because a std::map never moves its
        // elements; a vector or a flat map here would leave earlier sheets writing to a dead log.
        DrawLog* log = &logs[runner];
        Note(runner->sprite, "run1", log);
        Note(runner->run2, "run2", log);
        Note(runner->death_sheet, "death", log);
        if (auto* caramel = dynamic_cast<MonsterCaramel*>(runner)) {
          // Its first two walking sheets are the runner's own.
          caramel->run_sheets[0] = caramel->sprite;
          // These copies must follow the Note calls on sprite and run2, so that the array holds
          // whatever those fields hold by then and a walk drawn through either reaches the same
          // log.
          caramel->run_sheets[1] = caramel->run2;
          Note(caramel->run_sheets[2], "run3", log);
          Note(caramel->run_sheets[3], "run4", log);
        }
      }
    Frames(15);
    Shot(std::string("runners_running_") + world.name + ".bmp");
    for (auto& [runner, log] : logs) {
      SCOPED_TRACE(runner->name.CStr());
      checked.insert(runner->name.CStr());
      const bool caramel = dynamic_cast<MonsterCaramel*>(runner) != nullptr;
      // Direction 1 is left and 2 is right, each with its own expected round.
      EXPECT_TRUE(GoesRound(WalkShown(runner, 1, 6, &log), caramel ? kCaramelLeft : kRunnerLeft)) << "facing left";
      EXPECT_TRUE(GoesRound(WalkShown(runner, 2, 6, &log), caramel ? kCaramelRight : kRunnerRight)) << "facing right";
      runner->dir = 2;
      // Emptied before the kill, so that what the log holds later was drawn while dying; a walking
      // frame left in it would fail the check on the death sheet.
      log.clear();
    }
    // Sets each runner's life to 1 and clears its immunity first, so one hit is enough despite
    // their two lives.
    KillEvery<MonsterRunner>();
    // 0.2 s is short enough that the runners are still dying and listed, which the pointers used
    // as keys in logs depend on.
    Frames(10);
    Shot(std::string("runners_dying_") + world.name + ".bmp");
    for (auto& [runner, log] : logs) {
      SCOPED_TRACE(runner->name.CStr());
      // An empty log has no wrong frame in it, so it has to be ruled out before the frames are
      // compared.
      ASSERT_FALSE(log.empty()) << "drawn while dying";
      EXPECT_TRUE(AllAmong(log, Cycle("death", DrawKind::kGray, {0, 1, 2, 3})));
    }
  }
  EXPECT_EQ(checked, (std::set<std::string>{"golem", "mummy", "seaman", "monkey", "caramel"}));
}
