// Surfaces: colours, size changes, mirror copies, blur, the faded copy, BMP output and the copy into a back buffer.
#include "base/directdrawgraph/surface_16.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/common/fatal.h"
#include "base/directdrawgraph/pixel_format.h"
#include "support/test_folder.h"

namespace {

// Exercises a 16-bit 5-6-5 surface on small pictures whose expected pixels can be worked out by
// hand. The tests write pixels straight into the surface's memory, call one operation, and compare
// the memory or the returned code. This direct access treats the rows as lying one after another
// with no gap, so pixel (x, y) is index y * width + x. The blur is instead compared with a plain
// reference version run on a copy of the same pseudo-random pixels.
uint16_t* Bits(Surface16Base& s) { return static_cast<uint16_t*>(s.GetBits()); }

void Randomise(Surface16Base& s, uint32_t seed) {
  for (uint32_t i = 0; i < s.GetWidth() * s.GetHeight(); ++i) {
    seed = seed * 1103515245u + 12345u;
    // The upper half is taken because the low bits of such a generator repeat after very few
    // steps.
    Bits(s)[i] = static_cast<uint16_t>(seed >> 16);
  }
}

TEST(Surface16, ColoursAndKey) {
  uint8_t r, g, b, a;
  UnpackColor(PackColor(255, 255, 255), &r, &g, &b);
  // Red and blue keep 5 bits and green 6, so 255 comes back as 31 * 8 = 248 and 63 * 4 = 252.
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{248, 252, 248}));
  Surface16Base s(2, 2);
  s.GetColorKey(&r, &g, &b, &a);
  EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{0, 0, 0, 255}));
  s.SetColorKey(255, 0, 255);
  EXPECT_EQ(s.GetColorKeyValue(), 0xF81F);
  s.Fill(0, 255, 0);
  EXPECT_EQ(s.GetPixel(1, 1), 0x07E0);
  // The surface is filled with green, so a 0 here cannot have come from the picture.
  EXPECT_EQ(s.GetPixel(2, 0), 0) << "outside the picture";
  EXPECT_EQ(s.GetPixel(-1, 0), 0) << "outside the picture";
}

TEST(Surface16, ResizeKeepsMemoryWhenShrinkingAndClearsWhenGrowing) {
  Surface16Base s(4, 4);
  for (int i = 0; i < 16; ++i) Bits(s)[i] = static_cast<uint16_t>(i + 1);
  ASSERT_TRUE(s.Resize(2, 2));
  EXPECT_EQ(s.GetPitch(), 4u);
  // A row is now two pixels, so (0, 1) is index 2 of the untouched memory 1, 2, 3, 4, and holds 3.
  EXPECT_EQ(s.GetPixel(0, 1), 3) << "the old memory read with the new row length";
  ASSERT_TRUE(s.Resize(5, 5));
  for (int i = 0; i < 25; ++i) ASSERT_EQ(Bits(s)[i], 0);
  // Growing where no memory is to be had fails and leaves the surface as it was, not a size without pixels.
  Bits(s)[24] = 7;
  FailAllocationsForTesting(true);
  bool grown = s.Resize(100, 100);
  // Switched back before the first check, so a failing check cannot leave allocation disabled for
  // the rest of the run.
  FailAllocationsForTesting(false);
  EXPECT_FALSE(grown);
  EXPECT_EQ(s.GetWidth(), 5u);
  EXPECT_EQ(s.GetHeight(), 5u);
  EXPECT_EQ(s.GetPitch(), 10u);
  EXPECT_EQ(s.GetPixel(4, 4), 7);
}

TEST(Surface16, FlippedCopyHoldsTheMirrorBelow) {
  Surface16Base s(3, 2);
  for (int i = 0; i < 6; ++i) Bits(s)[i] = static_cast<uint16_t>(i + 1);
  s.SetColorKey(0, 0, 255);
  Surface* flipped = s.GetFlipped();
  ASSERT_NE(flipped, nullptr);
  ASSERT_EQ(flipped->GetHeight(), 4u);
  // The upper half is the picture as it was; the lower half has each row reversed left to right,
  // with the row order kept.
  const uint16_t expected[12] = {1, 2, 3, 4, 5, 6, 3, 2, 1, 6, 5, 4};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(static_cast<uint16_t*>(flipped->GetBits())[i], expected[i]) << i;
  EXPECT_EQ(flipped->GetColorKeyValue(), s.GetColorKeyValue());
  EXPECT_EQ(s.GetHeight(), 2u) << "the original is unchanged";
  Surface* again = flipped->GetFlipped();
  EXPECT_EQ(again, flipped) << "a flip surface is its own flipped copy";
  // Asking again added a reference to the same object, so two releases are needed, and only the
  // second brings the count to 0.
  EXPECT_EQ(again->Release(), 1);
  EXPECT_EQ(flipped->Release(), 0);
}

// The blur as stated: eight halvings per pixel in order, the left and upper neighbours already blurred, then
// the edges copied from their inner neighbours.
void ReferenceBlur(std::vector<uint16_t>& p, int w, int h) {
  // Clears the lowest bit of each colour field, so that the shift cannot push it into the field
  // below: red 1 (0x0800) would otherwise become green 32 (0x0400).
  const uint16_t m = 0xF7DE;
  // Pairs are x, then y. The order matters: each step halves what came before, so the last
  // neighbour weighs 1/2 and the pixel itself ends at 1/256.
  const int order[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      uint16_t v = p[y * w + x];
      for (const auto& d : order) v = static_cast<uint16_t>(((p[(y + d[1]) * w + x + d[0]] & m) >> 1) + ((v & m) >> 1));
      // Written back in place, because the pixels to the right and below must read this result.
      p[y * w + x] = v;
    }
  for (int x = 0; x < w; ++x) {
    p[x] = p[w + x];
    p[(h - 1) * w + x] = p[(h - 2) * w + x];
  }
  // This pass includes the corners: p[0] takes p[1], which the loop above filled from p[w + 1], so
  // a corner ends with its diagonal inner neighbour.
  for (int y = 0; y < h; ++y) {
    p[y * w] = p[y * w + 1];
    p[y * w + w - 1] = p[y * w + w - 2];
  }
}

TEST(Surface16, BlurMatchesTheStepByStepHalving) {
  // Rows longer than the blur's working chunk, and sizes at the smallest that blur at all.
  for (auto size : {std::pair<int, int>{7, 5}, {300, 4}, {600, 3}, {3, 3}, {9, 40}}) {
    Surface16Base s(size.first, size.second);
    Randomise(s, 11);
    // Copied before Blur, which changes the surface in place.
    std::vector<uint16_t> expected(Bits(s), Bits(s) + size.first * size.second);
    ReferenceBlur(expected, size.first, size.second);
    s.Blur();
    for (int i = 0; i < size.first * size.second; ++i)
      ASSERT_EQ(Bits(s)[i], expected[i]) << size.first << "x" << size.second << " pixel " << i;
  }
}

TEST(Surface16, BlurLeavesTooSmallSurfacesAlone) {
  // With two columns there is no inner pixel, as every one lies on an edge.
  Surface16Base s(2, 5);
  Randomise(s, 3);
  std::vector<uint16_t> before(Bits(s), Bits(s) + 10);
  s.Blur();
  EXPECT_EQ(std::vector<uint16_t>(Bits(s), Bits(s) + 10), before);
}

TEST(Surface16, FadedCopyIsGreyWithABlueCast) {
  Surface16Base source(4, 4), target(4, 4);
  source.Fill(255, 255, 255);
  ASSERT_TRUE(MakeFadedCopy(&target, &source, nullptr));
  // 0xCE3F is red 25, green 49, blue 31, or about 200, 196, 248 in 8 bits: near-equal red and
  // green under full blue.
  for (int i = 0; i < 16; ++i) ASSERT_EQ(Bits(target)[i], 0xCE3F);
  // Left equals right, so the rectangle has height but no width.
  Rect empty{1, 1, 1, 3};
  EXPECT_FALSE(MakeFadedCopy(&target, &source, &empty));
}

TEST(Surface16, SaveBmpWritesA24BitFileAnyReaderTakes) {
  Surface16Base s(3, 2);
  s.Fill(255, 255, 255);
  Bits(s)[0] = PackColor(255, 0, 0);  // top left
  ASSERT_TRUE(s.SaveBmp((TestFolderProgramPath() + "out.bmp").c_str()));
  std::string file = ReadTestFile("out.bmp");
  EXPECT_EQ(file.size(), 54u + 2 * 12) << "two rows of 9 bytes padded to 12";
  // An independent reader checks the file; the two opposite corners would show swapped rows or
  // swapped colour bytes.
  ASSERT_EQ(RunInTestFolder("convert out.bmp -format '%w %h %[pixel:p{0,0}] %[pixel:p{2,1}]' info: > seen.txt"), 0);
  EXPECT_EQ(ReadTestFile("seen.txt"), "3 2 srgb(248,0,0) srgb(248,252,248)");
  Surface16Base empty(0u, 0u);
  EXPECT_FALSE(empty.SaveBmp("nothing.bmp"));
}

TEST(Surface16, CopyIntoBackBuffersOfEachDepth) {
  Surface16Base s(2, 2);
  Bits(s)[0] = 0xFFFF;  // white; the others black
  Bits(s)[3] = 0xF800;  // red

  uint16_t back16[9];
  for (uint16_t& p : back16) p = 0x1111;
  // The row length is in bytes: 3 pixels * 2 = 6.
  PixelTarget t16{back16, 3, 3, 6, 16, 0xF800, 0x07E0, 0x001F};
  EXPECT_EQ(s.BltToDDSurface(&t16, 1, 1, nullptr, true), kResultOk);
  EXPECT_EQ((std::vector<uint16_t>(back16, back16 + 9)),
            (std::vector<uint16_t>{0x1111, 0x1111, 0x1111, 0x1111, 0xFFFF, 0x1111, 0x1111, 0x1111, 0xF800}))
      << "black left out, the rest clipped to the target";
  EXPECT_EQ(s.BltToDDSurface(&t16, -1, 0, nullptr, false), kResultOk);
  // Source column 1 lands on target column 0, and its black pixel is copied because the last
  // argument is now false.
  EXPECT_EQ(back16[0], 0) << "a negative x moves the source's left edge";

  uint8_t back24[2 * 2 * 3] = {};
  PixelTarget t24{back24, 2, 2, 6, 24, 0xFF0000, 0xFF00, 0xFF};
  EXPECT_EQ(s.BltToDDSurface(&t24, 0, 0, nullptr, false), kResultOk);
  // Pixel (1, 1) starts at byte 1 * 6 + 1 * 3 = 9, so the red value sits in byte 11.
  EXPECT_EQ((std::vector<int>{back24[0], back24[1], back24[2], back24[9], back24[10], back24[11]}),
            (std::vector<int>{248, 252, 248, 0, 0, 248}))
      << "bytes at the masks' positions: blue, green, red";

  PrimaryFormat primary{32, 0xFF0000, 0xFF00, 0xFF};
  ProbePixelFormat(&primary);
  uint32_t back32[4] = {};
  PixelTarget t32{back32, 2, 2, 8, 32, 0xFF0000, 0xFF00, 0xFF};
  EXPECT_EQ(s.BltToDDSurface(&t32, 0, 0, nullptr, false), kResultOk);
  EXPECT_EQ(back32[0], 0x00F8FCF8u);
  EXPECT_EQ(back32[3], 0x00F80000u);

  // Right edge 3 exceeds the source's width of 2; a source rectangle too large is refused, not cut
  // down.
  Rect outside{0, 0, 3, 2};
  EXPECT_EQ(s.BltToDDSurface(&t16, 0, 0, &outside, false), kResultInvalidArg);
  PixelTarget t8{back24, 2, 2, 2, 8, 0, 0, 0};
  EXPECT_EQ(s.BltToDDSurface(&t8, 0, 0, nullptr, false), kResultInvalidArg);
  // No target at all and a target without pixels give different results, so callers can tell them
  // apart.
  EXPECT_EQ(s.BltToDDSurface(nullptr, 0, 0, nullptr, false), 1);
  PixelTarget unlocked{nullptr, 2, 2, 4, 16, 0, 0, 0};
  EXPECT_EQ(s.BltToDDSurface(&unlocked, 0, 0, nullptr, false), kResultFail);
}

}  // namespace
