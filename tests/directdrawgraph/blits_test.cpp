// Blits: the exact pixel arithmetic that tells them apart, clipping of both rectangles, outline opacity and waves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "base/directdrawgraph/graph_creator.h"
#include "base/directdrawgraph/pixel_format.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"
#include "base/platform/clock.h"

namespace {

// These tests run the 16-bit surface blits on small surfaces and compare the stored pixels with
// hand-worked values or with the same arithmetic spelled out in plain loops. Surfaces are filled
// and read through raw bits or GetPixel, and the blits take the target as the object and the
// source as an argument. A pixel of 0 acts as the transparent key, so fills and sentinels are
// non-zero wherever a write has to be noticed. The pixel format, the virtual clock and the graph's
// main tiles are shared state: a test that depends on one sets it before it blits.
uint16_t* Bits(Surface16Base& s) { return static_cast<uint16_t*>(s.GetBits()); }

// Treats the surface as width * height pixels back to back, with no padding between rows.
void FillWith(Surface16Base& s, uint16_t value) {
  for (uint32_t i = 0; i < s.GetWidth() * s.GetHeight(); ++i) Bits(s)[i] = value;
}

// Every pixel different: 1 + its index.
void Number(Surface16Base& s) {
  // Starting at 1 keeps black, the key, out of the source, so a missing pixel can't be mistaken
  // for a skipped one.
  for (uint32_t i = 0; i < s.GetWidth() * s.GetHeight(); ++i) Bits(s)[i] = static_cast<uint16_t>(i + 1);
}

// Each row is a single pixel whose result differs between neighbouring formulas. Tinting white by
// 20, 20, 255 gives 31 * 20 >> 8 = 2, 63 * 20 >> 8 = 4 and 31 * 255 >> 8 = 30, packed as 0x109E.
// At opacity 128, dark over white gives 31 + 128 * (1 - 31) / 256 = 16 and 63 + 128 * (1 - 63) /
// 256 = 32, packed as 0x8410, where the half blend would give 0x7BEF.
TEST(Blits, PixelResultsThatTellThemApart) {
  const uint16_t white = 0xFFFF, black = 0x0000, dark = 0x0821;  // dark: 1 in every channel
  struct Case {
    const char* what;
    uint16_t source;
    uint16_t target;
    std::function<bool(Surface16Base& target, Surface16Base& source)> blit;
    uint16_t expected;
  } cases[] = {
      {"copy", white, black, [](auto& t, auto& s) { return t.Blt(0, 0, &s, nullptr, false); }, white},
      {"copy of a key pixel, unkeyed", black, 0x1234, [](auto& t, auto& s) { return t.Blt(0, 0, &s, nullptr, false); },
       black},
      {"copy of a key pixel, keyed", black, 0x1234, [](auto& t, auto& s) { return t.Blt(0, 0, &s, nullptr, true); },
       0x1234},
      {"grey of white: (248+252+248)/3 = 249", white, black,
       [](auto& t, auto& s) { return t.BltGray(0, 0, &s, nullptr, true); }, 0xFFDF},
      {"tint 20, 20, 255", white, black,
       [](auto& t, auto& s) { return t.BltTinted(0, 0, &s, 20, 20, 255, nullptr, true); }, 0x109E},
      {"tint 255 darkens a step", white, black,
       [](auto& t, auto& s) { return t.BltTinted(0, 0, &s, 255, 255, 255, nullptr, false); }, 0xF7DE},
      {"half blend (127) drops each channel's low bit", white, black,
       [](auto& t, auto& s) { return t.BltBlend(0, 0, &s, nullptr, 127, false); }, 0x7BEF},
      {"half blend of dark over white", dark, white,
       [](auto& t, auto& s) { return t.BltBlend(0, 0, &s, nullptr, 127, false); }, 0x7BEF},
      {"128 takes the general formula", dark, white,
       [](auto& t, auto& s) { return t.BltBlend(0, 0, &s, nullptr, 128, false); }, 0x8410},
      {"255 stops one step short", white, black,
       [](auto& t, auto& s) { return t.BltBlend(0, 0, &s, nullptr, 255, false); }, 0xF7DE},
      {"0 leaves the target", white, 0x1234, [](auto& t, auto& s) { return t.BltBlend(0, 0, &s, nullptr, 0, false); },
       0x1234},
      {"steps toward darker round toward zero", black + 1, white,
       [](auto& t, auto& s) { return t.BltBlend(0, 0, &s, nullptr, 1, false); }, white},
      {"blend skips the key even unasked", black, 0x1234,
       [](auto& t, auto& s) { return t.BltBlend(0, 0, &s, nullptr, 200, false); }, 0x1234},
  };
  for (const Case& c : cases) {
    // New surfaces for each case keep one blit's result from becoming the next one's input.
    Surface16Base source(1, 1), target(1, 1);
    FillWith(source, c.source);
    FillWith(target, c.target);
    // True means the blit had an area to work on, not that a pixel changed: the keyed copy of
    // black also returns true.
    EXPECT_TRUE(c.blit(target, source)) << c.what;
    EXPECT_EQ(target.GetPixel(0, 0), c.expected) << c.what;
  }
}

// The vector loops handle lanes and leftovers apart: a long row of mixed pixels must match pixel by pixel.
TEST(Blits, LongRowsMatchThePixelFormula) {
  // 77 is no multiple of 4, 8 or 16, so groups of those sizes leave a remainder at the end of the
  // row.
  const int n = 77;
  Surface16Base source(n, 1), target(n, 1), before(n, 1);
  uint32_t seed = 5;
  for (int i = 0; i < n; ++i) {
    // A fixed seed and unsigned wraparound give the same row on each run. The upper 16 bits are
    // used because the low bits of such a generator repeat after short periods.
    seed = seed * 1103515245u + 12345u;
    // Every fifth pixel is the key. As 5 shares no factor with 4, 8 or 16, the key falls on each
    // position within such a group somewhere along the row.
    Bits(source)[i] = static_cast<uint16_t>(i % 5 == 0 ? 0 : seed >> 16);
    seed = seed * 1103515245u + 12345u;
    Bits(before)[i] = static_cast<uint16_t>(seed >> 16);
  }
  for (int alpha : {1, 60, 127, 128, 200, 255}) {
    // The blend changes the target in place, so each opacity starts again from the saved row.
    for (int i = 0; i < n; ++i) Bits(target)[i] = Bits(before)[i];
    target.BltBlend(0, 0, &source, nullptr, static_cast<uint8_t>(alpha), false);
    for (int i = 0; i < n; ++i) {
      uint16_t s = Bits(source)[i], d = Bits(before)[i], expected = d;
      if (s != 0 && alpha == 127) {
        // Clearing each channel's lowest bit before the shift keeps it from sliding into the top
        // of the channel below.
        expected = static_cast<uint16_t>(((s & 0xF7DE) >> 1) + ((d & 0xF7DE) >> 1));
      } else if (s != 0) {
        auto channel = [&](int shift, int mask) {
          int sv = (s >> shift) & mask, dv = (d >> shift) & mask;
          // The division truncates toward zero, which a right shift would not do for negative
          // steps: from 31 toward 0 at opacity 1, -31 / 256 is 0 and the channel stays 31, while a
          // shift by 8 would give -1 and 30.
          return (dv + alpha * (sv - dv) / 256) << shift;
        };
        expected = static_cast<uint16_t>(channel(11, 31) | channel(5, 63) | channel(0, 31));
      }
      ASSERT_EQ(Bits(target)[i], expected) << "alpha " << alpha << " pixel " << i;
    }
  }
}

// Right and bottom edges are exclusive. At -2, -2 only the source's lower right 2 x 2 remains, so
// target 0, 0 holds source 2, 2. When a source rectangle starts at -2, -2, the cut moves the
// destination by the same amount, and source 0, 0 lands on target 2, 2. A position of 8 only
// touches the edge and succeeds without writing, while 9 fails.
TEST(Blits, ClippingOfTargetAndSource) {
  struct Case {
    const char* what;
    int x, y;
    bool hasRect;
    Rect rect;
    bool result;
    int changed;       // pixels of the 8 x 8 target written
    int atX, atY;      // one written target pixel ...
    int fromX, fromY;  // ... and the source pixel it must hold
  } cases[] = {
      {"inside", 2, 3, false, {}, true, 16, 2, 3, 0, 0},
      {"negative corner draws the lower right", -2, -2, false, {}, true, 4, 0, 0, 2, 2},
      {"lower right corner", 6, 6, false, {}, true, 4, 7, 7, 1, 1},
      {"touching the right edge", 8, 0, false, {}, true, 0, 0, 0, 0, 0},
      {"beyond the right edge", 9, 0, false, {}, false, 0, 0, 0, 0, 0},
      {"above", 0, -5, false, {}, false, 0, 0, 0, 0, 0},
      {"source rectangle past the source's right and bottom", 0, 0, true, {2, 2, 6, 6}, true, 4, 1, 1, 3, 3},
      {"source rectangle before the source's left and top", 0, 0, true, {-2, -2, 2, 2}, true, 4, 2, 2, 0, 0},
      {"source rectangle wholly outside the source", 0, 0, true, {10, 10, 12, 12}, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Surface16Base source(4, 4), target(8, 8);
    Number(source);
    // The source holds only 1 to 16, so a pixel that is no longer 0xAAAA was certainly written.
    FillWith(target, 0xAAAA);
    EXPECT_EQ(target.Blt(c.x, c.y, &source, c.hasRect ? &c.rect : nullptr, false), c.result) << c.what;
    int changed = 0;
    for (int i = 0; i < 64; ++i) changed += Bits(target)[i] != 0xAAAA;
    EXPECT_EQ(changed, c.changed) << c.what;
    // Rows that write nothing carry zeros for the coordinates, which must not be compared.
    if (c.changed) { EXPECT_EQ(target.GetPixel(c.atX, c.atY), source.GetPixel(c.fromX, c.fromY)) << c.what; }
  }
}

TEST(Blits, RectanglesThatOnlyTouchMeet) {
  struct Case {
    Rect a, b;
    bool meet;
    Rect result;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, true, {10, 0, 10, 10}},  // sharing an edge: met, nothing inside
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false, {}},
      {{0, 0, 10, 10}, {2, 2, 4, 4}, true, {2, 2, 4, 4}},
      {{10, 10, 0, 0}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},  // edges given in either order
  };
  for (const Case& c : cases) {
    // No expected rectangle contains -1, so a result left unwritten fails the comparison.
    Rect result{-1, -1, -1, -1};
    EXPECT_EQ(IntersectRects(&result, c.a, c.b), c.meet) << c.b.left;
    if (c.meet) {
      EXPECT_EQ((std::vector<int>{result.left, result.top, result.right, result.bottom}),
                (std::vector<int>{c.result.left, c.result.top, c.result.right, c.result.bottom}));
    }
  }
}

// A null source, a source without pixels and a target without pixels are all refused with false,
// unlike a blit that merely touches an edge.
TEST(Blits, NothingToDrawWithoutPixels) {
  Surface16Base empty(0u, 0u), target(4, 4), source(2, 2);
  EXPECT_FALSE(target.Blt(0, 0, &empty, nullptr, false));
  EXPECT_FALSE(target.Blt(0, 0, nullptr, nullptr, false));
  EXPECT_FALSE(empty.Blt(0, 0, &source, nullptr, false));
  EXPECT_FALSE(target.BltAlphaMap(0, 0, &empty, nullptr));
}

// Opacity from the number of non-black pixels in each interior pixel's 3 x 3 block; edges stay transparent.
TEST(Blits, OutlineOpacityByNeighbourCount) {
  // Indexed by the count, which includes the centre pixel; entry 0 is not reached. The values do
  // not rise steadily: two pixels give less than one, and from seven on the opacity is 255.
  const int opacity[] = {0, 64, 32, 192, 144, 115, 96, 255, 255, 255};
  // Column and row of the eight pixels around 2, 2, in the order in which they are switched on.
  const int order[][2] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  for (int n = 1; n <= 9; ++n) {
    Surface16Base source(5, 5), target(5, 5);
    Bits(source)[2 * 5 + 2] = 0xFFFF;
    // The darkest non-black grey counts as much as white: the count asks only whether a pixel is
    // zero.
    for (int k = 0; k < n - 1; ++k) Bits(source)[order[k][1] * 5 + order[k][0]] = 0x0821;
    // The corner lies outside the block around 2, 2, so it leaves the count under test alone.
    Bits(source)[0] = 0xFFFF;  // an edge pixel: never drawn
    ASSERT_TRUE(target.BltAlphaMap(0, 0, &source, nullptr));
    // The opacity map belongs to the source, though the blit is called on the target, and it is
    // indexed by row * width + column.
    EXPECT_EQ(source.AlphaCanal()[2 * 5 + 2], opacity[n]) << n << " pixels";
    // White over black at that opacity: each channel g * max / 256, truncated.
    uint16_t expected =
        static_cast<uint16_t>((opacity[n] * 31 / 256) << 11 | (opacity[n] * 63 / 256) << 5 | (opacity[n] * 31 / 256));
    // With five pixels the opacity is 115: 115 * 31 / 256 = 13 and 115 * 63 / 256 = 28, so the
    // centre becomes 0x6B8D.
    EXPECT_EQ(target.GetPixel(2, 2), expected) << n << " pixels";
    EXPECT_EQ(target.GetPixel(0, 0), 0) << n << " pixels";
  }
}

TEST(Blits, ResizeForgetsTheOldOutline) {
  Surface16Base source(8, 8), target(8, 8);
  FillWith(source, 0xFFFF);
  target.BltAlphaMap(0, 0, &source, nullptr);
  // Shows that a map existed, so the null pointer after the resize is the resize's doing. A map of
  // 8 x 8 would be too small for 20 x 20 pixels.
  ASSERT_NE(source.AlphaCanal(), nullptr);
  ASSERT_TRUE(source.Resize(20, 20));
  EXPECT_EQ(source.AlphaCanal(), nullptr);
}

// 100 ms move the wave as far as one row does. The cast truncates toward zero: row 20 at tick 0
// gives sin(2) * 8 = 7.27, so 7, and row 40 gives -6.05, so -6.
int WaveShift(uint32_t tick, int row) {
  float time = static_cast<float>(tick) * 0.01f;
  return static_cast<int>(sinf((static_cast<float>(row) + time) * 0.1f) * 8.0f);
}

TEST(Blits, WaveShiftsRowsAndStaysInsideTheSourceRow) {
  const int width = 64, height = 48;
  Surface16Base source(width, height), target(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Bits(source)[y * width + x] = static_cast<uint16_t>(x + 1);
  // The wave moves with the clock: row 0 is straight at 0 ms and shifted by 7 at 1234 ms.
  for (uint32_t tick : {0u, 1234u}) {
    // The clock stands still during the blit, so it and WaveShift work from the same tick.
    platform::UseVirtualClock(tick, 0);
    FillWith(target, 0xEEEE);
    ASSERT_TRUE(target.BltWave(0, 0, &source, nullptr, false));
    for (int row : {0, 5, 20, 40}) {
      int shift = WaveShift(tick, row);
      for (int x = 0; x < width; ++x) {
        int from = x - shift;
        // A positive shift moves the row right. With 7, columns 0 to 6 have no source pixel and
        // keep the fill; reading on into a neighbouring row would show one of its values, 1 to 64,
        // instead.
        uint16_t expected = from >= 0 && from < width ? static_cast<uint16_t>(from + 1) : 0xEEEE;
        ASSERT_EQ(target.GetPixel(x, row), expected)
            << "tick " << tick << " row " << row << " shift " << shift << " x " << x;
      }
    }
  }
  // Pins the helper itself and shows that the rows above include straight, right-shifted and
  // left-shifted ones.
  EXPECT_EQ(WaveShift(0, 0), 0);
  EXPECT_EQ(WaveShift(0, 20), 7);
  EXPECT_EQ(WaveShift(0, 40), -6);
  EXPECT_EQ(WaveShift(1234, 0), 7);
}

// Stands in for the main tiles: it keeps the last invalidated rectangle and the number of calls,
// and answers everything else with nothing.
class RecordingTiles : public RefCountImpl<Tiles> {
 public:
  const char* GetTypeTag() override { return ""; }
  const char* GetFolder() override { return ""; }
  const char* GetAlias() override { return ""; }
  void InvalidateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    last = Rect{left, top, right, bottom};
    ++calls;
  }
  bool Draw(int32_t, int32_t) override { return false; }
  void InvalidateCell(int32_t, int32_t) override {}
  void InvalidateAll() override {}
  bool IsDrawn(int32_t, int32_t) override { return false; }
  void ClearDrawn() override {}
  bool SetCells(const int32_t*) override { return false; }
  bool SetCell(int32_t, int32_t, int32_t) override { return false; }
  int32_t GetCell(int32_t, int32_t) override { return 0; }
  int32_t GetCols() override { return 0; }
  int32_t GetRows() override { return 0; }
  uint32_t GetTileWidth() override { return 0; }
  uint32_t GetTileHeight() override { return 0; }
  Rect last{};
  int calls = 0;
};

TEST(Blits, BlendFlagsTheMainTilesUnderTheClippedRectangle) {
  RecordingTiles tiles;
  GetGraph()->SetMainTiles(&tiles);
  Surface16Base source(4, 4), target(8, 8);
  // The 4 x 4 source covers 6 to 10 across and -1 to 3 down; cut to the 8 x 8 target that leaves
  // 6, 0, 8, 3. The last argument decides whether the tiles are told.
  target.BltBlend(6, -1, &source, nullptr, 100, true);
  EXPECT_EQ(tiles.calls, 1);
  EXPECT_EQ(tiles.last.left, 6);
  EXPECT_EQ(tiles.last.top, 0);
  EXPECT_EQ(tiles.last.right, 8);
  EXPECT_EQ(tiles.last.bottom, 3);
  target.BltBlend(0, 0, &source, nullptr, 100, false);
  EXPECT_EQ(tiles.calls, 1);
  // The tiles live on this function's stack, so the graph has to drop them before they go out of
  // scope.
  GetGraph()->SetMainTiles(nullptr);
}

// A 555 screen: the channel positions come from the probe, and the blits follow them.
TEST(Blits, FiveFiveFiveFormat) {
  PrimaryFormat primary{16, 0x7C00, 0x03E0, 0x001F};
  // The probe sets the format that PackColor and the blits use from here on, so it has to come
  // before both.
  ProbePixelFormat(&primary);
  EXPECT_EQ(CurrentPixelFormat().green.width, 5);
  EXPECT_EQ(PackColor(255, 255, 255), 0x7FFF);
  Surface16Base source(1, 1), target(1, 1);
  Bits(source)[0] = 0x7FFF;
  target.BltBlend(0, 0, &source, nullptr, 127, false);
  EXPECT_EQ(target.GetPixel(0, 0), 0x3DEF);
  Bits(target)[0] = 0;
  target.BltBlend(0, 0, &source, nullptr, 255, false);
  // 255 * 31 / 256 is 30 in each channel, green included, as it has only five bits here.
  EXPECT_EQ(target.GetPixel(0, 0), (30 << 10) | (30 << 5) | 30);
  PrimaryFormat wide{32, 0xFF0000, 0xFF00, 0xFF};
  // The format outlives the test. Probing a 32-bit screen brings back packing with a white of
  // 0xFFFF, so later tests do not inherit 555.
  ProbePixelFormat(&wide);
  EXPECT_EQ(PackColor(255, 255, 255), 0xFFFF);
}

}  // namespace
