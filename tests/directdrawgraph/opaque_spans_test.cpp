// Opaque spans: the table of a loaded picture, keyed copies through it against the per-pixel rule, and the
// table's end whenever the picture's pixels or key change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/common/fatal.h"
#include "base/directdrawgraph/opaque_spans.h"
#include "base/directdrawgraph/surface_16.h"
#include "picture_fixture.h"

namespace {

uint16_t* Bits(Surface16Base& s) { return static_cast<uint16_t*>(s.GetBits()); }

uint32_t Next(uint32_t& seed) { return seed = seed * 1103515245u + 12345u; }

// Shapes with long spans, short ones, holes and empty rows: round bodies in 64 x 64 cells, a band of noise
// (rows of short spans), and empty margins.
uint16_t Shape(int x, int y) {
  uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
  uint16_t colour = static_cast<uint16_t>((h >> 7) | 1);
  if (y >= 100 && y < 110) return (h >> 13) % 3 ? colour : 0;
  int dx = x % 64 - 32, dy = y % 64 - 32, d = dx * dx + dy * dy;
  int radius = 18 + (x / 64 + y / 64) % 3 * 5;
  return d <= radius * radius && d >= (x / 64 % 2 ? 49 : 0) ? colour : 0;
}

Surface16Base* LoadShape(const char* name, int width, int height, uint16_t (*pixel)(int, int) = Shape) {
  WritePicture(name, width, height, pixel);
  return LoadSurface16(name, false);
}

// The keyed copy as the rule has it, pixel by pixel, with the same clipping as the blit.
std::vector<uint16_t> Expected(const std::vector<uint16_t>& target, int targetWidth, int targetHeight,
                               const uint16_t* source, int sourceWidth, int sourceHeight, int x, int y, Rect part,
                               uint16_t key) {
  std::vector<uint16_t> out = target;
  for (int sy = part.top; sy < part.bottom; ++sy)
    for (int sx = part.left; sx < part.right; ++sx) {
      int tx = x + sx - part.left, ty = y + sy - part.top;
      if (sx < 0 || sy < 0 || sx >= sourceWidth || sy >= sourceHeight) continue;
      if (tx < 0 || ty < 0 || tx >= targetWidth || ty >= targetHeight) continue;
      uint16_t p = source[sy * sourceWidth + sx];
      if (p != key) out[ty * targetWidth + tx] = p;
    }
  return out;
}

// A picture's pixels read one by one, which leaves its table as it is (GetBits would end it).
std::vector<uint16_t> PictureCopy(Surface16Base& s) {
  std::vector<uint16_t> out;
  for (uint32_t y = 0; y < s.GetHeight(); ++y)
    for (uint32_t x = 0; x < s.GetWidth(); ++x) out.push_back(s.GetPixel(int(x), int(y)));
  return out;
}

std::vector<uint16_t> Pixels(Surface16Base& s) {
  const uint16_t* p = Bits(s);
  return std::vector<uint16_t>(p, p + s.GetWidth() * s.GetHeight());
}

// Keyed blits of the picture into a numbered target at many places, sizes and source parts, each compared
// with the rule.
void ExpectKeyedCopiesFollowTheRule(Surface16Base& picture, const std::vector<uint16_t>& pixels, uint32_t seed) {
  int w = int(picture.GetWidth()), h = int(picture.GetHeight());
  Surface16Base target(300, 200);
  for (uint32_t i = 0; i < 300 * 200; ++i) Bits(target)[i] = static_cast<uint16_t>(i * 7 + 3);
  std::vector<uint16_t> before = Pixels(target);
  const int widths[] = {1, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 200};
  for (int round = 0; round < 300; ++round) {
    int pw = widths[Next(seed) >> 16 & 15], ph = 1 + int(Next(seed) >> 16) % 70;
    int left = int(Next(seed) >> 16) % (w + 20) - 10, top = int(Next(seed) >> 16) % (h + 20) - 10;
    int x = int(Next(seed) >> 16) % 340 - 20, y = int(Next(seed) >> 16) % 240 - 20;
    Rect part{left, top, left + pw, top + ph};
    memcpy(Bits(target), before.data(), before.size() * sizeof(uint16_t));
    target.Blt(x, y, &picture, &part, true);
    ASSERT_TRUE(picture.HasOpaqueSpans()) << "the source's table must survive being read";
    ASSERT_EQ(Pixels(target), Expected(before, 300, 200, pixels.data(), w, h, x, y, part, picture.GetColorKeyValue()))
        << "part " << left << "," << top << " " << pw << "x" << ph << " at " << x << "," << y;
  }
}

TEST(OpaqueSpans, RowsListTheirRunsExtentsAndShortRowsGoToTheSelect) {
  // Row 0 all key; row 1 one long run; row 2 two runs; row 3 many runs of one pixel.
  const uint32_t width = 40;
  std::vector<uint16_t> p(width * 4, 0);
  for (uint32_t x = 5; x < 35; ++x) p[width + x] = 9;
  for (uint32_t x = 2; x < 16; ++x) p[2 * width + x] = 9;
  for (uint32_t x = 20; x < 40; ++x) p[2 * width + x] = 9;
  for (uint32_t x = 0; x < width; x += 2) p[3 * width + x] = 9;
  OpaqueSpans spans;
  ASSERT_TRUE(spans.Build(p.data(), width, 4, 0));
  EXPECT_EQ(spans.RowEnd(0) - spans.RowBegin(0), 0);
  EXPECT_EQ(spans.RowExtent(0).begin, spans.RowExtent(0).end);
  EXPECT_FALSE(spans.IsSelectRow(0));
  ASSERT_EQ(spans.RowEnd(1) - spans.RowBegin(1), 1);
  EXPECT_EQ(spans.RowBegin(1)->begin, 5u);
  EXPECT_EQ(spans.RowBegin(1)->end, 35u);
  ASSERT_EQ(spans.RowEnd(2) - spans.RowBegin(2), 2);
  EXPECT_EQ(spans.RowBegin(2)[1].begin, 20u);
  EXPECT_EQ(spans.RowBegin(2)[1].end, 40u) << "a run up to the edge ends at the width";
  EXPECT_EQ(spans.RowExtent(2).begin, 2u);
  EXPECT_EQ(spans.RowExtent(2).end, 40u);
  EXPECT_TRUE(spans.IsSelectRow(3));
  EXPECT_EQ(spans.RowExtent(3).begin, 0u);
  EXPECT_EQ(spans.RowExtent(3).end, 39u);

  OpaqueSpans other;
  ASSERT_TRUE(other.Build(p.data(), width, 4, 9)) << "the key decides what is opaque";
  EXPECT_EQ(other.Key(), 9);
  ASSERT_EQ(other.RowEnd(0) - other.RowBegin(0), 1);
  EXPECT_EQ(other.RowBegin(0)->end, width);
}

TEST(OpaqueSpans, NoTableWithoutMemoryOrPixels) {
  std::vector<uint16_t> p(16, 1);
  OpaqueSpans spans;
  EXPECT_FALSE(spans.Build(nullptr, 4, 4, 0));
  EXPECT_FALSE(spans.Build(p.data(), 0, 4, 0));
  FailAllocationsForTesting(true);
  EXPECT_FALSE(spans.Build(p.data(), 4, 4, 0));
  FailAllocationsForTesting(false);
  EXPECT_FALSE(spans.IsBuilt());
}

TEST(OpaqueSpans, KeyedCopiesFromALoadedPictureFollowThePixelRule) {
  Surface16Base* picture = LoadShape("shapes.bmp", 256, 192);
  ASSERT_TRUE(picture && picture->HasOpaqueSpans());
  ExpectKeyedCopiesFollowTheRule(*picture, PictureCopy(*picture), 1);
  picture->Release();
}

TEST(OpaqueSpans, MirroredCopiesKeepTablesOfTheirOwn) {
  Surface16Base* picture = LoadShape("shapes.bmp", 128, 64);
  ASSERT_TRUE(picture && picture->HasOpaqueSpans());
  Surface16Base* flipped = static_cast<Surface16Base*>(picture->GetFlipped());
  ASSERT_TRUE(flipped && flipped->HasOpaqueSpans());
  ExpectKeyedCopiesFollowTheRule(*flipped, PictureCopy(*flipped), 2);
  flipped->Release();
  picture->Release();
}

// Each way of changing a loaded picture, then keyed copies of all of it and of a narrow part, which must show
// the new pixels. The pixel written lies in a row that was all key, which a stale table would skip.
TEST(OpaqueSpans, ChangedPixelsOrKeyAreCopiedAsTheyNowAre) {
  struct Case {
    const char* what;
    void (*change)(Surface16Base& picture);
    bool keepsTable;
  } cases[] = {
      {"written through GetBits", [](Surface16Base& p) { Bits(p)[1 * 128 + 2] = 0x1234; }, false},
      {"written between Lock and Unlock",
       [](Surface16Base& p) {
         static_cast<uint16_t*>(p.Lock())[1 * 128 + 2] = 0x1234;
         p.Unlock();
       },
       true},
      {"drawn into",
       [](Surface16Base& p) {
         Surface16Base dot(2, 2);
         Bits(dot)[0] = Bits(dot)[1] = Bits(dot)[2] = Bits(dot)[3] = 0x4321;
         p.Blt(0, 0, &dot, nullptr, false);
       },
       false},
      {"filled", [](Surface16Base& p) { p.Fill(255, 0, 0); }, false},
      {"blurred", [](Surface16Base& p) { p.Blur(); }, false},
      {"mirrored", [](Surface16Base& p) { p.Mirror(); }, true},
      {"given another key", [](Surface16Base& p) { p.SetColorKey(0, 0, 0xF8); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface16Base* picture = LoadShape(
        "shapes.bmp", 128, 64, [](int x, int y) { return uint16_t(x < 8 || y < 4 ? 0 : (y % 2 ? 0x001F : 0x07E0)); });
    ASSERT_TRUE(picture && picture->HasOpaqueSpans());
    Surface16Base target(128, 64);
    target.Blt(0, 0, picture, nullptr, true);  // the table is in use before the change
    c.change(*picture);
    EXPECT_EQ(picture->HasOpaqueSpans(), c.keepsTable);
    std::vector<uint16_t> pixels = PictureCopy(*picture);
    for (Rect part : {Rect{0, 0, 128, 64}, Rect{0, 0, 32, 64}}) {
      for (uint32_t i = 0; i < 128 * 64; ++i) Bits(target)[i] = 0x5555;
      std::vector<uint16_t> before = Pixels(target);
      target.Blt(0, 0, picture, &part, true);
      EXPECT_EQ(Pixels(target),
                Expected(before, 128, 64, pixels.data(), 128, 64, 0, 0, part, picture->GetColorKeyValue()))
          << part.right << " wide";
    }
    picture->Release();
  }
}

}  // namespace
