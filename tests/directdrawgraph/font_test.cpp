// Bitmap fonts: widths measured from the glyph pixels, glyph addressing from the first character, the three
// ways of drawing, targets and the view, and pictures or grids that do not fit each other.
#include "base/directdrawgraph/font.h"

#include <gtest/gtest.h>

#include <string>

#include "picture_fixture.h"

namespace {

// Paints a font picture cell by cell, has the graph load it, and checks advances and single pixels
// against it. FontPixel decides each pixel from kLit, so the numbers expected in the tests follow
// from that table. The fixture gives each test a 16 x 16 font and a painted memory surface; the
// other pictures have names of their own, since the factory shares fonts by name while they are
// held. A font draws only after SetTarget has given it a surface.
constexpr int kGlyphW = 8, kGlyphH = 10;

// Never 0, the key colour, and different for each glyph, so one pixel read back tells which glyph
// was drawn there.
uint16_t GlyphColour(int glyph) { return static_cast<uint16_t>(0x1000 + glyph); }

// Lit pixels (glyph, column, row) of a 16-column font of 8 x 10 cells; everything else is black.
struct Lit {
  int glyph, x, y;
};
const Lit kLit[] = {
    {'a', 2, 1}, {'a', 6, 3},  // rightmost lit column 6
    {'b', 3, 5},               // 3
    {'c', 0, 0}, {'c', 0, 9},  // first column only: counts as empty
    {'W', 7, 0},               // the cell's last column
    {255, 5, 9}, {17, 1, 1},  {17, 4, 8}, {40, 4, 2},
};

uint16_t FontPixel(int x, int y, int columns) {
  // With 16 columns, pixel (14, 63) lies in cell row 6, column 1, which is glyph 97 or 'a'; inside
  // the cell it is (6, 3), a lit entry of kLit.
  int glyph = (y / kGlyphH) * columns + x / kGlyphW;
  for (const Lit& lit : kLit)
    if (lit.glyph == glyph && lit.x == x % kGlyphW && lit.y == y % kGlyphH) return GlyphColour(glyph);
  return 0;
}

// The extra strips fall into cells past the grid's edge, whose numbers by FontPixel's formula have
// no entry in kLit, so they stay black for the sizes used here.
void WriteFont(const std::string& name, int columns, int rows, int extraWidth = 0, int extraHeight = 0) {
  WritePicture(name, columns * kGlyphW + extraWidth, rows * kGlyphH + extraHeight,
               [columns](int x, int y) { return FontPixel(x, y, columns); });
}

class FontTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFont("font.bmp", 16, 16);
    display = OpenDisplay(640, 480, true);
    ASSERT_NE(display, nullptr);
    font = GetGraph()->NewFont("font.bmp", 16, 16, 0);
    // 0xAAAA is neither black nor a glyph colour, so a test can tell untouched pixels from copied
    // black and from drawn ones.
    Paint(&target, [](int, int) { return uint16_t(0xAAAA); });
  }
  void TearDown() override { font->Release(); }

  Display* display = nullptr;
  Font* font = nullptr;
  Surface16Base target{200, 40};
};

TEST_F(FontTest, WidthsAreTheLastLitColumnPlusTheSpacing) {
  // The spacing is 3: 'a' gives 6 + 3 = 9 and 'W' 7 + 3 = 10. A cell that counts as empty advances
  // 12.
  struct Case {
    int character, advance;
  } cases[] = {{'a', 9}, {'b', 6}, {' ', 12}, {'c', 12}, {'W', 10}, {255, 8}};
  for (const Case& c : cases) EXPECT_EQ(font->CharWidth(uint8_t(c.character)), c.advance) << c.character;

  struct Text {
    const char* text;
    int count, width;
  } texts[] = {{"ab", 1, 9}, {"ab", 2, 15}, {"ab", -1, 15}, {"ab", 5, 15}, {"ab", 0, 0}, {"", -1, 0}, {nullptr, -1, 0}};
  for (const Text& t : texts)
    EXPECT_EQ(font->TextWidth(t.text, t.count), t.width) << (t.text ? t.text : "null") << t.count;

  Rect rect;
  ASSERT_TRUE(font->GetTextRect("ab", &rect, 10, 20));
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right, 25);
  EXPECT_EQ(rect.bottom, 30);
  EXPECT_FALSE(font->GetTextRect("ab", nullptr, 0, 0));
  EXPECT_EQ(font->GetHeight(), kGlyphH);
  EXPECT_EQ(font->GetLineHeight(), kGlyphH);
  EXPECT_TRUE(font->IsLoaded());
}

TEST_F(FontTest, GlyphsAreAddressedFromTheFirstCharacter) {
  WriteFont("from32.bmp", 16, 16);
  Font* from32 = GetGraph()->NewFont("from32.bmp", 16, 16, 32);
  EXPECT_EQ(from32->CharWidth(31), 8) << "31 wraps round to glyph 255";
  EXPECT_EQ(from32->CharWidth('a' + 32), 9);
  from32->Release();

  // Half a grid: character 17 comes from column 1 of row 1; 200 lies beyond the grid and only advances.
  WriteFont("half.bmp", 16, 8);
  Font* half = GetGraph()->NewFont("half.bmp", 16, 8, 0);
  half->SetTarget(&target);
  // The grid has 128 cells, so 200 has none and advances by the spacing alone, not by the 12 of an
  // empty cell.
  EXPECT_EQ(half->CharWidth(200), 3);
  ASSERT_TRUE(half->DrawText(0, 0, "\xC8\x11"));
  EXPECT_EQ(target.GetPixel(3 + 1, 1), GlyphColour(17));
  EXPECT_EQ(target.GetPixel(3 + 4, 8), GlyphColour(17));
  EXPECT_EQ(target.GetPixel(0, 0), 0xAAAA) << "nothing drawn for 200";
  half->Release();
}

TEST_F(FontTest, TextNeedsATargetAndSkipsGlyphsOutOfViewOnTheScreenOnly) {
  EXPECT_FALSE(font->DrawText(0, 0, "a")) << "no target";
  EXPECT_EQ(font->GetTarget(), nullptr);
  // The view is set before both drawings, so the memory surface shows that it is ignored there. On
  // the screen the glyphs start at 0, 9 and 18: the second covers column 9 and is drawn whole,
  // past the view's edge, and the third is skipped.
  Rect view{0, 0, 10, 10};
  display->SetViewRect(&view);

  font->SetTarget(&target);
  ASSERT_TRUE(font->DrawText(0, 0, "aaaa"));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(target.GetPixel(9 * k + 6, 3), GlyphColour('a')) << "glyph " << k;

  Surface* screen = display->GetScreen();
  font->SetTarget(screen);
  ASSERT_TRUE(font->DrawText(0, 0, "aaaa"));
  EXPECT_EQ(PixelAt(screen, 6, 3), GlyphColour('a'));
  EXPECT_EQ(PixelAt(screen, 9 + 6, 3), GlyphColour('a')) << "touches the view";
  EXPECT_EQ(PixelAt(screen, 18 + 6, 3), 0) << "out of view";
}

TEST_F(FontTest, WithoutTheColourKeyGlyphCellsAreCopiedWholeExceptWhenBlending) {
  font->SetTarget(&target);
  font->SetColorKeyed(false);
  EXPECT_FALSE(font->IsColorKeyed());
  ASSERT_TRUE(font->DrawText(0, 0, "a"));
  EXPECT_EQ(target.GetPixel(0, 0), 0) << "the cell's black came along";
  ASSERT_TRUE(font->DrawTextTinted(20, 0, "a", 255, 0, 0));
  EXPECT_EQ(target.GetPixel(20, 0), 0);
  ASSERT_TRUE(font->DrawTextBlend(40, 0, "a", 127));
  EXPECT_EQ(target.GetPixel(40, 0), 0xAAAA) << "blending always leaves black out";
  // 0xF7DE clears the lowest bit of each 5-6-5 channel, so halving by a shift leaks nothing into
  // the next channel: 0x1061 gives 0x0820, 0xAAAA gives 0x5145, together 0x5965.
  uint16_t half = static_cast<uint16_t>(((GlyphColour('a') & 0xF7DE) >> 1) + ((0xAAAA & 0xF7DE) >> 1));
  EXPECT_EQ(target.GetPixel(46, 3), half);

  font->SetColorKeyed(true);
  ASSERT_TRUE(font->DrawText(60, 0, "a"));
  EXPECT_EQ(target.GetPixel(60, 0), 0xAAAA);
  EXPECT_EQ(target.GetPixel(66, 3), GlyphColour('a'));
}

TEST_F(FontTest, PicturesAndGridsThatDoNotFit) {
  font->SetTarget(&target);
  Font* missing = GetGraph()->NewFont("missing.bmp", 16, 16, 0);
  missing->SetTarget(&target);
  EXPECT_FALSE(missing->IsLoaded());
  EXPECT_EQ(missing->CharWidth('a'), 12) << "every glyph of the grid counts as empty";
  EXPECT_EQ(missing->GetHeight(), 0);
  EXPECT_TRUE(missing->DrawText(0, 0, "abc"));
  EXPECT_EQ(target.GetPixel(0, 0), 0xAAAA);
  missing->Release();

  // A picture a little larger than its grid: the glyphs stay 8 x 10, the remainder unused.
  WriteFont("ragged.bmp", 16, 16, 5, 7);
  Font* ragged = GetGraph()->NewFont("ragged.bmp", 16, 16, 0);
  EXPECT_EQ(ragged->GetHeight(), kGlyphH);
  EXPECT_EQ(ragged->CharWidth('a'), 9);
  ragged->Release();

  // More than 256 cells: only the first 256 are glyphs.
  WriteFont("wide.bmp", 32, 16);
  Font* wide = GetGraph()->NewFont("wide.bmp", 32, 16, 0);
  // With 32 columns, character 40 is row 1, column 8; its last lit column 4 plus 3 gives 7.
  EXPECT_EQ(wide->CharWidth(40), 7);
  wide->SetTarget(&target);
  ASSERT_TRUE(wide->DrawText(0, 0, "\xFF\x28"));
  // Glyph 255 is the last cell of the eighth row, lit at (5, 9); it advances 5 + 3, and 40 is lit at (4, 2).
  EXPECT_EQ(target.GetPixel(5, 9), GlyphColour(255));
  EXPECT_EQ(target.GetPixel(8 + 4, 2), GlyphColour(40));
  EXPECT_EQ(target.GetPixel(5, 2), 0xAAAA);
  wide->Release();

  WriteFont("none.bmp", 16, 16);
  Font* noGrid = GetGraph()->NewFont("none.bmp", 0, 16, 0);
  // Zero columns make zero cells, so each character is beyond the grid and advances by 3, as 200
  // does in the half grid.
  EXPECT_EQ(noGrid->CharWidth('a'), 3) << "no glyphs at all";
  noGrid->SetTarget(&target);
  EXPECT_TRUE(noGrid->DrawText(0, 0, "a"));
  EXPECT_EQ(target.GetPixel(6, 3), 0xAAAA);
  noGrid->Release();
}

}  // namespace
