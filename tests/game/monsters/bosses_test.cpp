// The bosses: each boss level of the data set fought to its end, the bar's drawing, the win waiting for every
// boss, the rainbows' credit, the piratic boss's claws and the summons' limits.
#include "base/qv/game/monsters/bosses.h"

#include <gtest/gtest.h>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/surface.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "game/monsters/monster_fixture.h"

namespace {

// Fixture for the boss fights, which the tests step by hand. Its helpers find the boss among the
// listed objects, tell whether an object is still alive and keep the hero unhurt while the steps
// run.
class BossPlay : public MonsterPlay {
 protected:
  // A boss is an object that is both a T and a BossBar, so ordinary monsters are passed over even
  // with the default T. The first match in list order is returned, and null slots fail the cast.
  template <class T = Monster>
  T* FindBoss() {
    for (GameObject* object : ObjectList)
      if (T* boss = dynamic_cast<T*>(object); boss && dynamic_cast<BossBar*>(object)) return boss;
    return nullptr;
  }
  // Compares addresses before reading anything through the pointer, so it can be asked about an
  // object that has already been deleted. The pointer must not be null, as the list may have null
  // slots that would match it.
  bool Exists(GameObject* object) {
    for (GameObject* listed : ObjectList)
      if (listed == object && object->vital_status != VITAL_DEAD) return true;
    return false;
  }
  // A hero who cannot be hurt stands a little away from the boss.
  void Shelter() {
    if (!TheHero()) return;  // the level is over
    // The revival's invulnerability, kept from running out.
    TheHero()->invulnerable = true;
    TheHero()->state_time = GameClock;
  }
};

}  // namespace

TEST_F(BossPlay, EachBossLevelIsFoughtBarByBarToItsVictoryPicture) {
  struct Level {
    const char* file;
    const char* world;
    const char* boss;
  } levels[] = {
      {"03.lev", "insect", "monster_boss_spider"},  // the alias's objects bear the main name
      {"06.lev", "piratic", "boss_piratic"},
      {"09.lev", "egypt", "necroarch"},
      {"12.lev", "caramel", "boss_caramel"},
  };
  for (const Level& level : levels) {
    SCOPED_TRACE(level.file);
    // The folder is emptied on each pass, so the boss level is the first of exactly two levels and
    // the ordinary one follows it.
    ASSERT_EQ(RunInTestFolder(std::string("rm -f data/levels/*.lev && cp generated_levels/") + level.file +
                              " data/levels/01.lev && cp generated_levels/01.lev data/levels/02.lev"),
              0);
    ASSERT_TRUE(game->NewGame());
    game->wait_timer = -1;
    game->fade_timer = -1;
    ASSERT_TRUE(PlayFrom());
    ASSERT_EQ(game->level_type, LEVEL_BOSS) << "a living boss makes a boss level";
    Monster* boss = FindBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->name, level.boss);
    BossBar* bar = dynamic_cast<BossBar*>(boss);
    ASSERT_EQ(BossBarList.Size(), 1u);
    EXPECT_EQ(bar->percent, 100u);
    // Drops what starting the level sent, so the search after the fight sees only commands sent
    // from here on.
    Commands().sent.clear();
    unsigned lastPercent = 100;
    // A growing rainbow of the hero's over the boss every 0.6 s, past its half-second immunity, until it sinks;
    // the spent rainbows that fall back onto it from above count as hits too.
    int throws = 0;
    for (; throws < 20 && boss->status != MONSTER_FALL_OUT; ++throws) {
      Shelter();
      RainbowAt(boss->x, boss->y, RAINBOW_CREATION, 0.3f);
      for (int i = 0; i < 30; ++i) {
        Shelter();
        Frame(kStep);
      }
      // Leaves before the comparisons below and before the count goes up, so throws ends one short
      // of the rainbows thrown: a boss sunk by the eighth leaves 7.
      if (boss->status == MONSTER_FALL_OUT) break;
      EXPECT_LT(bar->percent, lastPercent) << "the bar shrinks with each hit";
      // Ten lives make the full bar, so each life is worth ten percent: 7 lives left give 70.
      EXPECT_EQ(bar->percent, static_cast<unsigned>(10 * boss->life));
      lastPercent = bar->percent;
      // One picture per boss, taken after the fourth rainbow if the boss is still up.
      if (throws == 3) {
        // The camera on the boss, wherever it has floated to.
        TheHero()->x = boss->x - 160;
        TheHero()->y = boss->y;
        TheHero()->UpdateCamera();
        Render();
        Shot(std::string("boss_fight_") + level.world + ".bmp");
      }
    }
    EXPECT_GE(throws, 7) << "ten lives take about ten rainbows";
    EXPECT_EQ(boss->life, 0);
    EXPECT_EQ(boss->status, MONSTER_FALL_OUT) << "a boss sinks out instead of flying the arc";
    EXPECT_EQ(bar->percent, 0u);
    EXPECT_FALSE(BossBar::AllBossesDead()) << "not before its fall-out has ended";
    Shot(std::string("boss_falling_") + level.world + ".bmp");
    // At most 150 steps, 3 seconds, for the fall-out to end and the level to leave play.
    for (int i = 0; i < 150 && game->state == GS_PLAY; ++i) {
      Shelter();
      Frame(kStep);
    }
    EXPECT_TRUE(BossBar::AllBossesDead());
    Frames(3);
    bool completed = false;
    // Other commands may be sent too, so one match anywhere in the list is enough. The insect
    // level expects the data path followed by insect\boss_victory.
    for (const std::string& command : Commands().sent)
      completed |=
          command == "start_level_complete(" + std::string(GetDataPath().CStr()) + level.world + "\\boss_victory)";
    EXPECT_TRUE(completed) << "the level completes with its world's victory picture";
    // The same game object plays the next boss level, so this one is ended first.
    game->EndGame();
  }
}

TEST_F(BossPlay, ALevelIsWonOnlyWhenEveryBossHasFinishedItsFallOut) {
  EXPECT_TRUE(BossBar::AllBossesDead()) << "no bar: no boss level";
  // The two block names make the same class, as the casts below confirm, and both bosses register
  // a bar.
  Play("insect", OpenMap(40, 14), Block("boss_spider", 8, 6) + Block("monster_boss_spider", 30, 6), 20, 12);
  ASSERT_EQ(BossBarList.Size(), 2u);
  EXPECT_EQ(game->level_type, LEVEL_BOSS);
  auto* first = dynamic_cast<MonsterBossSpider*>(BossBarList[0]->GetOwner());
  auto* second = dynamic_cast<MonsterBossSpider*>(BossBarList[1]->GetOwner());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // With one life left, a single Hit starts the fall-out.
  first->life = 1;
  second->life = 1;
  ASSERT_TRUE(first->Hit());
  for (int i = 0; i < 120; ++i) {
    Shelter();
    Frame(kStep);
  }
  // The first boss may be gone from memory by now, so only its address is looked up.
  EXPECT_FALSE(Exists(first));
  EXPECT_FALSE(BossBar::AllBossesDead());
  EXPECT_EQ(game->state, GS_PLAY) << "the other boss still lives";
  ASSERT_TRUE(second->Hit());
  for (int i = 0; i < 120 && game->state == GS_PLAY; ++i) {
    Shelter();
    Frame(kStep);
  }
  EXPECT_TRUE(BossBar::AllBossesDead());
  EXPECT_NE(game->state, GS_PLAY);
}

TEST_F(BossPlay, GrowingRainbowsCostALifeWithoutCreditAndAFallingOneFromAboveCreditsItsHero) {
  Play("insect", OpenMap(40, 14), Block("boss_spider", 10, 6), 20, 12);
  auto* boss = FindBoss<MonsterBossSpider>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->life, 10);
  int kills = TheHero()->params->kills;
  Shelter();
  RainbowAt(boss->x, boss->y, RAINBOW_CREATION, 0.3f);
  Frames(3);
  EXPECT_EQ(boss->life, 9);
  EXPECT_EQ(TheHero()->params->kills, kills) << "no kill credit for a growing rainbow";
  // 0.6 seconds, enough for the immunity left by the first hit to run out.
  Frames(30);
  Shelter();
  // y grows downwards, so 40 less puts this rainbow above the boss's centre.
  Rainbow* falling = RainbowAt(boss->x, boss->y - 40, RAINBOW_DESTROY, 0.3f);
  // The contacts are filled by hand and checked directly, so this rainbow alone decides the result
  // and no step moves it first.
  boss->contacts.Clear();
  boss->contacts.PushBack(falling);
  ASSERT_TRUE(boss->CheckRainbowHits());
  EXPECT_EQ(boss->life, 8);
  EXPECT_EQ(falling->status, RAINBOW_SPENT);
  EXPECT_EQ(TheHero()->params->kills, kills + 1);
  Rainbow* below = RainbowAt(boss->x, boss->y + 40, RAINBOW_DESTROY, 0.3f);
  // Ends the immunity from the hit just taken; otherwise the unchanged life would not show that
  // the rainbow's position was the reason.
  boss->immunity_timer = -1;
  boss->contacts.Clear();
  boss->contacts.PushBack(below);
  boss->CheckRainbowHits();
  EXPECT_EQ(boss->life, 8) << "a falling rainbow below its centre does nothing";
}

TEST_F(BossPlay, TheBarShowsItsFullHalfUpToTheBossesPercentCentredAtTheViewsTop) {
  Play("insect", OpenMap(40, 14), Block("boss_spider", 10, 6), 20, 12);
  auto* boss = FindBoss<MonsterBossSpider>();
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(boss->bar_surface, nullptr);
  int w = static_cast<int>(boss->bar_surface->GetWidth());
  int h = static_cast<int>(boss->bar_surface->GetHeight());
  Surface* screen = game->GetScreen();
  Rect view;
  game->GetDisplay()->GetViewRect(&view);
  int left = view.left + ((view.right - view.left) - w) / 2;
  int top = view.top + 56;
  // Draws the bar alone on a black screen and returns one row of its pixels. The row at h / 4 runs
  // midway down a bar half as high as the picture.
  auto rowAt = [&](unsigned percent) {
    screen->Fill(0, 0, 0);
    // The qualified name calls the bar's own Draw with the given percent, whatever the boss
    // overrides.
    EXPECT_TRUE(boss->BossBar::Draw(0, 0, percent, true));
    std::vector<uint16_t> row;
    for (int i = 0; i < w; ++i) row.push_back(screen->GetPixel(left + i, top + h / 4));
    return row;
  };
  std::vector<uint16_t> full = rowAt(100), empty = rowAt(0), seventy = rowAt(70);
  // Rounded down to whole columns: a bar 200 wide has columns 0 to 139 full and the rest empty.
  int filled = 70 * w / 100;
  int differing = 0;
  for (int i = 0; i < w; ++i) {
    EXPECT_EQ(seventy[i], i < filled ? full[i] : empty[i]) << "column " << i;
    differing += full[i] != empty[i];
  }
  // If the halves looked alike, the column comparison above would pass whatever was drawn.
  EXPECT_GT(differing, w / 2) << "the two halves of the picture differ";
  // The percent follows from life during a step, so one frame turns 7 lives into 70.
  boss->life = 7;
  Frames(1);
  EXPECT_EQ(boss->percent, 70u);
  Shot("boss_bar_70.bmp");
}

TEST_F(BossPlay, ThePiraticBossesClawsReachForFarHeroesAndStrikeOnlyAtItsHeight) {
  Play("piratic", OpenMap(40, 14), Block("boss_piratic", 20, 12), 26, 12);
  auto* boss = FindBoss<MonsterBossPiratic>();
  ASSERT_NE(boss, nullptr);
  EXPECT_FLOAT_EQ(boss->speed, 0.8f);
  EXPECT_EQ(boss->life, 10);
  boss->speed = 0;  // it stands where it is for the claws
  Hero* hero = TheHero();
  // The hero is put back at the same offset before each step, so neither his own movement nor the
  // boss's changes the distance.
  auto stepWithHeroAt = [&](float dx, float dy, int frames) {
    for (int i = 0; i < frames; ++i) {
      Shelter();
      hero->x = boss->x + dx;
      hero->y = boss->y + dy;
      Frame(kStep);
    }
  };
  stepWithHeroAt(100, 0, 60);
  EXPECT_EQ(boss->left_links, 0) << "a hero within 196 pixels pulls no claw; both retract";
  EXPECT_EQ(boss->right_links, 0);
  // Far enough to the right to draw that claw, and 100 pixels up, beyond the height at which it
  // strikes.
  stepWithHeroAt(300, -100, 100);
  EXPECT_EQ(boss->right_links, 9) << "a far hero draws its side's chain out to 9 links, not 10";
  EXPECT_EQ(boss->left_links, 0);
  Shot("boss_piratic_claw.bmp");
  // Within the claw's reach: struck at the boss's height, not 40 pixels higher.
  float reach = static_cast<float>(boss->right_links * boss->tile_width + boss->claw_width);
  // The shelter of the earlier steps is lifted, or the claw could not hurt him.
  hero->invulnerable = false;
  hero->status = 0;
  hero->x = boss->x + reach - 10;
  hero->y = boss->y - 40;
  boss->link_timer = 10;
  // Think is called without a frame, so nothing else moves the two between placing the hero and
  // the check.
  boss->Think();
  EXPECT_FALSE(hero->IsDying());
  hero->y = boss->y - 20;
  boss->Think();
  EXPECT_TRUE(hero->IsDying());
  hero->status = 0;
}

TEST_F(BossPlay, TheNecroarchAndTheCaramelBossStopAtNineteenSummons) {
  struct Line {
    const char* world;
    const char* boss;
  } lines[] = {{"egypt", "necroarch"}, {"caramel", "boss_caramel"}};
  for (const Line& line : lines) {
    SCOPED_TRACE(line.boss);
    Play(line.world, OpenMap(40, 14), Block(line.boss, 10, 6), 30, 12);
    Monster* boss = FindBoss();
    ASSERT_NE(boss, nullptr);
    // Each class keeps its own counter. It goes on past the limit, so it tells how many periods
    // have come, not how many monsters were made.
    auto count = [&] {
      if (auto* necroarch = dynamic_cast<MonsterNecroarch*>(boss)) return necroarch->bomber_count;
      return dynamic_cast<MonsterBossCaramel*>(boss)->summon_count;
    };
    // 25 periods of at most 15 s, at 0.1 s a step, the boss held in place.
    for (int i = 0; i < 25 * 150 && count() < 25; ++i) {
      Shelter();
      // The pixel position of column 10, row 6, at 32 pixels a cell.
      boss->x = 320;
      boss->y = 192;
      // Renewed each step and longer than the step, so it never runs out and no hit ends the boss
      // early.
      boss->immunity_timer = 1;
      Frame(0.1f);
    }
    // More than 19 periods must have passed, or the limit would not have been put to the test.
    EXPECT_GE(count(), 21) << "periods kept coming";
    int made = 0;
    for (GameObject* object : ObjectList) {
      if (!object || object->vital_status == VITAL_DEAD) continue;
      // An object bears one name, so it adds at most one to the count.
      for (const char* name : {"bomber_met", "gum", "mm", "angel", "bear", "caramel"}) made += object->name == name;
    }
    if (dynamic_cast<MonsterNecroarch*>(boss))
      EXPECT_EQ(made, 19) << "19 bombers and no more";
    else
      EXPECT_TRUE(made > 0 && made <= 19) << made << " summoned";
  }
}
