// The water of a level: the warning before the flood, the rising line, bubbles, drowning, the flood sound's
// volume and the picture of the water.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/framework/fast_math.h"
#include "base/qv/game/effects/bubble.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "game/monsters/monster_fixture.h"

namespace {

// The sound layer also keeping the last volume set for each sound.
class VolumeSounds : public RecordingSoundManager {
 public:
  bool SetVolume(uint32_t handle, int volume) override {
    volumes[handle] = volume;
    return RecordingSoundManager::SetVolume(handle, volume);
  }
  std::map<uint32_t, int> volumes;
};

class VolumeSoundsUtil : public UtilImpl {
 public:
  SoundManager* GetSoundManager() override { return &sounds; }
  VolumeSounds sounds;
};

class Water : public MonsterPlay {
 protected:
  void SetUp() override {
    MonsterPlay::SetUp();
    GetGraph()->SetUtil(&sound_util);
    game->SetUtil(&sound_util);
  }
  int Plays(const char* sound) { return sound_util.sounds.CountOf(SoundSample(sound, "default").handle); }
  int Volume(const char* sound) { return sound_util.sounds.volumes[SoundSample(sound, "default").handle]; }
  VolumeSoundsUtil sound_util;

  // A 24-column level with a ledge at row 8 (columns 1 to 5) that the hero stands on, and a water block.
  // Walls at columns 12 and 18 keep a monster between them on the floor.
  void PlayWater(const std::string& water, const std::string& blocks, int height = 14) {
    std::vector<MapCell> cells = {{1, 8, '{'}, {2, 8, '{'}, {3, 8, '{'}, {4, 8, '{'}, {5, 8, '{'}};
    for (int row = height - 5; row < height - 1; ++row) {
      cells.push_back({12, row, '{'});
      cells.push_back({18, row, '{'});
    }
    Play("insect", OpenMap(24, height, cells), blocks, 3, 7, water);
  }
  int Line() { return game->world_height - static_cast<int>(game->water_height); }
  int CountOfName(const char* name) {
    int count = 0;
    for (GameObject* object : ObjectList) count += object && object->name == name;
    return count;
  }
};

TEST_F(Water, TheWarningComesAtFiveSecondsThenTheWaterRisesDrownsTheMonsterAndEndsTheGame) {
  PlayWater("wait_start=7\nheight=32\nspeed=40\n", Block("monster", 15, 12, "dir=left\n"));
  float start = game->wait_start;
  EXPECT_LE(start, 7);
  EXPECT_GT(start, 6.5f);
  Frames(static_cast<int>((start - 5.1f) / kStep));
  EXPECT_EQ(CountOfName("show_label"), 0);
  EXPECT_EQ(Plays("hurry_up"), 0);
  Frames(10);
  EXPECT_EQ(CountOfName("show_label"), 1) << "the caption comes in the step that passes 5 s";
  EXPECT_EQ(Plays("hurry_up"), 1);
  EXPECT_EQ(game->state, GS_PLAY);
  for (int i = 0; i < 400 && game->state == GS_PLAY; ++i) Frame(kStep);
  EXPECT_EQ(CountOfName("show_label"), 1) << "and only then";
  ASSERT_EQ(game->state, GS_FLOOD);
  EXPECT_LE(game->wait_start, 0);
  EXPECT_EQ(Plays("flood"), 1);
  Render();
  Shot("water_1_flood_starts.bmp");
  // It rises at its speed from 32 pixels above the bottom.
  float height = game->water_height;
  EXPECT_NEAR(height, 32, 1);
  Monster* monster = Find("monster");
  ASSERT_NE(monster, nullptr);
  EXPECT_NE(monster->status, MONSTER_KILLED);
  Frames(50);
  EXPECT_NEAR(game->water_height - height, 40, 1) << "40 pixels in a second";
  EXPECT_TRUE(Find("monster") == nullptr || Find("monster")->status == MONSTER_KILLED)
      << "the monster below the line is hit";
  EXPECT_GT(CountOfName("bubble"), 0) << "bubbles below the surface";
  EXPECT_FLOAT_EQ(BubbleSurface, static_cast<float>(Line() + 16));
  Render();
  Shot("water_2_rising.bmp");
  Hero* hero = TheHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(game->state, GS_FLOOD) << "the hero on the ledge is still dry";
  int frames = 0;
  while (game->state == GS_FLOOD && frames++ < 500) Frame(kStep);
  EXPECT_NE(game->state, GS_FLOOD) << "the game is over once the hero is below the line";
  EXPECT_LT(static_cast<float>(Line()), hero->y + 1);
  EXPECT_GT(game->hero_params->life, 0) << "whatever his lives";
  Shot("water_3_drowned.bmp");
}

TEST_F(Water, WithoutAHeightTheWaterStartsTwoHundredPixelsBelowTheHeroAndTheFloodSoundsByDistance) {
  PlayWater("wait_start=0.5\nheight=0\nspeed=0\n", "", 30);
  Frames(40);
  ASSERT_EQ(game->state, GS_FLOOD);
  Hero* hero = TheHero();
  EXPECT_NEAR(game->water_height, static_cast<float>(game->world_height) - hero->y - 200, 1);
  // Distance to volume: 400 or more pixels are silent, the line itself is full volume.
  struct Case {
    float distance;
    int volume;
  } cases[] = {{0, 255}, {200, 127}, {399, 0}, {400, 0}, {600, 0}};
  for (const Case& c : cases) {
    game->water_height = static_cast<float>(game->world_height) - hero->y - c.distance;
    game->water_speed = 0;
    Frame(kStep);
    EXPECT_NEAR(Volume("flood"), c.volume, 1) << c.distance;
  }
}

// Once the goal is reached the countdown goes on, but the water neither starts nor rises, nothing drowns in it,
// and what had risen stays drawn until the level ends.
TEST_F(Water, AtTheGoalTheCountdownGoesOnButTheWaterNeitherStartsNorRisesNorDrownsAndStaysDrawn) {
  struct Case {
    const char* name;
    bool flooding;  // the goal is reached during the flood, the line above the hero and the monster
  } cases[] = {{"reached while counting down", false}, {"reached in the flood", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayWater(c.flooding ? "wait_start=0.1\nheight=32\nspeed=40\n" : "wait_start=1\nheight=32\nspeed=40\n",
              Block("monster", 15, 12, "dir=left\n"));
    Hero* hero = TheHero();
    Monster* monster = Find("monster");
    ASSERT_TRUE(hero && monster);
    if (c.flooding) {
      for (int i = 0; i < 50 && game->state != GS_FLOOD; ++i) Frame(kStep);
      ASSERT_EQ(game->state, GS_FLOOD);
      game->water_height = static_cast<float>(game->world_height) - hero->y + 48;
    }
    const int floods = Plays("flood");
    const float height = game->water_height, wait = game->wait_start;
    game->state = GS_GOAL;
    game->goal_timer = 10;
    Frames(75);
    ASSERT_EQ(game->state, GS_GOAL);
    EXPECT_NEAR(game->wait_start, wait - 1.5f, 0.05f) << "the countdown goes on";
    EXPECT_EQ(game->water_height, height) << "the water does not rise";
    EXPECT_EQ(Plays("flood"), floods) << "nor does a flood start";
    EXPECT_FALSE(hero->IsDying());
    EXPECT_NE(monster->status, MONSTER_KILLED);
    if (!c.flooding) continue;
    // The water over the hero, drawn, against the same view without it.
    Render();
    Shot("water_at_the_goal.bmp");
    Surface* screen = display->GetScreen();
    const int x = TruncToInt(hero->x), y = TruncToInt(hero->y) + 20;
    std::vector<uint16_t> withWater;
    for (int dx = -40; dx < 40; ++dx) withWater.push_back(screen->GetPixel(x + dx, y));
    game->water_height = 0;
    Render();
    std::vector<uint16_t> without;
    for (int dx = -40; dx < 40; ++dx) without.push_back(screen->GetPixel(x + dx, y));
    EXPECT_NE(withWater, without) << "the water stays drawn";
  }
}

}  // namespace

// A file's height or speed that no int water line can hold: the height is kept within the level and the speed to
// what a step can add, so the flood starts, rises or drains away with its line in the int range.
TEST_F(Water, HeightsAndSpeedsFromTheFileAreHeldToWhatTheLevelCanHold) {
  const struct {
    const char* water;
    float height;  // as read, the level being 448 pixels high
  } cases[] = {
      {"height=1e10\n", 448},           {"height=1e30\n", 448},          {"height=-1e30\n", 0},
      {"height=64\nspeed=-1e30\n", 64}, {"height=64\nspeed=1e30\n", 64}, {"height=448.5\n", 448},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.water);
    PlayWater(std::string("wait_start=0.2\n") + c.water, "");
    EXPECT_FLOAT_EQ(game->water_height, c.height);
    Frames(30);
    EXPECT_LE(game->water_height, 448 + 1e6f * 0.03f);
    EXPECT_GE(game->water_height, -1e6f * 0.03f);
  }
  // Within the level the values are kept as written.
  PlayWater("wait_start=100\nheight=96.5\nspeed=-3\n", "");
  EXPECT_FLOAT_EQ(game->water_height, 96.5f);
  EXPECT_FLOAT_EQ(game->water_speed, -3);
}
