// The protective ring in the running game: it knocks out the monsters it touches, and a level that ends or a
// save that is loaded under live balls leaves nothing behind that points into the old hero.
#include <gtest/gtest.h>

#include "base/qv/game/hero/protective_balls.h"
#include "base/qv/game/level/game_main.h"
#include "game/monsters/monster_fixture.h"

namespace {

class RingPlay : public MonsterPlay {
 protected:
  int Balls() { return static_cast<int>(TheHero()->balls.ball_list.Size()); }
};

TEST_F(RingPlay, TheRingKnocksOutAMonsterThatWalksIntoIt) {
  Play("insect", OpenMap(24, 14), Block("monster", 9, 12, "dir=left\n"), 3, 12);
  TheHero()->StartMode(6);
  ASSERT_EQ(Balls(), 8);
  bool knocked = false;
  for (int i = 0; i < 300 && !knocked; ++i) {
    Frame(kStep);
    Monster* monster = Find("monster");
    knocked = !monster || monster->status == MONSTER_KILLED;
    ASSERT_FALSE(TheHero()->IsDying()) << "the ring reached it first";
  }
  EXPECT_TRUE(knocked);
  Shot("ring_knock_out.bmp");
}

TEST_F(RingPlay, EndingTheLevelOrLoadingASaveUnderLiveBallsRunsClean) {
  Play("insect", OpenMap(24, 14), "", 3, 12);
  TheHero()->StartMode(6);
  Frames(5);
  ASSERT_TRUE(game->SaveGame(SavePath("2.sav").c_str(), "ring"));
  ASSERT_TRUE(game->LoadGame(SavePath("2.sav").c_str()));
  for (int i = 0; i < 200 && game->state != GS_PLAY; ++i) Frame(kStep);
  ASSERT_EQ(game->state, GS_PLAY);
  ASSERT_NE(TheHero(), nullptr);
  EXPECT_EQ(Count("protective_green_ball"), 0) << "the balls are not part of the save";
  // Balls alive, and some on the kill list, when the level goes.
  TheHero()->StartMode(6);
  Frames(3);
  TheHero()->StartMode(6);
  EXPECT_EQ(Balls(), 16);
  game->DestroyLevel();
  EXPECT_EQ(ObjectList.Size(), 0u);
  ASSERT_TRUE(game->NewGame());
  game->wait_timer = -1;
  game->fade_timer = -1;
  ASSERT_TRUE(PlayFrom());
  TheHero()->StartMode(6);
  Frames(3);
}

}  // namespace
