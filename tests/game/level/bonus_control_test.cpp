// Kill bonuses, fruit showers, the level's generators and the game's extra references to its pictures; the
// dialog backdrop and the game speed option.
#include <map>

#include "base/common/ini_file.h"
#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/bonuses/bonus_generators.h"
#include "base/qv/game/level/game_resources.h"
#include "game/level/game_fixture.h"

namespace {

// How many objects of each name the list holds.
std::map<std::string, int> CountByName() {
  // Objects are counted whatever their vital status, so one that is dead but still in the list
  // counts as well.
  std::map<std::string, int> count;
  for (uint32_t i = 0; i < ObjectList.Size(); ++i) ++count[ObjectList[i]->name.CStr()];
  return count;
}

// The names made by a call, with their numbers.
std::map<std::string, int> MadeBy(const std::function<void()>& call) {
  // Both counts are taken around the call and only growth is reported: a name with 1 before and 3
  // after gives 2, while a name whose count stays or falls is left out. Looking up a name that is
  // new since the call gives 0, so its full number is reported.
  std::map<std::string, int> before = CountByName(), made;
  call();
  for (const auto& [name, n] : CountByName())
    if (n > before[name]) made[name] = n - before[name];
  return made;
}

}  // namespace

TEST_F(GameTest, KillsArePaidInPowerUpsBallsAndABlinkingCounter) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  // The cases share one game and their order matters. In this table the kill counts divisible by
  // three take the next power-up of the cycle, so 3, 6, 150, 300, 600 and 9 use up all six and 12
  // gets the first again. Moving or adding such a case shifts the names expected after it.
  struct Case {
    int kills;
    std::map<std::string, int> made;
    bool blinks;
  } cases[] = {
      {1, {}, false},
      {3, {{"bonus_hero_accel", 1}}, false},
      {6, {{"bonus_add_rainbow", 1}}, false},
      {100, {{"bonus_red_ball", 1}}, true},
      {150, {{"bonus_fast_rainbows", 1}}, false},
      {200, {{"bonus_green_ball", 1}}, true},
      {300, {{"bonus_yellow_ball", 1}, {"bonus_add_rainbow", 1}}, true},
      {600, {{"bonus_yellow_ball", 1}, {"bonus_add_star_0", 1}}, true},
      {1000, {{"bonus_green_ball", 1}}, true},
      {9, {{"bonus_add_star_1", 1}}, false},
      {12, {{"bonus_hero_accel", 1}}, false},  // the cycle of six starts again
  };
  for (const Case& c : cases) {
    // Reset before each case, so that a value of 5 afterwards can only come from this call.
    game->kill_blink_timer = -1;
    EXPECT_EQ(MadeBy([&] { game->SpawnKillBonus(c.kills, 320, 320); }), c.made) << c.kills;
    EXPECT_EQ(game->kill_blink_timer == 5, c.blinks) << c.kills;
  }
  // The power-up's picture lies at the kill's tile, the ball 32 pixels right and 64 up.
  Bonus* last = dynamic_cast<Bonus*>(ObjectList[ObjectList.Size() - 1]);
  // This relies on the last case making a single power-up, which then stands at the end of the
  // list.
  ASSERT_NE(last, nullptr);
  // x and y are the centre of the bonus, so half the picture's size is taken off to get its
  // top-left corner.
  EXPECT_FLOAT_EQ(last->x - float(FrameWidthOf(last->picture)) / 2, 320);
  EXPECT_FLOAT_EQ(last->y - float(FrameHeightOf(last->picture)) / 2, 320);
}

TEST_F(GameTest, FruitFallsAroundAPointKeptInsideTheLevel) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  ASSERT_EQ(display->GetScreen()->GetWidth(), 640u);
  struct Case {
    // The centre stays 200 pixels from either side and at least 250 from the top. With a width of
    // 640, x 100 becomes 200 and x 600 becomes 440, y 100 becomes 250, and y 400 is kept.
    float x, y, centreX, centreY;
  } cases[] = {{100, 100, 200, 250}, {600, 400, 440, 400}};
  for (const Case& c : cases) {
    // New objects go to the end of the list, so the shower's fruit starts at this index.
    uint32_t first = uint32_t(ObjectList.Size());
    game->bonus_controlling.FruitShower(c.x, c.y, 10);
    ASSERT_EQ(ObjectList.Size(), first + 10);
    for (uint32_t i = first; i < ObjectList.Size(); ++i) {
      Bonus* fruit = dynamic_cast<Bonus*>(ObjectList[i]);
      ASSERT_NE(fruit, nullptr);
      bool isFruit = false;
      for (uint32_t k = 0; k < game->bonus_controlling.fruit_names.Size(); ++k)
        isFruit = isFruit || fruit->name == game->bonus_controlling.fruit_names[k];
      EXPECT_TRUE(isFruit) << fruit->name.CStr();
      // The block places the picture's top-left corner.
      float left = fruit->x - float(FrameWidthOf(fruit->picture)) / 2;
      float top = fruit->y - float(FrameHeightOf(fruit->picture)) / 2;
      EXPECT_GE(left, c.centreX - 200);
      EXPECT_LT(left, c.centreX + 200);
      // The fruit starts in a band 80 pixels high above the centre; for a centre at 250 the tops
      // run from 0 up to 80, so none starts above the level.
      EXPECT_GE(top, c.centreY - 250);
      EXPECT_LT(top, c.centreY - 170);
    }
  }
}

TEST_F(GameTest, EveryLevelHasItsOwnTwoGeneratorsWhichGoFirst) {
  std::string map;
  // Forty columns of 32 pixels make the level 1280 wide, and only the last of the eight rows is
  // floor, right under the hero's row 6.
  for (int row = 0; row < 8; ++row) map += std::string(40, row == 7 ? 'X' : '.') + "\n";
  WriteTestFile("data/levels/01.lev", "[\ninsect\n\n{\nhero\nx=3\ny=6\n}\n#\n" + map + "#\n]\n");
  ASSERT_TRUE(game->NewGame());
  BonusControlling& control = game->bonus_controlling;
  ASSERT_NE(control.powerups_gen, nullptr);
  ASSERT_NE(control.casket_gen, nullptr);
  EXPECT_EQ(control.powerups_gen->name, MiniString("standart_powerups_gen"));
  // The casket waits in the middle of the 1280-pixel level, one tile down.
  EXPECT_FLOAT_EQ(control.casket_gen->x, 20 * 32);
  EXPECT_FLOAT_EQ(control.casket_gen->y, 32);
  // The casket call moves the generator that already exists, as its new x shows, and the count
  // below still finds just two.
  EXPECT_TRUE(control.SpawnCasket(100, 200, 0));
  EXPECT_FLOAT_EQ(control.casket_gen->x, 100);
  // A restart must neither lose the generators nor add a second pair.
  game->RestartLevel();
  Frame();
  EXPECT_NE(control.casket_gen, nullptr);
  int generators = 0;
  for (uint32_t i = 0; i < ObjectList.Size(); ++i) generators += ObjectList[i]->go_type == GO_GENERATOR;
  EXPECT_EQ(generators, 2);
  // Ending the game clears the pointers, and the calls after it must answer false instead of using
  // them. TearDown ends the game once more, so a repeated end has to work too.
  game->EndGame();
  EXPECT_EQ(control.powerups_gen, nullptr);
  EXPECT_FALSE(control.OnKill(1, 1));
  EXPECT_FALSE(control.SpawnCasket(1, 1, 0));
}

TEST_F(GameTest, ClearingTheGeneratorsLeavesNothingOnTheKillListToDeleteAgain) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  BonusControlling& control = game->bonus_controlling;
  ASSERT_NE(control.casket_gen, nullptr);
  // One generator already dead and waiting, the other alive: neither may stay queued once deleted.
  QueueRemoval(control.casket_gen);
  size_t waiting = KillList.Size();
  control.Clear();
  // A deleted generator's entry becomes null instead of being taken out, so the list doesn't
  // shrink and the flush has to skip nulls.
  for (GameObject* queued : KillList) EXPECT_EQ(queued, nullptr);
  EXPECT_GE(KillList.Size(), waiting) << "entries before them stay in their places";
  FlushKillList();  // deletes what it holds, never a generator twice
  EXPECT_TRUE(KillList.Empty());
  int generators = 0;
  for (GameObject* object : ObjectList) generators += object->go_type == GO_GENERATOR;
  EXPECT_EQ(generators, 0);
}

TEST_F(GameTest, WhileAGameRunsEveryLoadHoldsOneMoreReference) {
  UseGeneratedLevels({"01.lev"});
  GameResources* resources = GameResources::Get();
  // Loaded before the game starts, so it gets only the caller's reference and stays off the
  // tracked list.
  Sprite* untracked = resources->LoadSprite("wave", 4, 2);
  ASSERT_NE(untracked, nullptr);
  EXPECT_EQ(resources->tracked.Size(), 0u);
  ASSERT_TRUE(game->NewGame());
  // Read after the start, because starting a game may track pictures of its own.
  uint32_t before = resources->tracked.Size();
  Sprite* first = resources->LoadSprite("wave", 4, 2);
  Sprite* second = resources->LoadSprite("wave", 4, 2);
  ASSERT_EQ(first, untracked);
  ASSERT_EQ(second, untracked);
  EXPECT_EQ(resources->tracked.Size(), before + 2);
  // AddRef returns the new count, so one less is the count before the call; the extra reference is
  // given back at once.
  int held = untracked->AddRef() - 1;
  untracked->Release();
  resources->ReleaseAll();
  EXPECT_EQ(resources->tracked.Size(), 0u);
  // Each of the two loads during the game added one tracked reference, and only those two go. The
  // three references held by the test keep the sprite alive for this reading.
  EXPECT_EQ(untracked->AddRef() - 1, held - 2);
  untracked->Release();
  for (Sprite* sprite : {first, second, untracked}) sprite->Release();
}

TEST_F(GameTest, TheDialogBackdropIsTheFadedSceneWithTheFadedPanelBelow) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  Surface* backdrop = GetGraph()->NewSurface(640, 480);
  ASSERT_NE(backdrop, nullptr);
  backdrop->Fill(0, 0, 0);
  // The scene as play shows it; then the screen spoilt, as a window drawn over it would leave it: the backdrop
  // is the scene drawn afresh and faded, with the panel faded below it.
  ASSERT_NE(GetGraph()->GetMainTiles(), nullptr);
  // Forces the whole scene to be redrawn, so the copy taken below is complete.
  GetGraph()->GetMainTiles()->InvalidateAll();
  game->Draw();
  Surface* screen = display->GetScreen();
  Rect view;
  display->GetViewRect(&view);
  const uint32_t width = uint32_t(view.right - view.left), height = uint32_t(view.bottom - view.top);
  Surface* scene = GetGraph()->NewSurface(width, height);
  Surface* fadedScene = GetGraph()->NewSurface(width, height);
  Surface* fadedPanel = GetGraph()->NewSurface(game->panel_surface->GetWidth(), game->panel_surface->GetHeight());
  ASSERT_TRUE(scene && fadedScene && fadedPanel);
  scene->Blt(0, 0, screen, &view, false);
  ASSERT_TRUE(display->MakeFaded(fadedScene, scene, nullptr));
  ASSERT_TRUE(display->MakeFaded(fadedPanel, game->panel_surface, nullptr));
  screen->Fill(255, 0, 255);
  ASSERT_TRUE(game->DrawToSurface(backdrop));
  // Counting lit pixels keeps two black pictures from passing as a match.
  int wrong = 0, lit = 0;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      wrong += backdrop->GetPixel(int(x), int(y)) != fadedScene->GetPixel(int(x), int(y));
      lit += backdrop->GetPixel(int(x), int(y)) != 0;
    }
  EXPECT_EQ(wrong, 0) << "the scene drawn afresh and faded, not the spoilt screen";
  EXPECT_GT(lit, int(width * height / 2));
  const int panelTop = 480 - int(fadedPanel->GetHeight());
  wrong = 0;
  for (int y = 0; y < int(fadedPanel->GetHeight()); ++y)
    for (int x = 0; x < int(fadedPanel->GetWidth()); ++x)
      wrong += backdrop->GetPixel(x, panelTop + y) != fadedPanel->GetPixel(x, y);
  EXPECT_EQ(wrong, 0) << "the panel, faded, in the rows under the view";
  // The test owns the surfaces it made and releases them; the screen belongs to the display and is
  // left alone.
  for (Surface* surface : {scene, fadedScene, fadedPanel}) surface->Release();
  backdrop->Release();
}

TEST(GameSpeed, TheOptionIsKeptBetweenAQuarterAndFourTimes) {
  struct Case {
    const char* value;
    float speed;
  } cases[] = {{"", 1}, {"2", 2}, {"0", 0.25f}, {"-1", 0.25f}, {"100", 4}, {"abc", 1}, {" 0.5x", 0.5f}};
  // Each value is tried in a child process that reports through its exit code, so nothing kept in
  // memory from one value can affect the next. Numbers outside the range are clamped, text without
  // a number gives 1, and for " 0.5x" the leading number counts.
  for (const Case& c : cases)
    EXPECT_EXIT(
        {
          IniFile(options::kFileName, 1).WriteString("game", "speed", c.value);
          exit(GetGameSpeed() == c.speed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << c.value;
}
