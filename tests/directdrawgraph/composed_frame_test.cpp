// One composed frame from the game's data set on a window of 1280 x 960: tiles over the background, keyed
// sprites facing both ways, text, the cursor, and the background through the screen's black. The frame and the
// window's picture are written to the build tree for people to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/common/folders.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/util.h"
#include "base/platform/clock.h"
#include "picture_fixture.h"

namespace {

// Draws tiles, bees and text on the logical 640 x 480 screen, lays that over the background and
// presents it with the cursor on top. The presented frame and the window's picture are saved as
// BMPs and read back, to prove that the window shows each logical pixel as a 2 x 2 block. Each
// shown pixel is then traced to the topmost layer that covers it, in the order cursor, bees,
// tiles, background, and counted when it matches that layer's own picture. The clock and the mouse
// are fixed before the first present, so the cursor's frame and place are known.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // XRGB8888, top row first
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// A 24-bit bottom-up BMP as the layer writes them.
Picture ReadBmp(const std::string& name) {
  std::string file = ReadTestFile(name);
  auto u32 = [&](size_t i) {
    // Little-endian, lowest byte first. The cast to uint8_t comes first because a plain char of
    // 0x80 or more may be negative and would set all the higher bits.
    return uint32_t(uint8_t(file[i])) | uint32_t(uint8_t(file[i + 1])) << 8 | uint32_t(uint8_t(file[i + 2])) << 16 |
           uint32_t(uint8_t(file[i + 3])) << 24;
  };
  Picture picture;
  // The two headers take 14 + 40 bytes. A short file yields an empty picture, which the caller's
  // size checks then report.
  if (file.size() < 54) return picture;
  picture.width = int(u32(18));
  picture.height = int(u32(22));
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
  size_t rowBytes = (size_t(picture.width) * 3 + 3) & ~size_t(3);
  if (file.size() < 54 + rowBytes * picture.height) return Picture();
  picture.pixels.resize(size_t(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    // The last stored row is the top one, so y = 0 reads from the end of the file.
    const char* row = file.data() + 54 + rowBytes * (picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x)
      picture.pixels[size_t(y) * picture.width + x] = uint32_t(uint8_t(row[3 * x])) |
                                                      uint32_t(uint8_t(row[3 * x + 1])) << 8 |
                                                      uint32_t(uint8_t(row[3 * x + 2])) << 16;
  }
  return picture;
}

// A level-like map over the insect tile picture (8 tiles a row; tile 0 is empty): sky, two platforms, flowers
// and grass on the ground, and a ground of earth two tiles deep.
void BuildMap(Tiles* tiles) {
  // One entry for each of the 20 columns; the fixed positions below need a map of at least 20 x 10
  // cells.
  const int decorations[20] = {0, 2, 1, 0, 3, 0, 4, 2, 0, 1, 0, 3, 0, 0, 6, 1, 2, 0, 7, 3};
  for (int row = 0; row < tiles->GetRows(); ++row)
    for (int column = 0; column < tiles->GetCols(); ++column) tiles->SetCell(column, row, 0);
  for (int column = 0; column < 4; ++column) {
    tiles->SetCell(3 + column, 4, 24 + column);
    tiles->SetCell(12 + column, 2, 28 + column);
  }
  tiles->SetCell(14, 1, 4);
  for (int column = 0; column < 20; ++column) {
    tiles->SetCell(column, 7, decorations[column]);
    tiles->SetCell(column, 8, 32 + column % 4);
    tiles->SetCell(column, 9, 48 + column % 4);
  }
}

TEST(ComposedFrame, EveryLogicalPixelIsATwoByTwoBlockOfTheWindow) {
  ASSERT_EQ(RunInTestFolder("ln -s '" TOFFEEDEN_DATA_DIR "' data"), 0);
  GetUtil()->SetWorld("insect");
  GetGraph()->SetUtil(GetUtil());
  Display* display = OpenDisplay(1280, 960);
  ASSERT_NE(display, nullptr) << platform::VideoError();
  // The cursor's animation follows the clock, and at 0 it shows its first frame, the one compared
  // below.
  platform::UseVirtualClock(0, 0);
  // The mouse is given in window pixels, twice the logical ones, which puts the cursor at 400, 300
  // on the logical screen.
  MoveMouse(DisplayWindow(), 2 * 400, 2 * 300);

  std::string background = std::string(GetDataPath().CStr()) + "insect\\add_back.jpg";
  ASSERT_TRUE(display->LoadAddBack(background.c_str()));
  display->SetAddBackEnabled(true);
  ASSERT_TRUE(display->Present());  // the first frame's background

  // The tiles start below the top of the screen, so the sky there is the screen's black.
  Tiles* tiles = GetGraph()->NewTiles("tiles", 20, 10, 32, 32);
  BuildMap(tiles);
  GetGraph()->SetMainTiles(tiles);
  const int tilesTop = 160;
  ASSERT_TRUE(tiles->Draw(0, tilesTop));
  ASSERT_TRUE(tiles->Draw(0, tilesTop));

  Sprite* bee = GetGraph()->GetFlipSprite("bee", 4, 4);
  // The comparisons below take 64 as the bee's width when they walk its frame.
  ASSERT_EQ(bee->GetFrameWidth(), 64u);
  const int leftX = 200, rightX = 330, beeY = 250;
  ASSERT_TRUE(bee->Draw(leftX, beeY, 0));
  ASSERT_TRUE(bee->Draw(rightX, beeY, 11));  // frame 0 mirrored
  ASSERT_TRUE(bee->Draw(480, 60, 2));

  Font* font = GetGraph()->NewFont((std::string(GetMenuPath().CStr()) + "middle_font").c_str(), 16, 16, 0);
  ASSERT_TRUE(font->IsLoaded());
  Surface* screen = display->GetScreen();
  font->SetTarget(screen);
  const char* text = "Toffeeden at 1280 x 960";
  ASSERT_TRUE(font->DrawText(20, 20, text));

  // The screen goes over the background already in the back buffer, with black left out; the
  // present then adds the cursor.
  ASSERT_TRUE(display->DrawToBack(0, 0, screen, nullptr));
  ASSERT_TRUE(display->Present());
  ASSERT_TRUE(platform::SavePresentedFrameBmp("frame.bmp"));
  ASSERT_TRUE(platform::SaveWindowPictureBmp("window.bmp"));
  ASSERT_EQ(RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR "' && cp frame.bmp '" TOFFEEDEN_SHOT_DIR
                            "/composed_frame_640x480.bmp' && cp window.bmp '" TOFFEEDEN_SHOT_DIR
                            "/composed_frame_1280x960.bmp'"),
            0);

  Picture frame = ReadBmp("frame.bmp"), window = ReadBmp("window.bmp");
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(window.width, 1280);
  ASSERT_EQ(window.height, 960);
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x)
      ASSERT_EQ(window.At(x, y), frame.At(x / 2, y / 2)) << "window pixel " << x << "," << y;

  // What each part put there, pixel by pixel against its own picture.
  Surface16Base* back = LoadSurface16(background.c_str(), false);
  Surface* tilePicture = LoadSurface16("tiles", false);
  Surface* glyphs = GetGraph()->GetSurface((std::string(GetMenuPath().CStr()) + "middle_font").c_str(), false);
  Surface* cursor = LoadSurface16((std::string(GetMenuPath().CStr()) + "cursor_main").c_str(), false);
  Surface* beeImage = bee->GetImage();
  int backThrough = 0, tileShown = 0, tileThrough = 0, beeShown = 0, mirroredShown = 0, textShown = 0, cursorShown = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint16_t shown = ShownPixel(x, y), under = back->GetPixel(x, y);
      bool inCursor = x >= 400 && x < 432 && y >= 300 && y < 332;
      // 0 means either outside the cursor or a transparent pixel of it; both go on to the layers
      // beneath.
      uint16_t cursorPixel = inCursor ? cursor->GetPixel(x - 400, y - 300) : 0;
      if (cursorPixel) {
        cursorShown += shown == cursorPixel;
        // A covered pixel ends here even if it did not match, so a wrong cursor pixel lowers only
        // the cursor's count.
        continue;
      }
      if (x >= leftX && x < leftX + 64 && y >= beeY && y < beeY + 64) {
        uint16_t b = beeImage->GetPixel(x - leftX, y - beeY);
        if (b) beeShown += shown == b;
        if (b) continue;
      }
      if (x >= rightX && x < rightX + 64 && y >= beeY && y < beeY + 64) {
        // The first column of the mirrored bee is column 63 of the frame, and the last is column
        // 0.
        uint16_t b = beeImage->GetPixel(63 - (x - rightX), y - beeY);  // frame 0, read mirrored
        if (b) mirroredShown += shown == b;
        if (b) continue;
      }
      // Starts at row 60 to stay clear of the text.
      if (y < tilesTop && y >= 60) backThrough += shown == under;
      if (y >= tilesTop && y < tilesTop + 320 && !(x >= 480 && x < 544 && y < 124)) {
        int column = x / 32, row = (y - tilesTop) / 32, index = tiles->GetCell(column, row);
        // Finds the tile's pixel in a picture of eight tiles a row. Screen pixel 100, 300 lies in
        // column 3, row 4, which holds tile 24; that tile starts at 0, 96 in the picture, so the
        // pixel is 4, 108.
        uint16_t t = tilePicture->GetPixel(index % 8 * 32 + x % 32, index / 8 * 32 + (y - tilesTop) % 32);
        if (t)
          tileShown += shown == t;
        else
          tileThrough += shown == under;
      }
    }
  // Glyph shapes are not compared: whatever differs from the background inside the text's box
  // counts as text.
  for (int x = 20; x < 20 + font->TextWidth(text, -1); ++x)
    for (int y = 20; y < 20 + font->GetHeight(); ++y) textShown += ShownPixel(x, y) != back->GetPixel(x, y);
  // The band is 100 rows of 640, or 64000 pixels, and the third bee hides at most 64 * 64 = 4096
  // of them.
  EXPECT_GT(backThrough, 50000) << "the sky between the text and the tiles is the background";
  EXPECT_GT(tileShown, 10000);
  EXPECT_GT(tileThrough, 20000) << "the tiles' transparent pixels";
  EXPECT_GT(beeShown, 1000);
  // The counts can be equal because both bees show the same frame and neither box reaches the
  // cursor: the right one ends at column 393.
  EXPECT_EQ(mirroredShown, beeShown) << "the mirrored bee, pixel for pixel";
  EXPECT_GT(textShown, 300);
  EXPECT_GT(cursorShown, 100);

  for (GraphObject* object : std::initializer_list<GraphObject*>{back, tilePicture, glyphs, cursor, bee, font})
    object->Release();
  // The graph lets go of the tiles before they are released, so it is not left pointing at them.
  GetGraph()->SetMainTiles(nullptr);
  tiles->Release();
  GetGraph()->SetUtil(nullptr);
}

}  // namespace
