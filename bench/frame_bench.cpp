// One play-like frame as the game draws it, into the screen surface and out to the presented picture: the
// level's background on, a 20 x 13 tile view of sky and ground (repainted whole, or only where the sprites of
// the frame before dirtied it), 30 keyed 64 x 64 sprites flagging the view's own tile layer, a line of text,
// the copy into the back buffer with the background behind black, and the processor's part of a present on a
// renderer that takes RGB565 (the frame kept, the background copied into the back buffer for the next frame;
// the upload is not counted). The floor is one memcpy of the 640 x 480 x 2 bytes of the back buffer, measured
// in the same run. Prints the medians, the ratios to the floor and, last, "frame-us-dirty".
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/display_pictures.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"
#include "base/platform/video.h"
#include "base/platform/window.h"
#include "bench/frame_floor.h"
#include "bench/median_reporter.h"

namespace {

constexpr int kColumns = 20, kRows = 13, kSprites = 30;

uint32_t Next(uint32_t& seed) { return seed = seed * 1103515245u + 12345u; }

// A fixed-seed picture: black (the key) where the shape says, any other colour elsewhere.
template <class Shows>
void WritePicture(const std::string& path, uint32_t width, uint32_t height, uint32_t seed, Shows shows) {
  Surface16Base picture(width, height);
  uint16_t* p = static_cast<uint16_t*>(picture.GetBits());
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint16_t value = static_cast<uint16_t>(Next(seed) >> 16);
      p[y * width + x] = shows(int(x), int(y)) ? (value ? value : 1) : 0;
    }
  picture.SaveBmp(path.c_str());
}

// Tile 0 is sky (all key, the background shows); the others are ground with a ragged top edge.
bool GroundTile(int x, int y) {
  int tile = (x / 32) + 8 * (y / 32);
  int cx = x % 32, cy = y % 32;
  return tile != 0 && cy >= 2 + (tile * 7 + cx / 4 * 3) % 9;
}

// Round bodies in the 4 x 4 frames of a sheet, some with a hole.
bool SpriteFrame(int x, int y) {
  int frame = x / 64 + 4 * (y / 64);
  int dx = x % 64 - 32, dy = y % 64 - 32, d = dx * dx + dy * dy;
  int radius = 20 + frame % 4 * 3;
  return d <= radius * radius && d >= (frame % 3 ? 0 : 64);
}

platform::MessageResult Procedure(platform::WindowHandle window, uint32_t message, platform::MessageParam wParam,
                                  platform::MessageLong lParam) {
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

struct Frame {
  Display* display = nullptr;
  Tiles* tiles = nullptr;
  Sprite* sprite = nullptr;
  Font* font = nullptr;
  // The same picture as the display's background, for the copy into the back buffer that presenting makes
  // for the next frame (the display keeps its own to itself).
  DD_AddBack background;
  int spriteX[kSprites], spriteY[kSprites];
  int step = 0;
  Rect view{0, 0, kColumns * 32, kRows * 32};

  bool Make() {
    char folder[] = "/tmp/frame_bench.XXXXXX";
    if (!mkdtemp(folder)) return false;
    std::string dir = folder;
    WritePicture(dir + "/tiles.bmp", 256, 256, 1, GroundTile);
    WritePicture(dir + "/sheet.bmp", 256, 256, 2, SpriteFrame);
    WritePicture(dir + "/font.bmp", 256, 256, 3, [](int x, int y) { return (x * 7 + y * 3) % 10 < 3; });
    WritePicture(dir + "/back.bmp", 1000, 600, 4, [](int, int) { return true; });
    platform::UseNoDisplay();  // no window to look at; the upload is not measured
    if (!platform::RegisterWindowClass("bench", Procedure)) return false;
    platform::WindowHandle window =
        platform::OpenWindow(0, "bench", "bench", platform::WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
    display = GetGraph()->CreateDisplay(window, 640, 480, false, 16);
    if (!display || !window) return false;
    display->SetViewRect(&view);
    display->LoadAddBack((dir + "/back.bmp").c_str());
    display->SetAddBackEnabled(true);
    display->SetCursorVisible(false);  // as in play
    background.Load((dir + "/back.bmp").c_str());
    tiles = GetGraph()->NewTiles((dir + "/tiles.bmp").c_str(), kColumns, kRows, 32, 32);
    // Sky above, ground below, a few platforms between.
    uint32_t seed = 7;
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        bool ground = row >= kRows - 3 || (row % 4 == 2 && (column + row) % 7 < 3);
        tiles->SetCell(column, row, ground ? 1 + int(Next(seed) >> 16) % 63 : 0);
      }
    for (int i = 0; i < kSprites; ++i) {
      spriteX[i] = int(Next(seed) >> 16) % (640 - 64 - 32);
      spriteY[i] = int(Next(seed) >> 16) % (416 - 64);
    }
    sprite = GetGraph()->GetSprite((dir + "/sheet.bmp").c_str(), 4, 4);
    font = GetGraph()->NewFont((dir + "/font.bmp").c_str(), 16, 16, 0);
    font->SetTarget(display->GetScreen());
    GetGraph()->SetMainTiles(tiles);
    // The first draw paints everything, the second every visible cell; from then on only what is dirty.
    tiles->Draw(0, 0);
    tiles->Draw(0, 0);
    for (const char* name : {"/tiles.bmp", "/sheet.bmp", "/font.bmp", "/back.bmp"}) unlink((dir + name).c_str());
    rmdir(folder);
    return sprite->GetFrameWidth() == 64 && font->IsLoaded() && background.IsLoaded() && display->IsAddBackEnabled();
  }

  void Draw(bool everything, platform::TextureFormat format) {
    if (everything) tiles->InvalidateAll();
    tiles->Draw(0, 0);
    // The sprites walk to and fro over 32 pixels, so the cells they dirty change from frame to frame.
    int offset = step < 32 ? step : 63 - step;
    step = (step + 1) % 64;
    for (int i = 0; i < kSprites; ++i) sprite->Draw(spriteX[i] + offset, spriteY[i], uint32_t(i % 16));
    font->DrawText(8, 8, "SCORE 0012345   LIVES 3   LEVEL 07");
    display->DrawToBack(0, 0, display->GetScreen(), &view);
    PixelTarget back = BackBufferTarget();
    benchmark::DoNotOptimize(platform::KeepPresentedFrame(format));
    background.Draw(back, 0, 0, view);
  }
};

Frame frame;

template <bool kEverything, platform::TextureFormat kFormat>
void FrameCase(benchmark::State& state) {
  for (auto _ : state) {
    frame.Draw(kEverything, kFormat);
    benchmark::ClobberMemory();
  }
}

// The part of every frame on a renderer that does not take RGB565.
void Conversion(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::KeepPresentedFrame(platform::TextureFormat::kXrgb8888));
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!frame.Make()) {
    fprintf(stderr, "frame_bench: the frame could not be set up (%s)\n", platform::VideoError().c_str());
    return 1;
  }
  using platform::TextureFormat;
  for (auto [name, run] : {std::pair<const char*, void (*)(benchmark::State&)>{"memcpy", BackBufferMemcpy},
                           {"convert", Conversion},
                           {"full", FrameCase<true, TextureFormat::kRgb565>},
                           {"dirty", FrameCase<false, TextureFormat::kRgb565>},
                           {"dirty-xrgb", FrameCase<false, TextureFormat::kXrgb8888>}})
    RegisterCase(name, run);
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double floor = reporter.Time("memcpy");
  double full = reporter.Time("full"), dirty = reporter.Time("dirty"), converted = reporter.Time("dirty-xrgb");
  auto ratio = [floor](double t) { return floor > 0 ? t / floor : 0.0; };
  printf("memcpy-us %.2f\n", floor);
  printf("convert-us %.2f\n", reporter.Time("convert"));
  printf("frame-us-full %.2f (%.1f x memcpy)\n", full, ratio(full));
  printf("frame-us-dirty-xrgb %.2f (%.1f x memcpy, converted for a renderer without RGB565)\n", converted,
         ratio(converted));
  printf("frame-ratio-dirty %.1f\n", ratio(dirty));
  printf("frame-us-dirty %.2f\n", dirty);
  return 0;
}
