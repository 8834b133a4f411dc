// The wand in a small caramel level: its reach for heroes, its bounce and retreat, the rainbows that break it, and
// its shaft drawn tile by tile.
#include "base/qv/game/monsters/wand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/collisions.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/platform.h"
#include "game/monsters/monster_fixture.h"

namespace {

class WandPlay : public MonsterPlay {
 protected:
  // A wand in a 40 x 14 level with the hero in view but never near it (more than 2 x max_len, |dx| + |dy|).
  Wand* PlayWand(const char* type, float tileX, float tileY, const std::string& keys = "") {
    Play("caramel", OpenMap(40, 14), Block(type, tileX, tileY, keys), tileX + 8, 12);
    return Find<Wand>(type);
  }
  // Whether the wand's own hero test hurts a hero standing at a place.
  bool HurtsHeroAt(Wand* wand, float atX, float atY) {
    Hero* hero = TheHero();
    int status = hero->status;
    hero->invulnerable = false;
    hero->x = atX;
    hero->y = atY;
    wand->CheckRainbowHits();
    bool hurt = hero->IsDying();
    hero->status = status;
    return hurt;
  }
};

// The rectangle both edge tables are measured from: 300..400 across, 200..232 down.
void SetTestBox(Wand* wand) {
  wand->hit_left = 300;
  wand->hit_top = 200;
  wand->hit_right = 400;
  wand->hit_bottom = 232;
}

}  // namespace

TEST_F(WandPlay, HurtsHeroesWithinThirtyPixelsOfItsRectangleOnly) {
  Wand* wand = PlayWand("wand", 10, 6);
  ASSERT_NE(wand, nullptr);
  EXPECT_TRUE(wand->HitBoxEmpty()) << "no hero was ever near";
  EXPECT_FALSE(HurtsHeroAt(wand, 340, 200)) << "an empty rectangle hurts nobody";
  SetTestBox(wand);
  struct Case {
    float x, y;
    bool hurt;
  } cases[] = {
      {270, 210, true}, {269, 210, false}, {430, 210, true}, {431, 210, false},
      {350, 170, true}, {350, 169, false}, {350, 262, true}, {350, 263, false},
  };
  for (const Case& c : cases) EXPECT_EQ(HurtsHeroAt(wand, c.x, c.y), c.hurt) << c.x << ", " << c.y;
  wand->status = MONSTER_KILLED;
  EXPECT_TRUE(HurtsHeroAt(wand, 350, 210)) << "its hero test does not look at its own state";
}

TEST_F(WandPlay, BouncesBetweenItsEndsNearAHeroAndRetractsWithAFrozenRectangleAlone) {
  Play("caramel", OpenMap(40, 14),
       Block("wand", 20, 11, "len=200\nmax_len=160\n") + Block("wand_left", 30, 11, "len=100\n"), 14, 12);
  Wand* right = Find<Wand>("wand");
  Wand* left = Find<Wand>("wand_left");
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->w_type, 0);
  EXPECT_EQ(left->dir, 1) << "a left wand starts shrinking";
  right->pause_timer = -1;
  right->pause_moment = RandomMoment(1000, 0);
  right->turn_moment = RandomMoment(1000, 0);
  right->pause_moment.offset = right->turn_moment.offset = 999;
  // As the block made it (the loader's own step has already moved it).
  right->len = 200;
  right->dir = 2;
  Frames(1);
  EXPECT_FLOAT_EQ(right->len, 160) << "cut to max_len in its first step with a hero near";
  EXPECT_EQ(right->dir, 1);
  EXPECT_EQ(right->hit_left, static_cast<int>(right->x + 26));
  EXPECT_EQ(right->hit_right, static_cast<int>(right->x + 160));
  float before = right->len;
  Frames(10);
  EXPECT_NEAR(right->len, before - 10 * 2 * right->speed, 0.01f) << "then it shrinks at its speed";
  int frozenLeft = right->hit_left, frozenRight = right->hit_right;
  // The hero goes: more than 2 x max_len away (|dx| + |dy|); the wand retracts and keeps its last rectangle.
  TheHero()->x = right->x + 400;
  for (int i = 0; i < 200; ++i) {
    TheHero()->x = right->x + 400;
    Frame(kStep);
  }
  EXPECT_FLOAT_EQ(right->len, 0);
  EXPECT_EQ(right->hit_left, frozenLeft);
  EXPECT_EQ(right->hit_right, frozenRight);
}

TEST_F(WandPlay, OnlyAGrowingRainbowTouchingItsRectangleBreaksIt) {
  Wand* wand = PlayWand("wand", 10, 6);
  ASSERT_NE(wand, nullptr);
  Rainbow* probe = RainbowAt(0, 0, RAINBOW_RUN, 0);
  int radius = static_cast<int>(probe->r);
  ASSERT_GT(radius, 0);
  EXPECT_FALSE(WandRainbowTest(wand, probe)) << "an empty rectangle collides with nothing";
  SetTestBox(wand);
  struct Case {
    float x, y;
    bool touches;
  } cases[] = {
      {300.0f - radius, 210, true},  {299.0f - radius, 210, false}, {400.0f + radius, 210, true},
      {401.0f + radius, 210, false}, {350, 200.0f - radius, true},  {350, 199.0f - radius, false},
      {350, 232.0f + radius, true},  {350, 233.0f + radius, false},
  };
  for (const Case& c : cases) {
    probe->x = c.x;
    probe->y = c.y;
    probe->contacts.Clear();
    wand->contacts.Clear();
    EXPECT_EQ(WandRainbowTest(wand, probe), c.touches) << c.x << ", " << c.y;
    EXPECT_EQ(RainbowWandTest(probe, wand), c.touches);
    EXPECT_FALSE(WandRainbowTest(probe, wand)) << "the wand comes first";
  }
  probe->x = 350;
  probe->y = 210;
  for (RainbowState harmless : {RAINBOW_RUN, RAINBOW_DESTROY}) {
    probe->status = harmless;
    probe->x = 350;
    probe->y = 210;
    Frames(1);
    EXPECT_NE(wand->status, MONSTER_KILLED) << "a standing or falling rainbow does nothing";
  }
  probe->status = RAINBOW_CREATION;
  probe->timer = 0.3f;
  probe->x = 350;
  probe->y = 210;
  Frames(2);
  EXPECT_EQ(wand->status, MONSTER_KILLED) << "a growing one starts its death arc";
}

TEST_F(WandPlay, AWandAndATouchingRainbowHoldEachOtherOnce) {
  Wand* wand = PlayWand("wand", 10, 6);
  ASSERT_NE(wand, nullptr);
  SetTestBox(wand);
  wand->speed = 0;
  Rainbow* rainbow = RainbowAt(350, 210, RAINBOW_RUN, 0);
  auto times = [](const GameObject* holder, const GameObject* other) {
    int n = 0;
    for (const GameObject* contact : holder->contacts) n += contact == other;
    return n;
  };
  // Higher and lower than the wand: the pair is tested in either order.
  for (float rainbowY : {150.0f, 260.0f}) {
    rainbow->y = rainbowY;
    rainbow->vital_status = VITAL_ACTIVE;
    Frames(1);
    ASSERT_EQ(wand->hit_top, 200) << "the wand kept its test rectangle";
    EXPECT_EQ(times(wand, rainbow), 1) << rainbowY;
    EXPECT_EQ(times(rainbow, wand), 1) << rainbowY;
  }
}

TEST_F(WandPlay, TheShaftGrowsTileByTileAndATileOfNoSizeDrawsNothing) {
  Play("caramel", OpenMap(20, 14),
       Block("wand", 2, 4, "len=0\n") + Block("wand", 2, 6, "len=40\n") + Block("wand", 2, 8, "len=100\n") +
           Block("wand_left", 17, 4, "len=0\n") + Block("wand_left", 17, 6, "len=40\n") +
           Block("wand_left", 17, 8, "len=140\n"),
       9, 12);
  // No step moves them: every wand keeps its length for the picture.
  for (GameObject* object : ObjectList)
    if (Wand* wand = dynamic_cast<Wand*>(object)) wand->speed = 0;
  Frames(3);
  Shot("wand_lengths.bmp");
  Wand* wand = Find<Wand>("wand", 2);
  ASSERT_NE(wand, nullptr);
  ASSERT_NE(wand->tile_sheet, nullptr);
  uint32_t cols = wand->tile_sheet->GetCols(), rows = wand->tile_sheet->GetRows();
  // A grid wider than the picture gives frames of no width.
  wand->tile_sheet->SetGrid(wand->tile_sheet->GetImageWidth() + 1, rows);
  ASSERT_EQ(wand->tile_sheet->GetFrameWidth(), 0u);
  EXPECT_FALSE(wand->Draw());
  wand->tile_sheet->SetGrid(cols, rows);
  EXPECT_TRUE(wand->Draw());
}

// Only 0 is a left wand: any other "w_type" makes a right one, in its motion, its rectangle and its picture alike.
TEST_F(WandPlay, EveryWTypeButZeroIsARightWand) {
  const char* const keys = "len=100\nmax_len=400\n";
  Play("caramel", OpenMap(40, 14),
       Block("wand", 4, 4, std::string("w_type=1\n") + keys) + Block("wand", 4, 6, std::string("w_type=2\n") + keys) +
           Block("wand_left", 4, 8, std::string("w_type=-7\n") + keys),
       14, 12);
  std::vector<Wand*> wands = {Find<Wand>("wand", 0), Find<Wand>("wand", 1), Find<Wand>("wand_left")};
  for (Wand* wand : wands) {
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ(wand->w_type, 1);
    EXPECT_EQ(wand->dir, 2) << "it starts growing";
    // Standing at the same length and frame for the picture (the loader's step has moved them).
    wand->speed = 0;
    wand->len = 100;
    wand->phase = wands[0]->phase;
  }
  Frames(2);
  Surface* screen = display->GetScreen();
  for (Wand* wand : wands) {
    int x = static_cast<int>(wand->x), y = static_cast<int>(wand->y);
    EXPECT_EQ(wand->hit_left, x + 26) << "the rectangle to the right";
    EXPECT_EQ(wand->hit_right, x + 100);
    PropertyBlock saved;
    ASSERT_TRUE(wand->SaveProperties(saved));
    EXPECT_STREQ(saved.GetValue("w_type").CStr(), "1");
    // Drawn alone on black: the shaft and the tip lie right of the base.
    screen->Fill(0, 0, 0);
    ASSERT_TRUE(wand->Draw());
    int left = 1 << 30, right = -1;
    for (int dy = 0; dy < 32; ++dy)
      for (int dx = -200; dx < 200; ++dx)
        if (PixelAt(screen, x + dx, y + dy) != 0) {
          left = std::min(left, dx);
          right = std::max(right, dx);
        }
    EXPECT_GE(left, 0) << "the wand at row " << y / 32;
    EXPECT_GE(right, 100) << "the wand at row " << y / 32;
  }
}

// Lengths from the file that no int shaft can hold are held to the widest level's width.
TEST_F(WandPlay, LengthsBeyondTheWidestLevelAreHeldToIt) {
  Play("caramel", OpenMap(40, 14),
       Block("wand", 4, 8, "len=1e30\nmax_len=1e30\n") + Block("wand_left", 36, 8, "len=-1e30\nmax_len=-3e38\n"), 14,
       12);
  Wand* right = Find<Wand>("wand");
  Wand* left = Find<Wand>("wand_left");
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  const float widest = Platform::kMaxMapCells * 32.0f;
  EXPECT_FLOAT_EQ(right->max_len, widest);
  EXPECT_LE(right->len, widest);
  EXPECT_FLOAT_EQ(left->max_len, -widest);
  EXPECT_GE(left->len, -widest);
  right->len = widest;
  left->len = -widest;
  Frames(3);  // steps and pictures with the longest shaft
  EXPECT_TRUE(right->Draw());
  EXPECT_TRUE(left->Draw());
}
