// Tile layers: the full first paint, then only dirty cells in view; how rectangles flag cells; the background
// showing through the tiles; cells and tile codes outside what exists.
#include "base/directdrawgraph/tiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "picture_fixture.h"

namespace {

const uint16_t kTileColours[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};

// Four 32 x 32 tiles in a 64 x 64 picture; tile 1 has a black (transparent) square at 12..19 in both directions.
uint16_t TilePixel(int x, int y) {
  int tile = (y / 32) * 2 + x / 32;
  bool hole = tile == 1 && x % 32 >= 12 && x % 32 < 20 && y % 32 >= 12 && y % 32 < 20;
  return hole ? 0 : kTileColours[tile];
}

uint16_t BackgroundPixel(int x, int y) { return static_cast<uint16_t>(0x8000 | (x & 0x3FF) | (y & 0x1F) << 10); }

class TilesTest : public testing::Test {
 protected:
  void SetUp() override {
    WritePicture("tiles.bmp", 64, 64, TilePixel);
    display = OpenDisplay(640, 480, true);
    ASSERT_NE(display, nullptr);
    screen = display->GetScreen();
    Paint(screen, [](int, int) { return uint16_t(0xAAAA); });
    tiles = GetGraph()->NewTiles("tiles.bmp", 20, 15, 32, 32);
    for (int row = 0; row < 15; ++row)
      for (int column = 0; column < 20; ++column) tiles->SetCell(column, row, (column + row) % 4);
  }
  void TearDown() override {
    if (tiles) tiles->Release();
  }

  // Three draws: the full paint, the visible cells (still dirty from the start), then nothing.
  void Settle() {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tiles->Draw(0, 0));
  }
  void SetView(int left, int top, int right, int bottom) {
    Rect view{left, top, right, bottom};
    display->SetViewRect(&view);
  }
  uint16_t TileColourAt(int column, int row) { return kTileColours[(column + row) % 4]; }

  Display* display = nullptr;
  Surface* screen = nullptr;
  Tiles* tiles = nullptr;
};

TEST_F(TilesTest, FirstDrawPaintsEveryCellThenOnlyWhatWasInvalidated) {
  SetView(0, 0, 640, 416);  // rows 0 to 13 in view (row 13 only touches it), row 14 out of it
  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(Drawn(tiles).size(), 300u);
  EXPECT_EQ(PixelAt(screen, 19 * 32 + 5, 14 * 32 + 5), TileColourAt(19, 14)) << "out of view, still painted";

  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(Drawn(tiles).size(), 280u) << "the cells in view, dirty since the start";
  EXPECT_FALSE(tiles->IsDrawn(0, 14));

  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_TRUE(Drawn(tiles).empty()) << "nothing moved, nothing is painted";

  // A sprite was drawn over two places; only one of them is invalidated.
  static_cast<uint16_t*>(screen->GetBits())[110 * 640 + 110] = 1;
  static_cast<uint16_t*>(screen->GetBits())[300 * 640 + 300] = 1;
  tiles->InvalidateRect(100, 100, 164, 164);
  ASSERT_TRUE(tiles->Draw(0, 0));
  Cells expected;
  for (int row = 2; row < 6; ++row)
    for (int column = 2; column < 6; ++column) expected.insert({column, row});
  EXPECT_EQ(Drawn(tiles), expected);
  EXPECT_EQ(PixelAt(screen, 110, 110), TileColourAt(3, 3)) << "erased";
  EXPECT_EQ(PixelAt(screen, 300, 300), 1) << "left alone";
}

TEST_F(TilesTest, RectanglesFlagTheCellsTheyTouchWidenedByHalfATile) {
  struct Case {
    Rect rect;
    Cells cells;
  } cases[] = {
      {{0, 0, 32, 32}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {{-40, 0, -10, 10}, {{0, 0}}},  // column -1 is outside the grid
      {{16, 16, 16, 16}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {{600, 400, 700, 500}, {{18, 12}, {19, 12}, {18, 13}, {19, 13}, {18, 14}, {19, 14}}},
      {{-200, -200, -100, -100}, {}},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {}},  // every cell: counted below
  };
  SetView(0, 0, 640, 480);
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + "," + std::to_string(c.rect.right) +
                 "," + std::to_string(c.rect.bottom));
    tiles->InvalidateRect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    ASSERT_TRUE(tiles->Draw(0, 0));
    if (c.rect.left == INT32_MIN)
      EXPECT_EQ(Drawn(tiles).size(), 300u);
    else
      EXPECT_EQ(Drawn(tiles), c.cells);
  }
}

TEST_F(TilesTest, DirtyCellOutOfViewWaitsUntilItIsSeen) {
  SetView(0, 0, 640, 416);
  Settle();
  tiles->InvalidateCell(5, 5);
  tiles->InvalidateCell(6, 14);
  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(Drawn(tiles), Cells({{5, 5}}));
  // Scrolled down: row 14 comes into view, dirty since the start.
  SetView(0, 64, 640, 480);
  ASSERT_TRUE(tiles->Draw(0, 0));
  Cells row14;
  for (int column = 0; column < 20; ++column) row14.insert({column, 14});
  EXPECT_EQ(Drawn(tiles), row14);
  tiles->ClearDrawn();
  EXPECT_TRUE(Drawn(tiles).empty());
  tiles->InvalidateAll();
  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(Drawn(tiles).size(), 280u) << "rows 2 to 14";
}

TEST_F(TilesTest, BackgroundShowsThroughDirtyCellsAndIsPaintedOverOnceClean) {
  WritePicture("back.bmp", 640, 480, BackgroundPixel);
  display->LoadAddBack("back.bmp");  // false without video, but the picture is there
  display->SetAddBackEnabled(true);
  SetView(0, 0, 640, 480);
  const int holeX = 32 + 14, holeY = 14;  // inside cell (1, 0), which shows tile 1

  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(PixelAt(screen, holeX, holeY), 0) << "the first paint copies tiles whole";
  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(PixelAt(screen, holeX, holeY), BackgroundPixel(holeX, holeY)) << "background under the keyed tile";
  EXPECT_EQ(PixelAt(screen, 32 + 5, 5), kTileColours[1]);
  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(PixelAt(screen, holeX, holeY), 0) << "clean again: the plain tile comes back";
  EXPECT_FALSE(tiles->IsDrawn(1, 0));
  static_cast<uint16_t*>(screen->GetBits())[holeY * 640 + holeX] = 1;
  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(PixelAt(screen, holeX, holeY), 1) << "no background left under it: nothing to restore";

  tiles->InvalidateCell(1, 0);
  ASSERT_TRUE(tiles->Draw(0, 0));
  EXPECT_EQ(PixelAt(screen, holeX, holeY), BackgroundPixel(holeX, holeY));
}

TEST_F(TilesTest, CellsOutsideTheGridAreIgnored) {
  EXPECT_FALSE(tiles->SetCell(20, 0, 5));
  EXPECT_FALSE(tiles->SetCell(0, -1, 5));
  EXPECT_TRUE(tiles->SetCell(19, 14, 3));
  EXPECT_EQ(tiles->GetCell(19, 14), 3);
  EXPECT_EQ(tiles->GetCell(-1, 0), 0);
  EXPECT_EQ(tiles->GetCell(0, 15), 0);
  tiles->InvalidateCell(-1, -1);
  EXPECT_FALSE(tiles->IsDrawn(20, 0));
  EXPECT_FALSE(tiles->SetCells(nullptr));
  int32_t cells[300] = {};
  cells[299] = 2;
  EXPECT_TRUE(tiles->SetCells(cells));
  EXPECT_EQ(tiles->GetCell(19, 14), 2);
  EXPECT_EQ(tiles->GetCell(0, 0), 0);
  EXPECT_EQ(tiles->GetCols(), 20);
  EXPECT_EQ(tiles->GetRows(), 15);
  EXPECT_EQ(tiles->GetTileWidth(), 32u);
  EXPECT_EQ(tiles->GetTileHeight(), 32u);
}

TEST_F(TilesTest, TileCodesThePictureDoesNotHoldPaintNothing) {
  // 80 x 64: two whole tiles and a 16-pixel strip per row; tile 2 is the strip, tile 4 the second row's
  // middle, tile 5 lies below the picture.
  WritePicture("odd.bmp", 80, 64, [](int x, int y) { return static_cast<uint16_t>(1 + x + 80 * y); });
  Tiles* odd = GetGraph()->NewTiles("odd.bmp", 5, 1, 32, 32);
  int32_t cells[5] = {2, 5, -1, INT32_MAX, 4};
  ASSERT_TRUE(odd->SetCells(cells));
  ASSERT_TRUE(odd->Draw(0, 0));
  EXPECT_EQ(PixelAt(screen, 0, 0), 1 + 64) << "the strip that exists";
  EXPECT_EQ(PixelAt(screen, 15, 31), 1 + 79 + 80 * 31);
  EXPECT_EQ(PixelAt(screen, 16, 0), 0xAAAA) << "the rest of the cell is not drawn";
  for (int x : {32, 63, 64, 95, 96, 127}) EXPECT_EQ(PixelAt(screen, x, 10), 0xAAAA) << x;
  EXPECT_EQ(PixelAt(screen, 128, 0), 1 + 48 + 80 * 32);
  EXPECT_EQ(PixelAt(screen, 159, 31), 1 + 79 + 80 * 63);
  odd->Release();

  // Other names: a layer asked for again by name is the first one, whatever its grid.
  WritePicture("other.bmp", 64, 64, TilePixel);
  Tiles* flat = GetGraph()->NewTiles("other.bmp", 4, 4, 0, 32);  // no tile width: nothing to divide by
  flat->InvalidateRect(0, 0, 100, 100);
  EXPECT_FALSE(flat->Draw(0, 0));
  flat->Release();
  Tiles* missing = GetGraph()->NewTiles("missing.bmp", 4, 4, 32, 32);
  EXPECT_FALSE(missing->Draw(0, 0));
  missing->Release();
  tiles->Release();
  tiles = nullptr;
  Tiles* empty = GetGraph()->NewTiles("tiles.bmp", 0, -3, 32, 32);  // the first layer of that name is gone
  ASSERT_EQ(empty->GetCols(), 0);
  EXPECT_FALSE(empty->Draw(0, 0));
  EXPECT_FALSE(empty->SetCells(cells));
  empty->Release();
}

}  // namespace
