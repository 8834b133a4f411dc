// The info panel under the view: the score, lives and kills fields, the kills' blink and the bonus note; and the
// level plate over the view.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/surface.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/level/game_main.h"
#include "game/monsters/monster_fixture.h"

namespace {

// Runs a small level and reads the composed panel back pixel by pixel. Expected texts are not
// spelled out: tests compare glyph cells between two compositions, so they hold for whatever font
// is loaded.
class InfoPanel : public MonsterPlay {
 protected:
  void SetUp() override {
    MonsterPlay::SetUp();
    Play("insect", OpenMap(24, 14), "", 3, 12);
    panel = game->panel_surface;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(game->middle_font, nullptr);
    // The width of "0" stands for each digit's: Cell finds the n-th character at n * digit, which
    // is right only while the digits are equally wide.
    digit = game->middle_font->TextWidth("0", -1);
    height = static_cast<int>(game->middle_font->GetHeight());
  }
  // The panel composed now, as a forced call composes it.
  void Compose() { ASSERT_TRUE(game->DrawInfoPanel(true)); }
  // The panel's pixels in a rectangle, one 16-bit value each.
  std::vector<uint16_t> Pixels(int left, int top, int width, int high) {
    std::vector<uint16_t> pixels;
    // Row by row from the top, so two results can be compared directly if they come from
    // rectangles of the same size.
    for (int y = top; y < top + high; ++y)
      for (int x = left; x < left + width; ++x) pixels.push_back(panel->GetPixel(x, y));
    return pixels;
  }
  int Count(int left, int top, int width, int high, const std::function<bool(uint16_t)>& test) {
    int n = 0;
    for (uint16_t pixel : Pixels(left, top, width, high)) n += test(pixel);
    return n;
  }
  // Splits a 16-bit pixel into 5 bits of red, 6 of green and 5 of blue. 0xF800 gives 31, 0, 0 and
  // counts as red; white, 0xFFFF, fails on green and blue.
  static bool Red(uint16_t pixel) { return (pixel >> 11) > 8 && ((pixel >> 5) & 63) == 0 && (pixel & 31) == 0; }
  // The glyph cell of the n-th character of a field.
  std::vector<uint16_t> Cell(int fieldX, int fieldY, int n) {
    return Pixels(fieldX + n * digit, fieldY, digit, height);
  }

  Surface* panel = nullptr;
  int digit = 0;
  int height = 0;
};

TEST_F(InfoPanel, TheScoreHasEightDigitsAndTheKillsFiveAndTheLivesFieldIsEmptyBelowZero) {
  game->score = 1234;
  game->hero_params->kills = 5;
  Compose();
  std::vector<std::vector<uint16_t>> score1234, kills5;
  for (int n = 0; n < 8; ++n) score1234.push_back(Cell(21, 32, n));
  for (int n = 0; n < 5; ++n) kills5.push_back(Cell(192, 32, n));
  // Shares its last four digits with 00001234, so cells 4 to 7 must stay the same and cells 0 to 3
  // must change.
  game->score = 99991234;
  game->hero_params->kills = 12345;
  Compose();
  for (int n = 0; n < 8; ++n)
    EXPECT_EQ(Cell(21, 32, n) == score1234[size_t(n)], n >= 4) << "digit " << n << " of 00001234 against 99991234";
  for (int n = 0; n < 5; ++n) EXPECT_NE(Cell(192, 32, n), kills5[size_t(n)]) << "digit " << n << " of 00005";
  game->score = 0;
  game->hero_params->kills = 0;
  Compose();
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Cell(21, 32, n), score1234[size_t(n)]) << "00001234 begins with four zeros";
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Cell(192, 32, n), kills5[size_t(n)]) << "00005 begins with four zeros";
  std::vector<uint16_t> lives3 = Cell(620, 42, 0);
  game->hero_params->life = -1;
  Compose();
  EXPECT_NE(Cell(620, 42, 0), lives3);
  // With no digit drawn, the cell must equal the background picture at the same coordinates. The
  // loop also stops at the panel's width, as a cell starting at 620 may reach past the right edge.
  for (int y = 42; y < 42 + height; ++y)
    for (int x = 620; x < 620 + digit && x < int(panel->GetWidth()); ++x)
      ASSERT_EQ(panel->GetPixel(x, y), game->info_image->GetPixel(x, y)) << "life -1 leaves the background";
  game->hero_params->life = 3;
  Compose();
  EXPECT_EQ(Cell(620, 42, 0), lives3);
  game->score = 1234;
  game->hero_params->kills = 5;
  Render();
  Shot("panel_score_kills_lives.bmp");
}

// In a window the panel costs a frame only one call in four: the calls between leave it as it was, so a new
// score shows on the fourth call; a forced call redraws it whenever it comes.
TEST_F(InfoPanel, WindowedThePanelIsRedrawnOnEveryFourthCallAndOnEveryForcedCall) {
  ASSERT_FALSE(display->IsFullScreen());
  // Earlier calls have left the count of four at an unknown place. Calling until one draws puts
  // the test right behind a drawing call, so the eight calls below begin a fresh cycle.
  int call = 0;
  while (call < 4 && !game->DrawInfoPanel(false)) ++call;
  ASSERT_LT(call, 4) << "one of four calls draws";
  auto scoreShown = [&] { return Pixels(21, 32, 8 * digit, height); };
  std::vector<bool> drawn, changed;
  for (int i = 1; i <= 8; ++i) {
    // A different score for each call, so that any redraw is sure to change the pixels and a
    // skipped one shows as no change.
    game->score = 11111 * i;
    std::vector<uint16_t> before = scoreShown();
    drawn.push_back(game->DrawInfoPanel(false));
    changed.push_back(scoreShown() != before);
  }
  const std::vector<bool> everyFourth = {false, false, false, true, false, false, false, true};
  EXPECT_EQ(drawn, everyFourth);
  // The returned value and the pixels must agree: calls 4 and 8 draw, the others neither report
  // nor change anything.
  EXPECT_EQ(changed, everyFourth);
  game->score = 4321;
  std::vector<uint16_t> before = scoreShown();
  EXPECT_TRUE(game->DrawInfoPanel(true));
  EXPECT_NE(scoreShown(), before) << "forced, between the fourth calls";
}

TEST_F(InfoPanel, TheKillsAreRedInTheOddHalfSecondsOfTheirBlink) {
  game->hero_params->kills = 100;
  struct Case {
    float timer;
    // Counted in half seconds, 4.9 is in number 9 and 0.6 in number 1, both odd and red; 4.4 is in
    // number 8 and 0.2 in number 0, both even. A timer of -1 means no blink.
    bool red;
  } cases[] = {{4.9f, true}, {4.4f, false}, {0.6f, true}, {0.2f, false}, {-1, false}};
  for (const Case& c : cases) {
    game->kill_blink_timer = c.timer;
    Compose();
    // One red pixel is enough, as the cells also hold background around the glyphs.
    EXPECT_EQ(Count(192, 32, 5 * digit, height, Red) > 0, c.red) << c.timer;
    EXPECT_EQ(Count(21, 32, 8 * digit, height, Red), 0) << "the score never blinks";
  }
  // A hundredth kill in play starts the blink.
  game->kill_blink_timer = -1;
  game->hero_params->kills = 99;
  TheHero()->OnKill(200, 300);
  Frame(kStep);
  EXPECT_GT(game->kill_blink_timer, 4.5f);
}

TEST_F(InfoPanel, ADroppedBonusShowsItsPictureAndTheCallThenItsLines) {
  // Both areas are taken before the note appears, as the baseline for the comparisons below.
  std::vector<uint16_t> empty = Pixels(303, 18, 40, 20);
  std::vector<uint16_t> noCall = Pixels(352, 22, 200, 16);
  // The third diamond of the same kind completes the set, drops the bonus and starts the note's 5
  // s.
  TheHero()->AddDiamond(0);
  TheHero()->AddDiamond(0);
  TheHero()->AddDiamond(0);
  EXPECT_FLOAT_EQ(game->note_timer, 5);
  ASSERT_NE(GetBonusNotePicture(), nullptr) << "the dropped cane is in the note";
  Compose();
  EXPECT_NE(Pixels(303, 18, 40, 20), empty) << "its picture";
  EXPECT_NE(Pixels(352, 22, 200, 16), noCall) << "and the call to take it";
  Render();
  Shot("panel_note.bmp");
  game->HideDroppedBonus();
  EXPECT_LT(game->note_timer, 0);
  EXPECT_EQ(GetBonusNotePicture(), nullptr);
  Compose();
  EXPECT_EQ(Pixels(352, 22, 200, 16), noCall) << "no picture, no call";
}

TEST_F(InfoPanel, TheLevelPlateShowsTheLevelAtTheTopOfTheView) {
  // Renders a frame and samples a strip of 120 x 32 pixels near the top. The offsets count from
  // the view's corner, since the view need not start at the screen's.
  auto top = [&] {
    Render();
    Surface* screen = display->GetScreen();
    Rect view;
    display->GetViewRect(&view);
    std::vector<uint16_t> pixels;
    for (int y = view.top + 8; y < view.top + 40; ++y)
      for (int x = view.left + 260; x < view.left + 380; ++x) pixels.push_back(screen->GetPixel(x, y));
    return pixels;
  };
  std::vector<uint16_t> level1 = top();
  Shot("plate_level1.bmp");
  // The index counts from 0, so 4 is level 5 on the plate.
  game->level_index = 4;
  std::vector<uint16_t> level5 = top();
  Shot("plate_level5.bmp");
  EXPECT_NE(level5, level1) << "the number on the plate";
  // Kept here and put back at the end, since clearing the game's field would otherwise lose the
  // image.
  Surface* plate = game->plate_image;
  game->plate_image = nullptr;
  EXPECT_FALSE(game->DrawLevelPlate());
  EXPECT_NE(top(), level5) << "the plate itself";
  game->plate_image = plate;
}

}  // namespace
