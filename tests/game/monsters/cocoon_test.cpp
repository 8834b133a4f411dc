// Cocoons in a small level: waking, falling, opening, releasing one monster an interval and going, with the
// children they count, and their monsters kept by a save and load.
#include "base/qv/game/monsters/cocoon.h"

#include <gtest/gtest.h>

#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_generator.h"
#include "game/monsters/monster_fixture.h"

namespace {

class CocoonPlay : public MonsterPlay {
 protected:
  // A cocoon in a 40 x 14 insect level, the hero at tile 30, well beyond its 8 tiles.
  MonsterCoconGen* PlayCocoon(const char* type, float tileY, const std::string& keys = "") {
    Play("egypt", OpenMap(40, 14), Block(type, 10, tileY, keys), 30, 12);
    return Find<MonsterCoconGen>(type);
  }
  // Brings the hero within reach, then steps until the cocoon has opened; the seconds it took from the wake.
  float WakeAndOpen(MonsterCoconGen* cocoon) {
    TheHero()->x = cocoon->x + 200;
    float t = 0;
    for (int i = 0; i < 2000 && (cocoon->status != COCON_OPEN || cocoon->open_timer > 0); ++i, t += kStep) Frame(kStep);
    return t;
  }
  bool Exists(GameObject* object) {
    for (GameObject* listed : ObjectList)
      if (listed == object && object->vital_status != VITAL_DEAD) return true;
    return false;
  }
};

}  // namespace

TEST_F(CocoonPlay, StaysHiddenUntilAHeroComesWithinEightTilesThenFallsAndOpensInASecond) {
  MonsterCoconGen* cocoon = PlayCocoon("cocon", 6);
  ASSERT_NE(cocoon, nullptr);
  EXPECT_EQ(cocoon->monster_type, "monster_flight");
  EXPECT_EQ(cocoon->vital_status, VITAL_ACTIVE);
  EXPECT_FLOAT_EQ(cocoon->activate_dist, 256);
  Frames(50);
  EXPECT_EQ(cocoon->status, COCON_HIDDEN) << "the hero is 20 tiles away";
  // One pixel inside the 256 limit and at the same height, so the very next step must wake it.
  TheHero()->x = cocoon->x + 255;
  TheHero()->y = cocoon->y;
  Frames(1);
  EXPECT_EQ(cocoon->status, COCON_FALLING);
  float startY = cocoon->y;
  for (int i = 0; i < 1000 && cocoon->status == COCON_FALLING; ++i) Frame(kStep);
  EXPECT_EQ(cocoon->status, COCON_OPEN);
  EXPECT_GT(cocoon->y, startY + 100) << "it dropped to the floor";
  // Counts changes of frame_step; starting from -1 makes the first picture count. Steps 0, 0, 1,
  // 1, 2 give three stages.
  int stages = 0, last = -1;
  // 60 steps are 1.2 s, a little more than the opening second.
  for (int i = 0; i < 60 && cocoon->open_timer > 0; ++i) {
    Frame(kStep);
    if (cocoon->frame_step != last) ++stages, last = cocoon->frame_step;
    EXPECT_LE(cocoon->frame_step, 3);
  }
  EXPECT_GE(stages, 3) << "its opening stages show one after another";
  EXPECT_EQ(cocoon->children.Size(), 0u);
}

TEST_F(CocoonPlay, ReleasesOneMonsterAnIntervalUpToItsAmountAndGoesOneIntervalLater) {
  struct Line {
    const char* type;
    const char* keys;
    int amount;
    int frameBase;
    bool spawns;  // the type to release is registered
  } lines[] = {
      {"cocon_scarab", "amount=6\n", 3, 0, true},
      {"cocon_scarab", "amount=1\n", 3, 0, true},
      {"cocon_scarab", "", 3, 0, true},
      {"cocon", "", 4, 0, true},
      {"cocon", "amount=0\n", 0, 0, true},
      {"cocon", "amount=2\nmonster_type=no_such_monster\n", 2, 0, false},
      {"cocon", "amount=1\nmonster_type=monster_bird\n", 1, 4, true},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(std::string(line.type) + " " + line.keys);
    MonsterCoconGen* cocoon = PlayCocoon(line.type, 12, line.keys);
    ASSERT_NE(cocoon, nullptr);
    EXPECT_EQ(cocoon->amount, line.amount);
    EXPECT_EQ(cocoon->frame_base, line.frameBase);
    WakeAndOpen(cocoon);
    ASSERT_EQ(cocoon->status, COCON_OPEN);
    // Each release comes one interval (1 s, 50 steps) after the one before, the first after the opening.
    for (int n = 1; n <= line.amount; ++n) {
      Frames(48);
      EXPECT_EQ(cocoon->released, n - 1) << "not before its interval";
      Frames(4);
      ASSERT_EQ(cocoon->released, n);
      ASSERT_EQ(cocoon->children.Size(), static_cast<size_t>(n)) << "a null child counts too";
      GameObject* child = cocoon->children[static_cast<size_t>(n) - 1];
      EXPECT_EQ(child != nullptr, line.spawns);
      if (Monster* monster = dynamic_cast<Monster*>(child)) {
        EXPECT_EQ(monster->dir, n % 2 ? 1 : 2) << "they leave facing left, right, left...";
        EXPECT_NEAR(monster->x, cocoon->x, 4);
      }
      EXPECT_EQ(cocoon->template_block.GetValue("v_dir"), "up");
    }
    EXPECT_TRUE(cocoon->Draw());
    Frames(48);
    ASSERT_TRUE(Exists(cocoon)) << "it goes one interval after its last release";
    EXPECT_EQ(cocoon->released, line.amount);
    Frames(10);
    EXPECT_FALSE(Exists(cocoon));
  }
}

TEST_F(CocoonPlay, ItsMonstersOutliveItAndASaveAndLoad) {
  MonsterCoconGen* cocoon = PlayCocoon("cocon_scarab", 12, "amount=2\n");
  ASSERT_NE(cocoon, nullptr);
  WakeAndOpen(cocoon);
  Frames(160);
  ASSERT_EQ(cocoon->released, 3) << "a scarab nest releases three whatever its amount";
  ASSERT_EQ(Count("scarab"), 3);
  Frames(60);
  EXPECT_EQ(Count("cocon_scarab"), 0) << "the cocoon is gone";
  EXPECT_EQ(Count("scarab"), 3) << "its monsters stay in play";
  ASSERT_TRUE(game->SaveGame(SavePath("4.sav").c_str(), "cocoon"));
  ASSERT_TRUE(game->LoadGame(SavePath("4.sav").c_str()));
  game->wait_timer = -1;
  game->fade_timer = -1;
  ASSERT_TRUE(PlayFrom());
  EXPECT_EQ(Count("scarab"), 3);
}

TEST_F(CocoonPlay, AGeneratorsChildrenSurviveASaveAndLoadInMidRelease) {
  MonsterCoconGen* cocoon = PlayCocoon("cocon_scarab", 12, "amount=3\n");
  ASSERT_NE(cocoon, nullptr);
  WakeAndOpen(cocoon);
  // 1.1 s is just past the first release, so the save holds a cocoon with two monsters still to
  // come.
  Frames(55);
  ASSERT_EQ(cocoon->released, 1);
  ASSERT_TRUE(game->SaveGame(SavePath("5.sav").c_str(), "cocoon"));
  ASSERT_TRUE(game->LoadGame(SavePath("5.sav").c_str()));
  game->wait_timer = -1;
  game->fade_timer = -1;
  ASSERT_TRUE(PlayFrom());
  EXPECT_EQ(Count("scarab"), 1) << "the released monster is back";
  EXPECT_EQ(Count("cocon_scarab"), 1) << "and so is its cocoon";
}

// A save keeps what the cocoon's block said and how many it has let out: a loaded cocoon releases only the rest,
// and a hidden one wakes at its own distance and draws its own row. Blocks without these keys (a level's, or an
// older save's) read as the defaults above.
TEST_F(CocoonPlay, ASaveKeepsItsSettingsAndWhatItHasReleased) {
  struct Line {
    const char* keys;
    const char* releases;
    int amount;
    float activateDist;
    int releasedBeforeSave;
  } lines[] = {
      {"monster_type=monster_bird\namount=2\nactivate_dist=5\n", "monster_bird", 2, 160, 0},
      {"amount=3\n", "monster_flight", 3, 256, 1},
      {"monster_type=monster_bird\namount=3\nactivate_dist=6.5\n", "monster_bird", 3, 208, 2},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.keys);
    MonsterCoconGen* cocoon = PlayCocoon("cocon", 12, line.keys);
    ASSERT_NE(cocoon, nullptr);
    if (line.releasedBeforeSave > 0) {
      WakeAndOpen(cocoon);
      for (int i = 0; i < 500 && cocoon->released < line.releasedBeforeSave; ++i) Frame(kStep);
      ASSERT_EQ(cocoon->released, line.releasedBeforeSave);
    }
    int outBefore = Count(line.releases);
    ASSERT_TRUE(game->SaveGame(SavePath("4.sav").c_str(), "cocoon"));
    ASSERT_TRUE(game->LoadGame(SavePath("4.sav").c_str()));
    game->wait_timer = -1;
    game->fade_timer = -1;
    ASSERT_TRUE(PlayFrom());
    cocoon = Find<MonsterCoconGen>("cocon");
    ASSERT_NE(cocoon, nullptr);
    EXPECT_STREQ(cocoon->monster_type.CStr(), line.releases);
    EXPECT_EQ(cocoon->amount, line.amount);
    EXPECT_FLOAT_EQ(cocoon->activate_dist, line.activateDist);
    EXPECT_EQ(cocoon->frame_base, std::string(line.releases) == "monster_bird" ? 4 : 0);
    EXPECT_EQ(cocoon->released, line.releasedBeforeSave);
    EXPECT_EQ(Count(line.releases), outBefore) << "the released monsters came back with the save";
    if (line.releasedBeforeSave == 0) {
      // Hidden until a hero is within its own distance.
      TheHero()->x = cocoon->x + line.activateDist + 2;
      TheHero()->y = cocoon->y;
      Frames(1);
      EXPECT_EQ(cocoon->status, COCON_HIDDEN);
      TheHero()->x -= 4;
      Frames(1);
      EXPECT_NE(cocoon->status, COCON_HIDDEN);
    }
    WakeAndOpen(cocoon);
    for (int i = 0; i < 2000 && Exists(cocoon); ++i) Frame(kStep);
    EXPECT_FALSE(Exists(cocoon));
    EXPECT_EQ(Count(line.releases), outBefore + line.amount - line.releasedBeforeSave) << "only the rest came out";
  }
}
