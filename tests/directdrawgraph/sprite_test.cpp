// Sprites: frames cut row by row, the mirrored half of flip sprites, the five draws against their blits, the
// view test and the tile cells each draw flags.
#include "base/directdrawgraph/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/directdrawgraph/pixel_format.h"
#include "base/directdrawgraph/tiles.h"
#include "picture_fixture.h"

namespace {

// Every pixel says where it lies; every fifth diagonal is black, the colour key.
uint16_t SheetPixel(int x, int y) { return (x + y) % 5 == 0 ? 0 : static_cast<uint16_t>(1 + x + 256 * y); }

class SpriteTest : public testing::Test {
 protected:
  void SetUp() override {
    WritePicture("sheet.bmp", 128, 128, SheetPixel);
    WritePicture("tiles.bmp", 32, 32, [](int, int) { return uint16_t(0x0841); });
    display = OpenDisplay(640, 480, true);
    ASSERT_NE(display, nullptr);
    screen = display->GetScreen();
    Paint(screen, [](int, int) { return uint16_t(0xAAAA); });
    sprite = GetGraph()->GetSprite("sheet.bmp", 4, 4);
  }
  void TearDown() override {
    GetGraph()->SetMainTiles(nullptr);
    if (tiles) tiles->Release();
    sprite->Release();
  }

  // A main tile layer with nothing dirty, so that the next draw of it shows what the sprites flagged.
  void SettledMainTiles() {
    tiles = GetGraph()->NewTiles("tiles.bmp", 20, 15, 32, 32);
    for (int i = 0; i < 3; ++i) tiles->Draw(0, 0);
    GetGraph()->SetMainTiles(tiles);
  }
  Cells Flagged() {
    tiles->Draw(0, 0);
    return Drawn(tiles);
  }

  Display* display = nullptr;
  Surface* screen = nullptr;
  Sprite* sprite = nullptr;
  Tiles* tiles = nullptr;
};

TEST_F(SpriteTest, FramesAreCutRowByRowFromTheTopLeft) {
  WritePicture("wide.bmp", 130, 128, SheetPixel);
  Sprite* wide = GetGraph()->GetSprite("wide.bmp", 4, 4);
  struct Case {
    Sprite* sprite;
    uint32_t columns, rows, frame;
    bool exists;
    Rect rect;
  } cases[] = {
      {sprite, 4, 4, 5, true, {32, 32, 64, 64}},
      {sprite, 4, 4, 15, true, {96, 96, 128, 128}},
      {sprite, 4, 4, 16, false, {}},
      {sprite, 4, 4, 0xFFFFFFFF, false, {}},  // a negative frame
      {sprite, 3, 5, 4, true, {42, 25, 84, 50}},
      {sprite, 0, 4, 0, false, {}},              // no columns: no frames, and nothing divides by zero
      {sprite, 0x10000, 0x10000, 1, false, {}},  // frames of no width: a missing picture
      {wide, 4, 4, 3, true, {96, 0, 128, 32}},   // the two columns beyond the grid are lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " frame " + std::to_string(c.frame));
    c.sprite->SetGrid(c.columns, c.rows);
    Rect rect{-1, -1, -1, -1};
    bool exists = c.sprite->GetFrameRect(&rect, c.frame);
    if (c.columns == 0x10000) exists = exists && c.sprite->GetFrameWidth() > 0;
    EXPECT_EQ(exists, c.exists);
    if (!c.exists) continue;
    EXPECT_EQ(rect.left, c.rect.left);
    EXPECT_EQ(rect.top, c.rect.top);
    EXPECT_EQ(rect.right, c.rect.right);
    EXPECT_EQ(rect.bottom, c.rect.bottom);
    EXPECT_EQ(c.sprite->GetFrameWidth(), uint32_t(c.rect.right - c.rect.left));
    EXPECT_EQ(c.sprite->GetFrameCount(), c.columns * c.rows);
  }
  EXPECT_FALSE(sprite->GetFrameRect(nullptr, 0));
  sprite->SetGrid(0, 4);
  EXPECT_EQ(sprite->GetFrameWidth(), 0u);
  EXPECT_FALSE(sprite->Draw(0, 0, 0));
  EXPECT_EQ(wide->GetImageWidth(), 130u);
  wide->Release();
}

TEST_F(SpriteTest, DrawCopiesTheFrameKeyedAndFlagsTheCellsUnderIt) {
  SettledMainTiles();
  ASSERT_TRUE(sprite->Draw(100, 50, 5));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint16_t source = SheetPixel(32 + x, 32 + y);
      ASSERT_EQ(PixelAt(screen, 100 + x, 50 + y), source ? source : 0x0841) << x << "," << y;
    }
  EXPECT_EQ(PixelAt(screen, 132, 50), 0x0841) << "nothing beside the frame: the tiles as painted";
  Cells expected;
  for (int row = 1; row < 4; ++row)
    for (int column = 2; column < 5; ++column) expected.insert({column, row});
  EXPECT_EQ(Flagged(), expected);

  EXPECT_FALSE(sprite->Draw(700, 0, 5)) << "wholly outside the view";
  EXPECT_TRUE(Flagged().empty());
  // Touching the view's left edge: drawn, though nothing lands in view, and the cells there flagged.
  EXPECT_TRUE(sprite->Draw(-32, 0, 5));
  EXPECT_EQ(Flagged(), Cells({{0, 0}, {0, 1}}));
}

TEST_F(SpriteTest, MirroredFramesOfAFlipSprite) {
  WritePicture("flip.bmp", 128, 64, SheetPixel);  // 4 x 2 frames in the file
  Sprite* flip = GetGraph()->GetFlipSprite("flip.bmp", 4, 4);
  EXPECT_EQ(flip->GetFrameWidth(), 32u);
  EXPECT_EQ(flip->GetFrameHeight(), 32u);
  Surface16Base plain(32, 32), mirrored(32, 32);
  for (auto [frame, mirror] : {std::pair<uint32_t, uint32_t>{0, 11}, {3, 8}, {5, 14}}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    Paint(&plain, [](int, int) { return uint16_t(0); });
    Paint(&mirrored, [](int, int) { return uint16_t(0); });
    flip->SetTarget(&plain);
    ASSERT_TRUE(flip->Draw(0, 0, frame));
    flip->SetTarget(&mirrored);
    ASSERT_TRUE(flip->Draw(0, 0, mirror));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ASSERT_EQ(mirrored.GetPixel(31 - x, y), plain.GetPixel(x, y)) << x << "," << y;
  }
  flip->Release();
}

// The pixel rules of the five draws, worked out from the 5-6-5 channels without the blits.
int Channel(uint16_t p, int c) { return c == 0 ? p >> 11 : c == 1 ? (p >> 5) & 63 : p & 31; }
uint16_t FromChannels(const int v[3]) { return static_cast<uint16_t>(v[0] << 11 | v[1] << 5 | v[2]); }

uint16_t Blended(uint16_t source, uint16_t destination, int alpha) {
  int v[3];
  for (int c = 0; c < 3; ++c) {
    int d = Channel(destination, c);
    v[c] = d + alpha * (Channel(source, c) - d) / 256;  // C++ division truncates toward zero, as the rule says
  }
  return FromChannels(v);
}

uint16_t Tinted(uint16_t source, const int tint[3]) {
  int v[3];
  for (int c = 0; c < 3; ++c) v[c] = (Channel(source, c) * tint[c]) >> 8;
  return FromChannels(v);
}

uint16_t Grey(uint16_t source) {
  uint8_t r, g, b;
  UnpackColor(source, &r, &g, &b);
  int grey = (r + g + b) / 3;
  return PackColor(static_cast<uint8_t>(grey), static_cast<uint8_t>(grey), static_cast<uint8_t>(grey));
}

// The sheet's opacity map: 0 on its edges and for black; else by the lit pixels n of the 3 x 3 block.
int SheetOpacity(int x, int y) {
  if (x == 0 || y == 0 || x == 127 || y == 127 || SheetPixel(x, y) == 0) return 0;
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) n += SheetPixel(x + dx, y + dy) != 0;
  return n >= 7 ? 255 : (576 / n) & 255;
}

TEST_F(SpriteTest, EachDrawFollowsItsPixelRule) {
  const int tint[3] = {200, 100, 50};
  struct Case {
    const char* name;
    std::function<bool()> draw;
    // The new pixel over destination d of a source pixel s that is not black at sheet position x, y.
    std::function<uint16_t(uint16_t s, uint16_t d, int x, int y)> rule;
  } cases[] = {
      {"plain", [&] { return sprite->Draw(3, 4, 6); }, [](uint16_t s, uint16_t, int, int) { return s; }},
      {"gray", [&] { return sprite->DrawGray(3, 4, 6); }, [](uint16_t s, uint16_t, int, int) { return Grey(s); }},
      {"tinted", [&] { return sprite->DrawTinted(3, 4, 200, 100, 50, 6); },
       [&](uint16_t s, uint16_t, int, int) { return Tinted(s, tint); }},
      {"blend", [&] { return sprite->DrawBlend(3, 4, 6, 90); },
       [](uint16_t s, uint16_t d, int, int) { return Blended(s, d, 90); }},
      {"half blend", [&] { return sprite->DrawBlend(3, 4, 6, 127); },
       [](uint16_t s, uint16_t d, int, int) { return uint16_t(((s & 0xF7DE) >> 1) + ((d & 0xF7DE) >> 1)); }},
      {"alpha map", [&] { return sprite->DrawAlphaMap(3, 4, 6); },
       [](uint16_t s, uint16_t d, int x, int y) { return SheetOpacity(x, y) ? Blended(s, d, SheetOpacity(x, y)) : d; }},
  };
  auto background = [](int x, int y) { return static_cast<uint16_t>(0x1234 + 977 * x + 31 * y); };
  Surface16Base drawn(48, 48);
  Rect frame;
  ASSERT_TRUE(sprite->GetFrameRect(&frame, 6));
  ASSERT_EQ(frame.left, 64);  // frame 6 of 4 x 4: the third column of the second row
  ASSERT_EQ(frame.top, 32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint(&drawn, background);
    sprite->SetTarget(&drawn);
    ASSERT_TRUE(c.draw());
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        int fx = x - 3, fy = y - 4;
        uint16_t d = background(x, y);
        bool inFrame = fx >= 0 && fx < 32 && fy >= 0 && fy < 32;
        uint16_t s = inFrame ? SheetPixel(64 + fx, 32 + fy) : 0;
        uint16_t want = s ? c.rule(s, d, 64 + fx, 32 + fy) : d;  // black is the key: left out by every draw
        ASSERT_EQ(drawn.GetPixel(x, y), want) << x << "," << y;
      }
  }
  // Another target is still subject to the display's view.
  Rect view{0, 0, 2, 2};
  display->SetViewRect(&view);
  Paint(&drawn, background);
  EXPECT_FALSE(sprite->Draw(3, 4, 6));
  EXPECT_EQ(drawn.GetPixel(10, 10), background(10, 10));
  EXPECT_EQ(sprite->GetTarget(), &drawn);
  sprite->SetTarget(nullptr);
  EXPECT_EQ(sprite->GetTarget(), nullptr);
}

TEST_F(SpriteTest, MissingPictureDrawsNothingButCountsAsDrawn) {
  SettledMainTiles();
  Sprite* missing = GetGraph()->GetSprite("missing.bmp", 4, 4);
  EXPECT_EQ(missing->GetImageWidth(), 0u);
  EXPECT_EQ(missing->GetFrameWidth(), 0u);
  EXPECT_STREQ(missing->GetFolder(), "");
  EXPECT_TRUE(missing->Draw(40, 40, 0));
  EXPECT_EQ(Flagged(), Cells({{0, 0}, {1, 0}, {0, 1}, {1, 1}})) << "the cells around the point";
  EXPECT_FALSE(missing->Draw(40, 40, 16));
  EXPECT_FALSE(missing->Draw(700, 700, 0));
  missing->Release();
}

TEST(Sprite, NothingIsDrawnWithoutADisplay) {
  WritePicture("sheet.bmp", 128, 128, SheetPixel);
  Sprite* sprite = GetGraph()->GetSprite("sheet.bmp", 4, 4);
  Surface16Base target(64, 64);
  sprite->SetTarget(&target);
  EXPECT_FALSE(sprite->Draw(0, 0, 0));
  EXPECT_EQ(sprite->Release(), 0);
}

}  // namespace
