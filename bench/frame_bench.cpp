// One play-like frame into the screen surface and out to the presented picture: a 20 x 13 tile view (repainted
// whole, or with 10 % of its cells dirty), 30 keyed 64 x 64 sprites, a line of text, the copy into the back
// buffer and the conversion to XRGB8888 (the upload to the GPU is not counted). The floor is one memcpy of the
// 640 x 480 x 2 bytes of the back buffer, measured in the same run. Prints the medians, the ratios to the floor
// and, last, "frame-us-dirty".
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"
#include "base/platform/video.h"
#include "bench/median_reporter.h"
#include "base/platform/window.h"

namespace {

constexpr int kColumns = 20, kRows = 13, kSprites = 30;

uint32_t Next(uint32_t& seed) { return seed = seed * 1103515245u + 12345u; }

// A fixed-seed picture: black (the key) where keyPercent says, any other colour elsewhere.
void WritePicture(const std::string& path, uint32_t width, uint32_t height, uint32_t seed, int keyPercent) {
  Surface16Base picture(width, height);
  uint16_t* p = static_cast<uint16_t*>(picture.GetBits());
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    uint16_t value = static_cast<uint16_t>(Next(seed) >> 16);
    p[i] = int((Next(seed) >> 8) % 100) < keyPercent ? 0 : (value ? value : 1);
  }
  picture.SaveBmp(path.c_str());
}

platform::MessageResult Procedure(platform::WindowHandle window, uint32_t message, platform::MessageParam wParam,
                                  platform::MessageLong lParam) {
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

struct Frame {
  Display* display = nullptr;
  Tiles* tiles = nullptr;
  // Sprites flag this layer, so that their cost is paid while the view's layer keeps exactly its 10 %.
  Tiles* flagged = nullptr;
  Sprite* sprite = nullptr;
  Font* font = nullptr;
  int spriteX[kSprites], spriteY[kSprites];
  std::vector<uint32_t> converted = std::vector<uint32_t>(platform::kBackBufferPixels);
  Rect view{0, 0, kColumns * 32, kRows * 32};

  bool Make() {
    char folder[] = "/tmp/frame_bench.XXXXXX";
    if (!mkdtemp(folder)) return false;
    std::string dir = folder;
    WritePicture(dir + "/tiles.bmp", 256, 256, 1, 30);
    WritePicture(dir + "/flagged.bmp", 32, 32, 4, 0);  // a name of its own: the factory shares layers by name
    WritePicture(dir + "/sheet.bmp", 256, 256, 2, 40);
    WritePicture(dir + "/font.bmp", 256, 256, 3, 70);
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // no window to look at; presenting itself is not measured
    if (!platform::RegisterWindowClass("bench", Procedure)) return false;
    platform::WindowHandle window =
        platform::OpenWindow(0, "bench", "bench", platform::WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
    display = GetGraph()->CreateDisplay(window, 640, 480, false, 16);
    if (!display || !window) return false;
    display->SetViewRect(&view);
    tiles = GetGraph()->NewTiles((dir + "/tiles.bmp").c_str(), kColumns, kRows, 32, 32);
    flagged = GetGraph()->NewTiles((dir + "/flagged.bmp").c_str(), kColumns, kRows, 32, 32);
    uint32_t seed = 7;
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) tiles->SetCell(column, row, int(Next(seed) >> 16) % 64);
    for (int i = 0; i < kSprites; ++i) {
      spriteX[i] = int(Next(seed) >> 16) % (640 - 64);
      spriteY[i] = int(Next(seed) >> 16) % (416 - 64);
    }
    sprite = GetGraph()->GetSprite((dir + "/sheet.bmp").c_str(), 4, 4);
    font = GetGraph()->NewFont((dir + "/font.bmp").c_str(), 16, 16, 0);
    font->SetTarget(display->GetScreen());
    GetGraph()->SetMainTiles(flagged);
    // The first draw paints everything, the second every visible cell; from then on only what is dirty.
    tiles->Draw(0, 0);
    tiles->Draw(0, 0);
    for (const char* name : {"/tiles.bmp", "/flagged.bmp", "/sheet.bmp", "/font.bmp"}) unlink((dir + name).c_str());
    rmdir(folder);
    return flagged != tiles && sprite->GetFrameWidth() == 64 && font->IsLoaded();
  }

  void Draw(bool everything) {
    if (everything) {
      tiles->InvalidateAll();
    } else {
      for (int cell = 0; cell < kColumns * kRows; cell += 10) tiles->InvalidateCell(cell % kColumns, cell / kColumns);
    }
    tiles->Draw(0, 0);
    for (int i = 0; i < kSprites; ++i) sprite->Draw(spriteX[i], spriteY[i], uint32_t(i % 16));
    font->DrawText(8, 8, "SCORE 0012345   LIVES 3   LEVEL 07");
    display->DrawToBack(0, 0, display->GetScreen(), &view);
    platform::ConvertBackBuffer(platform::BackBuffer(), converted.data());
  }
};

Frame frame;

void FullFrame(benchmark::State& state) {
  for (auto _ : state) {
    frame.Draw(true);
    benchmark::ClobberMemory();
  }
}

void DirtyFrame(benchmark::State& state) {
  for (auto _ : state) {
    frame.Draw(false);
    benchmark::ClobberMemory();
  }
}

// The part of every frame that the view's contents do not change.
void Conversion(benchmark::State& state) {
  for (auto _ : state) {
    platform::ConvertBackBuffer(platform::BackBuffer(), frame.converted.data());
    benchmark::ClobberMemory();
  }
}

void BackBufferMemcpy(benchmark::State& state) {
  static std::vector<uint16_t> target(platform::kBackBufferPixels);
  for (auto _ : state) {
    memcpy(target.data(), platform::BackBuffer(), platform::kBackBufferPixels * sizeof(uint16_t));
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!frame.Make()) {
    fprintf(stderr, "frame_bench: the frame could not be set up (%s)\n", platform::VideoError().c_str());
    return 1;
  }
  for (auto [name, run] : {std::pair<const char*, void (*)(benchmark::State&)>{"memcpy", BackBufferMemcpy},
                           {"convert", Conversion},
                           {"full", FullFrame},
                           {"dirty", DirtyFrame}})
    benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(9);
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double floor = reporter.Time("memcpy");
  double full = reporter.Time("full"), dirty = reporter.Time("dirty");
  printf("memcpy-us %.2f\n", floor);
  printf("convert-us %.2f\n", reporter.Time("convert"));
  printf("frame-us-full %.2f (%.1f x memcpy)\n", full, floor > 0 ? full / floor : 0.0);
  printf("frame-ratio-dirty %.1f\n", floor > 0 ? dirty / floor : 0.0);
  printf("frame-us-dirty %.2f\n", dirty);
  return 0;
}
