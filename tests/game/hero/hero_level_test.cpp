// The hero in the real running game on the first generated level, with keys pressed as a person presses them:
// walking, jumping onto the first platform, throwing a rainbow and climbing it, and the last life's death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/input_messages.h"
#include "base/platform/key_state.h"
#include "base/platform/message_queue.h"
#include "base/qv/game/hero/rainbow.h"
#include "game/level/game_fixture.h"

namespace {

// The first level's hero stands at column 3 on the floor (row 39). The script reads no more of the level than
// that: it jumps right until it stands higher, and climbs the rainbow until it stands higher again.
constexpr float kFloorStand = 38 * 32;

class HeroLevel : public GameTest {
 protected:
  void Hold(std::vector<int> keys) {
    for (int key : held) platform::DispatchMessage(platform::KeyMessage(DisplayWindow(), key, false, false, false));
    for (int key : keys) platform::DispatchMessage(platform::KeyMessage(DisplayWindow(), key, true, false, false));
    held = keys;
  }
  // Frames with the keys held until the test holds, at most a limit; whether it came true.
  template <class Test>
  bool FramesUntil(Test test, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (test()) return true;
      Frame();
    }
    return test();
  }
  Hero* TheHero() { return GetHero(0); }
  // On solid ground above the height given, on the 32-pixel grid of the hero's feet.
  bool OnGroundAbove(float y) {
    Hero* hero = TheHero();
    bool onGround = (hero->status == HS_STAND || hero->status == HS_WALK) && !hero->free_below;
    return onGround && hero->y < y && hero->y == float(int(hero->y) / 32 * 32);
  }

  // Plays the climb and takes a shot after each part; the names of the shots written.
  std::vector<std::string> PlayTheClimb(const std::string& run) {
    HeroLevel& test = *this;
    std::vector<std::string> shots;
    auto shot = [&](const std::string& what) {
      std::string name = run + "_" + what + ".bmp";
      test.Shot(name);
      shots.push_back(name);
    };
    EXPECT_TRUE(test.PlayFrom());
    Hero* hero = test.TheHero();
    EXPECT_NE(hero, nullptr);
    if (!hero) return shots;
    EXPECT_EQ(hero->y, kFloorStand);
    shot("1_start");

    test.Hold({platform::VK_RIGHT});
    for (int i = 0; i < 20; ++i) test.Frame();
    EXPECT_GT(hero->x, 96 + 50);
    shot("2_walked_right");

    // Hops to the right, Up tapped each time, until one lands on a platform.
    for (int hop = 0; hop < 12 && !test.OnGroundAbove(kFloorStand); ++hop) {
      test.Hold({platform::VK_RIGHT, platform::VK_UP});
      test.Frame();
      test.Hold({platform::VK_RIGHT});
      EXPECT_TRUE(test.FramesUntil([&] { return hero->status == HS_RISE; }));
      test.FramesUntil([&] { return hero->status == HS_STAND || hero->status == HS_WALK; });
      for (int i = 0; i < 4 && !test.OnGroundAbove(kFloorStand); ++i) test.Frame();
    }
    EXPECT_TRUE(test.OnGroundAbove(kFloorStand));
    test.Hold({});
    test.Frame();
    const float platformStand = hero->y;
    shot("3_on_the_first_platform");

    test.Hold({platform::VK_SPACE});
    test.Frame();
    test.Hold({});
    // The level has a rainbow of its own; the thrown one is the newest.
    Rainbow* rainbow = RainbowList.Empty() ? nullptr : RainbowList[RainbowList.Size() - 1];
    EXPECT_TRUE(rainbow && rainbow->owner_id == hero->go_id);
    if (!rainbow) return shots;
    EXPECT_EQ(rainbow->y, platformStand);
    EXPECT_TRUE(test.FramesUntil([&] { return rainbow->status == RAINBOW_RUN; }));
    shot("4_rainbow_thrown");

    test.Hold({platform::VK_RIGHT});
    EXPECT_TRUE(test.FramesUntil([&] { return hero->x >= rainbow->x - 2; }));
    EXPECT_EQ(hero->status, HS_ON_RAINBOW);
    EXPECT_NEAR(platformStand - hero->y, 76, 1) << "on the top of the arc";
    shot("5_on_the_rainbow");

    // Up tapped from the top, steering right until the hero stands on something higher than the platform.
    test.Hold({platform::VK_RIGHT, platform::VK_UP});
    test.Frame();
    test.Hold({platform::VK_RIGHT});
    EXPECT_TRUE(test.FramesUntil([&] { return hero->status == HS_RISE; }));
    EXPECT_TRUE(test.FramesUntil([&] { return test.OnGroundAbove(platformStand); }));
    test.Hold({});
    test.Frame();
    shot("6_on_a_higher_platform");
    EXPECT_EQ(rainbow->status, RAINBOW_RUN) << "still standing behind the hero";
    return shots;
  }

  std::vector<int> held;
};

}  // namespace

TEST_F(HeroLevel, TheFirstLevelIsClimbedByJumpAndRainbowTheSameWayTwice) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  std::vector<std::string> first = PlayTheClimb("first");
  ASSERT_EQ(first.size(), 6u);
  game->EndGame();

  // A new game from the same calendar time, so the same seed, and the same clock: the same pictures.
  // The loader's first step runs at the game's last step time, which is 0 in a fresh process.
  clock = 1;
  game->now = 0;
  ASSERT_TRUE(game->NewGame());
  std::vector<std::string> second = PlayTheClimb("second");
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    std::string a = ReadTestFile(first[i]), b = ReadTestFile(second[i]);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << first[i] << " and " << second[i] << " differ";
  }
}

TEST_F(HeroLevel, TheDeathFromTheLastLifeEndsTheGameOneUpdateLater) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  game->hero_params->life = 0;
  ASSERT_TRUE(TheHero()->Hit());
  EXPECT_EQ(game->hero_params->life, -1);
  ASSERT_TRUE(FramesUntil([&] { return game->state != GS_PLAY; }, 100));
  EXPECT_EQ(game->state, GS_GAME_OVER_START);
  EXPECT_FALSE(game->IsGameOver());
  Frame();
  EXPECT_TRUE(game->IsGameOver());
  int sent = 0;
  for (const std::string& command : Commands().sent) sent += command == "game_over()";
  EXPECT_EQ(sent, 1);
}
