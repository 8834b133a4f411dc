// The generated data folder read by the game's own image readers: every picture loads, and none of its drawn
// pixels turns into the colour key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/directdrawgraph/surface_16.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Pictures() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(TOFFEEDEN_DATA_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".tga" || ext == ".jpg")) found.push_back(entry.path());
  }
  return found;
}

// JPEG is kept for opaque pictures: after packing, not one of their pixels may be the key colour 0.
TEST(GeneratedPictures, EveryPictureLoadsAndOpaqueOnesHaveNoKeyHoles) {
  const std::vector<fs::path> pictures = Pictures();
  ASSERT_FALSE(pictures.empty()) << "no pictures in " << TOFFEEDEN_DATA_DIR;
  for (const fs::path& path : pictures) {
    Surface16Base surface(path.c_str(), false);
    ASSERT_FALSE(surface.IsEmpty()) << path;
    if (path.extension() != ".jpg") continue;
    uint32_t holes = 0;
    for (uint32_t y = 0; y < surface.GetHeight(); ++y)
      for (uint32_t x = 0; x < surface.GetWidth(); ++x)
        holes += surface.GetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y)) == 0;
    EXPECT_EQ(holes, 0u) << path;
  }
}

TEST(GeneratedPictures, MirroredSheetsDoubleTheirHeight) {
  const fs::path sheet = fs::path(TOFFEEDEN_DATA_DIR) / "insect" / "cpillar.tga";
  Surface16Base plain(sheet.c_str(), false);
  Surface16Base* both = LoadSurface16(sheet.c_str(), true);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->GetWidth(), plain.GetWidth());
  EXPECT_EQ(both->GetHeight(), 2 * plain.GetHeight());
  // The mirror of a frame's left edge is the right edge of the picture's lower half.
  const int32_t w = static_cast<int32_t>(plain.GetWidth()), h = static_cast<int32_t>(plain.GetHeight());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) ASSERT_EQ(both->GetPixel(w - 1 - x, h + y), plain.GetPixel(x, y));
  both->Release();
}

}  // namespace
