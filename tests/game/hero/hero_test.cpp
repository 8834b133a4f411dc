// The hero: movement under the controls at a fixed step on small maps, the camera, lives, death and coming back.
#include "base/qv/game/hero/hero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "game/hero/hero_fixture.h"

namespace {

constexpr uint32_t kLeft = INPUT_LEFT;
constexpr uint32_t kRight = INPUT_RIGHT;
constexpr uint32_t kUp = INPUT_UP;
constexpr uint32_t kFire = INPUT_FIRE;

// One step at 1/64 s and the default speed 1.5: 150 pixels per second.
constexpr float kStep = 2.34375f;

// What a movement run measured: the last place, the highest point, and the step at which it stood again.
struct Trace {
  float x = 0;
  float y = 0;
  float top = 1e9f;
  int status = 0;
  int stood_at = -1;  // first step after leaving the ground at which the hero stands on it again
  int rise_at = -1;   // first step in HS_RISE
};

struct Phase {
  uint32_t bits;
  int steps;
};

struct MovementCase {
  const char* name;
  int cols;
  int rows;
  std::vector<MapCell> cells;
  float tileX, tileY;
  std::vector<Phase> script;
  // Expected; NAN where the case does not check it.
  float x, y, rise;
  int stood_at, rise_at;
  Rect view;  // all 0 where not checked
};

class HeroMovement : public HeroWorld {
 protected:
  Trace Play(const std::vector<Phase>& script) {
    Trace run;
    float ground = hero->y;
    bool left = false;
    int step = 0;
    for (const Phase& phase : script)
      for (int i = 0; i < phase.steps; ++i) {
        Step(phase.bits);
        ++step;
        if (hero->y < run.top) run.top = hero->y;
        if (hero->status == HS_RISE && run.rise_at < 0) run.rise_at = step;
        if (hero->status != HS_STAND && hero->status != HS_WALK) left = true;
        if (left && run.stood_at < 0 && hero->status == HS_STAND && hero->y == ground) run.stood_at = step;
      }
    run.x = hero->x;
    run.y = hero->y;
    run.status = hero->status;
    return run;
  }
};

}  // namespace

TEST_F(HeroMovement, TheMovementTableAtOneSixtyFourthOfASecond) {
  // The hero stands at (320, 384), its feet on the floor row 13 (416). A rise starts on the fourth step (three
  // crouching steps), moves one step a step, and stops at the first height at or over its limit; coming down
  // takes as many steps as the rise, and the hero stands in the step after.
  const float x0 = 320, y0 = 384;
  const MovementCase cases[] = {
      {"walk right 100 steps: the first only starts walking",
       20,
       14,
       {},
       10,
       12,
       {{kRight, 100}},
       x0 + 99 * kStep,
       y0,
       NAN,
       -1,
       -1,
       {}},
      {"walk left 100 steps", 20, 14, {}, 10, 12, {{kLeft, 100}}, x0 - 99 * kStep, y0, NAN, -1, -1, {}},
      {"Up tapped: the rise ends at 64 or just over",
       20,
       14,
       {},
       10,
       12,
       {{kUp, 1}, {0, 80}},
       x0,
       y0,
       28 * kStep,
       4 + 28 + 28 + 1,
       4,
       {}},
      {"Up held: the limit doubles after 48 pixels",
       20,
       14,
       {},
       10,
       12,
       {{kUp, 115}},
       x0,
       y0,
       55 * kStep,
       4 + 55 + 55 + 1,
       4,
       {}},
      {"a wall column stops the walk 16 pixels before it",
       20,
       14,
       {{15, 12, '|'}},
       10,
       12,
       {{kRight, 100}},
       x0 + 62 * kStep,
       y0,
       NAN,
       -1,
       -1,
       {}},
      {"a ceiling ends a held rise: the cell 32 above the centre",
       20,
       14,
       {{10, 7, '{'}},
       10,
       12,
       {{kUp, 60}, {0, 40}},
       x0,
       y0,
       41 * kStep,
       4 + 42 + 41 + 1,
       4,
       {}},
      {"a platform cell above does not stop the rise",
       20,
       14,
       {{10, 7, 'O'}},
       10,
       12,
       {{kUp, 1}, {0, 70}},
       x0,
       y0,
       28 * kStep,
       4 + 28 + 28 + 1,
       4,
       {}},
      {"the camera at a level's right edge: the hero kept 16 inside, the view at the edge",
       25,
       14,
       {},
       790.0f / 32,
       12,
       {{0, 1}},
       784,
       y0,
       NAN,
       -1,
       -1,
       {160, 35, 800, 448}},
      {"a level smaller than the view keeps the view at its top-left",
       15,
       10,
       {},
       5,
       8,
       {{0, 1}},
       160,
       256,
       NAN,
       -1,
       -1,
       {0, 0, 480, 320}},
  };
  for (const MovementCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(OpenMap(c.cols, c.rows, c.cells), c.tileX, c.tileY);
    Trace run = Play(c.script);
    if (!std::isnan(c.x)) { EXPECT_FLOAT_EQ(run.x, c.x); }
    if (!std::isnan(c.y)) { EXPECT_FLOAT_EQ(run.y, c.y); }
    if (!std::isnan(c.rise)) { EXPECT_FLOAT_EQ(c.y - run.top, c.rise); }
    if (c.stood_at >= 0) { EXPECT_EQ(run.stood_at, c.stood_at); }
    if (c.rise_at >= 0) { EXPECT_EQ(run.rise_at, c.rise_at); }
    if (c.view.right) {
      Rect view;
      display->GetViewRect(&view);
      EXPECT_EQ(view.left, c.view.left);
      EXPECT_EQ(view.top, c.view.top);
      EXPECT_EQ(view.right, c.view.right);
      EXPECT_EQ(view.bottom, c.view.bottom);
    }
    DeleteAllObjects();
  }
}

namespace {

// key=value lines; "#" starts a comment.
std::map<std::string, double> ReadMotionFile(const char* path) {
  std::map<std::string, double> values;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    values[line.substr(0, equals)] = std::stod(line.substr(equals + 1));
  }
  return values;
}

}  // namespace

// The data generator's numbers for the hero are the game's: the levels are judged with them.
TEST_F(HeroMovement, ReachesTheNumbersTheLevelsAreMadeWith) {
  std::map<std::string, double> motion = ReadMotionFile(TOFFEEDEN_HERO_MOTION);
  if (motion.empty()) GTEST_SKIP() << "no " TOFFEEDEN_HERO_MOTION " yet";
  auto value = [&](const char* key) {
    EXPECT_TRUE(motion.count(key)) << key;
    return static_cast<float>(motion[key]);
  };
  dt = value("step_seconds");
  const float tolerance = 1e-3f;
  EXPECT_FLOAT_EQ(value("walk_speed"), game->hero_params->speed);

  Load(OpenMap(20, 14), 5, 12);
  EXPECT_EQ(game->platform->tile_width, value("tile"));
  Step(kRight);
  float before = hero->x;
  Step(kRight);
  EXPECT_NEAR(hero->x - before, value("walk_step"), tolerance);
  EXPECT_NEAR(value("walk_step"), dt * value("speed_unit") * value("walk_speed"), tolerance);

  // A jump started while walking drifts the way the hero faces, with no sideways key held.
  Step(kUp);
  Steps(value("crouch_steps") - 1);
  EXPECT_EQ(hero->status, HS_RISE) << "the rise begins on the crouch's last step";
  before = hero->x;
  Step();
  EXPECT_NEAR(hero->x - before, value("jump_drift_step"), tolerance);
  DeleteAllObjects();

  struct Jump {
    uint32_t held;
    const char* key;
  };
  for (Jump jump : {Jump{0, "tapped_jump"}, Jump{kUp, "held_jump"}}) {
    Load(OpenMap(20, 14), 10, 12);
    float ground = hero->y, top = hero->y;
    Step(kUp);
    for (int i = 0; i < 200; ++i) {
      Step(jump.held);
      top = std::min(top, hero->y);
    }
    EXPECT_NEAR(ground - top, value(jump.key), tolerance) << jump.key;
    DeleteAllObjects();
  }

  // Off a ledge: falling is twice the walk.
  Load(OpenMap(20, 14), 10, 5);
  Steps(2);
  before = hero->y;
  Step();
  EXPECT_EQ(hero->status, HS_FALL);
  EXPECT_NEAR(hero->y - before, value("fall_step"), tolerance);
  DeleteAllObjects();

  // The ground test's window over a floor row.
  Load(OpenMap(20, 14), 10, 12);
  float ground = hero->y;
  hero->y = hero->prev_y = ground + value("land_window");
  EXPECT_FALSE(hero->IsFreeBelow(*game->platform, 0));
  hero->y = hero->prev_y = ground + value("land_window") + 0.5f;
  EXPECT_TRUE(hero->IsFreeBelow(*game->platform, 0));
  hero->y = hero->prev_y = ground;

  // The thrown rainbow, the arc the hero walks on, and the jump off its top.
  Step(kFire);
  ASSERT_EQ(RainbowList.Size(), 1u);
  Rainbow* rainbow = RainbowList[0];
  EXPECT_FLOAT_EQ(rainbow->r, value("rainbow_radius"));
  EXPECT_FLOAT_EQ(rainbow->x - hero->x, value("rainbow_throw"));
  EXPECT_FLOAT_EQ(rainbow->y, ground);
  while (rainbow->status != RAINBOW_RUN) Step();
  float top = ground;
  while (hero->x < rainbow->x) {
    Step(kRight);
    top = std::min(top, hero->y);
  }
  EXPECT_EQ(hero->status, HS_ON_RAINBOW);
  EXPECT_NEAR(ground - top, value("rainbow_stand"), 0.05f);
  EXPECT_FLOAT_EQ(value("rainbow_stand"), value("rainbow_radius") - value("rainbow_inset"));
  Step(kUp);
  EXPECT_EQ(hero->status, HS_JUMP_START);
  EXPECT_NEAR(std::hypot(hero->x - rainbow->x, hero->y - rainbow->y), value("rainbow_jump_base"), tolerance);
}

namespace {

// A monster that only stands where it is put; whether it hurts is the danger test's answer.
class StandingMonster : public GameObject {
 public:
  StandingMonster(float atX, float atY) : GameObject(EmptyPropertyBlock()) {
    go_type = GO_MONSTER;
    x = prev_x = atX;
    y = prev_y = atY;
    vital_status = VITAL_ACTIVE;
  }
  bool Update() override { return true; }
  bool Draw() override { return false; }
  bool Hit() override { return false; }
};

bool AlwaysDangerous(GameObject*) { return true; }

using HeroLives = HeroWorld;

}  // namespace

TEST_F(HeroLives, AHitCostsALifeTheDeathLastsASecondAndTheHeroComesBackInvulnerable) {
  SetMonsterDangerTest(AlwaysDangerous);
  Load(OpenMap(20, 14), 10, 12);
  float diedAtX = hero->x;
  new StandingMonster(hero->x, hero->y);
  game->hero_params->speed = 2.5f;
  game->hero_params->rainbow_shot_count = 3;

  // The contact hurts first in the step; on the ground the state step then begins the death at once.
  Step();
  EXPECT_EQ(hero->status, HS_DEATH);
  EXPECT_EQ(game->hero_params->life, 2);
  EXPECT_EQ(game->hero_params->speed, 1.5f) << "a death takes the power-ups";
  EXPECT_EQ(game->hero_params->rainbow_shot_count, 1);
  EXPECT_FALSE(hero->Hit()) << "a dead hero is not hurt again";
  Step(kFire);
  EXPECT_TRUE(RainbowList.Empty()) << "the dead cannot throw";

  // The animation lasts one second; the step after it the hero stands up where it died.
  int deathSteps = 2;
  while (hero->status == HS_DEATH) {
    Step();
    ++deathSteps;
  }
  EXPECT_EQ(deathSteps, 66) << "64 steps are 1 s exactly, and the delay must be passed";
  EXPECT_EQ(hero->status, HS_WALK);
  EXPECT_TRUE(hero->invulnerable);
  EXPECT_EQ(hero->x, diedAtX);
  EXPECT_EQ(game->hero_params->life, 2) << "the monster's touch is refused while invulnerable";

  // Four seconds later the same monster hurts again.
  int invulnerableSteps = 0;
  while (hero->invulnerable) {
    Step();
    ++invulnerableSteps;
  }
  EXPECT_EQ(invulnerableSteps, 4 * 64 + 1);
  EXPECT_EQ(hero->status, HS_DEATH) << "in the step the protection ends";
  EXPECT_EQ(game->hero_params->life, 1);
  SetMonsterDangerTest(nullptr);
}

TEST_F(HeroLives, TheDeathFromTheLastLifeEndsTheGame) {
  Load(OpenMap(20, 14), 10, 12);
  game->state = GS_PLAY;
  game->hero_params->life = 0;
  EXPECT_TRUE(hero->Hit());
  EXPECT_EQ(game->hero_params->life, -1);
  Steps(1 + 64);
  EXPECT_EQ(hero->status, HS_DEATH);
  EXPECT_EQ(game->state, GS_PLAY);
  Step();
  EXPECT_EQ(game->state, GS_GAME_OVER_START) << "the step the death ends, the game is told";
}

TEST_F(HeroLives, AnInvulnerableHeroIsDrawnHalfBlended) {
  Load(OpenMap(20, 14), 10, 12);
  Step();
  Surface* screen = display->GetScreen();
  int centreX = TruncToInt(hero->x), centreY = TruncToInt(hero->y);
  auto drawHero = [&](bool invulnerable) {
    hero->invulnerable = invulnerable;
    screen->Fill(0, 0, 255);
    hero->Draw();
    return screen->GetPixel(centreX, centreY);
  };
  screen->Fill(0, 0, 255);
  const uint16_t background = screen->GetPixel(0, 0);
  Rect frame;
  ASSERT_TRUE(hero->sprite_current->GetFrameRect(&frame, uint32_t(hero->frame)));
  const uint16_t source = hero->sprite_current->GetImage()->GetPixel(frame.left + 32, frame.top + 32);
  ASSERT_NE(source, background);
  // Each channel halved and added: the cheap half blend of alpha 127.
  const uint16_t half = 0x7BEF;
  EXPECT_EQ(drawHero(true), uint16_t(((source >> 1) & half) + ((background >> 1) & half)));

  ASSERT_EQ(RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR "/hero'"), 0);
  for (bool invulnerable : {false, true}) {
    hero->invulnerable = invulnerable;
    game->platform->tiles->InvalidateAll();
    Shot(invulnerable ? TOFFEEDEN_SHOT_DIR "/hero/invulnerable.bmp" : TOFFEEDEN_SHOT_DIR "/hero/opaque.bmp");
  }
}

namespace {

constexpr uint32_t kDown = INPUT_DOWN;

using HeroStates = HeroWorld;

}  // namespace

TEST_F(HeroStates, DownEndsARiseAndFlightMovesFreely) {
  Load(OpenMap(20, 14), 10, 12);
  Steps(10, kUp);
  ASSERT_EQ(hero->status, HS_RISE);
  float y = hero->y;
  Step(kDown);
  EXPECT_EQ(hero->status, HS_STAND) << "in the air";
  EXPECT_EQ(hero->y, y);
  Step();
  EXPECT_EQ(hero->status, HS_FALL) << "and falls in the next step";
  Steps(40);
  EXPECT_EQ(hero->status, HS_STAND) << "landed";
  EXPECT_EQ(hero->y, 384);

  // Flight (a timed mode's state): the keys move the hero a step each way, with no gravity and no walls.
  hero->status = HS_FLIGHT;
  float x = hero->x;
  y = hero->y;
  Steps(10, kUp);
  EXPECT_FLOAT_EQ(hero->y, y - 10 * kStep);
  Steps(10);
  EXPECT_FLOAT_EQ(hero->y, y - 10 * kStep) << "no gravity";
  Steps(4, kLeft);
  EXPECT_FLOAT_EQ(hero->x, x - 4 * kStep);
  EXPECT_EQ(hero->facing, 2) << "flying left leaves the facing";
  Step(kFire);
  ASSERT_EQ(RainbowList.Size(), 1u);
  EXPECT_FLOAT_EQ(RainbowList[0]->x, hero->prev_x - 110) << "thrown the way of the last horizontal key";
  EXPECT_EQ(RainbowList[0]->dir, 1);

  hero->status = HS_FALL;  // as the mode's end leaves it
  Steps(40);
  EXPECT_EQ(hero->status, HS_STAND);
  EXPECT_EQ(hero->dir, 2) << "landing faces the way it faced before the flight";
}

TEST_F(HeroStates, TheHeroBlockTheSavedKeysTheListAndTheListener) {
  HeroParams* params = game->hero_params;
  params->duration_rainbow_create = 0.3f;
  delete game->platform;
  game->platform = new Platform(MiniString(LevelText(OpenMap(20, 14)).c_str()));
  Hero* first = static_cast<Hero*>(
      CreateObject("hero", PropertyBlock(MiniString("hero\nx=0.3\ny=12\nstatus=4\ndir=left\nadd_speed=0.75\n"
                                                    "min_duration_rainbow_create=0.05\n"))));
  EXPECT_EQ(first->status, HS_STAND);
  EXPECT_EQ(first->dir, 2);
  EXPECT_EQ(first->speed, 1.5f);
  EXPECT_EQ(params->speed, 1.5f);
  EXPECT_EQ(first->add_speed, 0.75f);
  EXPECT_EQ(first->max_speed, 3.0f);
  EXPECT_EQ(params->duration_rainbow_create, 0.3f) << "kept when the block has none";
  EXPECT_EQ(params->min_duration_rainbow_create, 0.05f);
  EXPECT_EQ(first->params, params);
  EXPECT_EQ(first->draw_priority, 11000u);
  EXPECT_EQ(first->vital_status, VITAL_ACTIVE);

  Step();
  EXPECT_EQ(first->x, 16) << "kept 16 pixels inside the level";
  EXPECT_EQ(ListenerX, first->x) << "the sounds are heard from the hero";
  EXPECT_EQ(ListenerY, first->y);

  params->speed = 2.5f;
  PropertyBlock saved;
  EXPECT_TRUE(first->SaveProperties(saved));
  EXPECT_EQ(saved.Name(), "hero");
  EXPECT_EQ(saved.GetValue("speed"), "2.500000") << "the carried speed, not the object's own";

  Hero* second = static_cast<Hero*>(CreateObject("hero", PropertyBlock(MiniString("hero\nspeed=2\n"))));
  EXPECT_EQ(params->speed, 2.0f);
  EXPECT_EQ(GetHeroCount(), 2);
  EXPECT_EQ(GetHero(0), first);
  EXPECT_EQ(GetHero(1), second);
  EXPECT_EQ(GetHero(2), nullptr);
  EXPECT_EQ(GetHero(-1), nullptr);
  DeleteAllObjects();
  EXPECT_EQ(GetHeroCount(), 0);
}

// A speed that would walk the hero backwards, or one too large for a float, reads as its default; zero and
// ordinary values are kept.
TEST_F(HeroStates, NegativeOrNonFiniteSpeedsReadAsTheirDefaults) {
  delete game->platform;
  game->platform = new Platform(MiniString(LevelText(OpenMap(20, 14)).c_str()));
  const struct {
    const char* keys;
    float speed, add_speed, max_speed;
  } cases[] = {
      {"speed=-2\nadd_speed=-0.5\nmax_speed=-3\n", 1.5f, 0.5f, 3.0f},
      {"speed=1e39\nadd_speed=-1e39\nmax_speed=1e400\n", 1.5f, 0.5f, 3.0f},
      {"speed=-0.000001\n", 1.5f, 0.5f, 3.0f},
      {"speed=0\nadd_speed=0\nmax_speed=0\n", 0, 0, 0},
      {"speed=2.25\nadd_speed=0.25\nmax_speed=5\n", 2.25f, 0.25f, 5.0f},
  };
  for (const auto& c : cases) {
    Hero* hero =
        static_cast<Hero*>(CreateObject("hero", PropertyBlock(MiniString((std::string("hero\n") + c.keys).c_str()))));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->speed, c.speed) << c.keys;
    EXPECT_EQ(hero->params->speed, c.speed) << c.keys;
    EXPECT_EQ(hero->add_speed, c.add_speed) << c.keys;
    EXPECT_EQ(hero->max_speed, c.max_speed) << c.keys;
    DeleteAllObjects();
  }
}

namespace {

// What a picture holds; the boy's are freed before the girl's load, and the allocator may reuse their addresses.
std::vector<uint16_t> PixelsOf(Surface* picture) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < int(picture->GetHeight()); ++y)
    for (int x = 0; x < int(picture->GetWidth()); ++x) pixels.push_back(picture->GetPixel(x, y));
  return pixels;
}

}  // namespace

TEST_F(HeroStates, TheGirlHasHerOwnSheetsAndRainbows) {
  Load(OpenMap(20, 14), 10, 12);
  ASSERT_TRUE(hero->sprite_stand && RainbowFrames[0]);
  const std::vector<uint16_t> boyStand = PixelsOf(hero->sprite_stand->GetImage()),
                              boyRainbow = PixelsOf(RainbowFrames[0]);
  DeleteAllObjects();

  game->SetHeroType(1);
  LoadRainbowFrames();
  Load(OpenMap(20, 14), 10, 12);
  Sprite* girlStand = GetGraph()->GetSprite("girl_ss", 4, 4);
  EXPECT_EQ(hero->sprite_stand, girlStand);
  EXPECT_TRUE(PixelsOf(hero->sprite_stand->GetImage()) != boyStand) << "the girl's own standing sheet";
  girlStand->Release();
  Surface* girlRainbow = GetGraph()->GetSurface("s0000", true);
  EXPECT_EQ(RainbowFrames[0], girlRainbow);
  EXPECT_TRUE(PixelsOf(RainbowFrames[0]) != boyRainbow) << "her own rainbow";
  girlRainbow->Release();
  Step(kFire);
  ASSERT_EQ(RainbowList.Size(), 1u);
  EXPECT_EQ(RainbowList[0]->growth_frames[0], RainbowFrames[0]);
  game->SetHeroType(0);
}

TEST_F(HeroStates, GhostsTrailAMovingTranslucentHeroAndWingsShowInFlight) {
  Load(OpenMap(20, 14), 10, 12);
  Steps(3, kRight);
  Surface* screen = display->GetScreen();
  int left = TruncToInt(hero->x) - 32 - 48, top = TruncToInt(hero->y) - 32;
  // The pixels of the hero's box and 48 pixels to its left, drawn over grey.
  auto drawn = [&](bool moved, bool invulnerable, int status) {
    hero->moved = moved;
    hero->invulnerable = invulnerable;
    hero->status = status;
    screen->Fill(128, 128, 128);
    hero->Draw();
    std::vector<uint16_t> pixels;
    for (int y = top; y < top + 64; ++y)
      for (int x = left; x < left + 112; ++x) pixels.push_back(screen->GetPixel(x, y));
    return pixels;
  };
  EXPECT_NE(drawn(true, true, HS_WALK), drawn(false, true, HS_WALK)) << "ghosts behind a translucent hero";
  EXPECT_EQ(drawn(true, false, HS_WALK), drawn(false, false, HS_WALK)) << "none behind an opaque one";
  // Facing right, the wings lie 44 pixels behind, to the left.
  std::vector<uint16_t> flying = drawn(false, false, HS_FLIGHT), walking = drawn(false, false, HS_WALK);
  bool wingsShown = false;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 40; ++x) wingsShown |= flying[size_t(y * 112 + x)] != walking[size_t(y * 112 + x)];
  EXPECT_TRUE(wingsShown);
}
