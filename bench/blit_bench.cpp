// Our blits side by side with SDL's on the same RGB565 pixels (SDL surfaces wrap our surfaces' memory, colour key
// 0), and our blends and blur alone. Prints ns per pixel per case and, last, the smallest SDL/ours ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/directdrawgraph/surface_16.h"

namespace {

// Fixed-seed pictures of non-key colours. With shapes, the picture is a grid of 64 x 64 cells each holding a
// round sprite, the key (0) around it, about 40 % of the pixels, as game sprites have.
void Paint(Surface16Base& surface, uint32_t seed, bool shapes) {
  uint16_t* p = static_cast<uint16_t*>(surface.GetBits());
  for (uint32_t y = 0; y < surface.GetHeight(); ++y)
    for (uint32_t x = 0; x < surface.GetWidth(); ++x) {
      seed = seed * 1103515245u + 12345u;
      uint16_t value = static_cast<uint16_t>(seed >> 16);
      int dx = int(x % 64) - 32, dy = int(y % 64) - 32;
      bool key = shapes && dx * dx + dy * dy > 28 * 28;
      p[y * surface.GetWidth() + x] = key ? 0 : (value ? value : 1);
    }
}

SDL_Surface* Wrap(Surface16Base& surface, bool keyed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(surface.GetBits(), int(surface.GetWidth()),
                                                      int(surface.GetHeight()), 16, int(surface.GetPitch()),
                                                      SDL_PIXELFORMAT_RGB565);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_SetColorKey(s, keyed ? SDL_TRUE : SDL_FALSE, 0);
  return s;
}

struct Fixture {
  Surface16Base sprite{64, 64};
  Surface16Base tile{32, 32};
  Surface16Base picture{640, 480};  // full-screen source with transparent parts
  Surface16Base screen{640, 480};
  SDL_Surface* sdlSpriteKeyed;
  SDL_Surface* sdlTile;
  SDL_Surface* sdlPictureKeyed;
  SDL_Surface* sdlPicture;
  SDL_Surface* sdlScreen;

  Fixture() {
    Paint(sprite, 1, true);
    Paint(tile, 2, false);
    Paint(picture, 3, true);
    Paint(screen, 4, false);
    sdlSpriteKeyed = Wrap(sprite, true);
    sdlTile = Wrap(tile, false);
    sdlPictureKeyed = Wrap(picture, true);
    sdlPicture = Wrap(picture, false);
    sdlScreen = Wrap(screen, false);
  }
};

Fixture& TheFixture() {
  static Fixture* fixture = new Fixture;
  return *fixture;
}

struct Case {
  const char* name;
  int64_t pixels;
  std::function<void()> ours;
  std::function<void()> sdl;  // empty where SDL has no counterpart
};

void SdlBlit(SDL_Surface* source, SDL_Surface* target, int x, int y) {
  SDL_Rect to{x, y, 0, 0};
  SDL_BlitSurface(source, nullptr, target, &to);
}

std::vector<Case> Cases() {
  Fixture& f = TheFixture();
  return {
      {"sprite 64x64 keyed", 64 * 64, [&f] { f.screen.Blt(200, 96, &f.sprite, nullptr, true); },
       [&f] { SdlBlit(f.sdlSpriteKeyed, f.sdlScreen, 200, 96); }},
      {"tile 32x32 copy", 32 * 32, [&f] { f.screen.Blt(320, 224, &f.tile, nullptr, false); },
       [&f] { SdlBlit(f.sdlTile, f.sdlScreen, 320, 224); }},
      {"screen 640x480 keyed", 640 * 480, [&f] { f.screen.Blt(0, 0, &f.picture, nullptr, true); },
       [&f] { SdlBlit(f.sdlPictureKeyed, f.sdlScreen, 0, 0); }},
      {"screen 640x480 copy", 640 * 480, [&f] { f.screen.Blt(0, 0, &f.picture, nullptr, false); },
       [&f] { SdlBlit(f.sdlPicture, f.sdlScreen, 0, 0); }},
      {"half blend 640x480", 640 * 480, [&f] { f.screen.BltBlend(0, 0, &f.picture, nullptr, 127, false); }, {}},
      {"blend 640x480", 640 * 480, [&f] { f.screen.BltBlend(0, 0, &f.picture, nullptr, 200, false); }, {}},
      {"blur 640x480", 640 * 480, [&f] { f.screen.Blur(); }, {}},
  };
}

// Our result and SDL's on the same start picture, pixel for pixel.
bool SameAsSdl(const Case& c) {
  Fixture& f = TheFixture();
  Paint(f.screen, 4, false);
  c.ours();
  std::vector<uint16_t> ours(static_cast<uint16_t*>(f.screen.GetBits()),
                             static_cast<uint16_t*>(f.screen.GetBits()) + 640 * 480);
  Paint(f.screen, 4, false);
  c.sdl();
  return memcmp(ours.data(), f.screen.GetBits(), ours.size() * sizeof(uint16_t)) == 0;
}

// Keeps the median of each benchmark's repetitions and prints nothing itself.
class MedianCollector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        nanoseconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
  }
  std::map<std::string, double> nanoseconds;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Case> cases = Cases();
  for (const Case& c : cases) {
    for (int sdl = 0; sdl < 2; ++sdl) {
      const std::function<void()>& blit = sdl ? c.sdl : c.ours;
      if (!blit) continue;
      std::string name = std::string(c.name) + (sdl ? "/sdl" : "/ours");
      benchmark::RegisterBenchmark(name.c_str(),
                                   [blit](benchmark::State& state) {
                                     for (auto _ : state) {
                                       blit();
                                       benchmark::ClobberMemory();
                                     }
                                   })
          ->Unit(benchmark::kNanosecond)
          ->MinTime(0.1)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  }
  benchmark::Initialize(&argc, argv);
  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  printf("%-22s %12s %12s %10s %10s\n", "case (median of 5)", "ours ns/px", "SDL ns/px", "SDL/ours", "same");
  double ratioMin = 0;
  bool anyRatio = false;
  for (const Case& c : cases) {
    double ours = collector.nanoseconds[std::string(c.name) + "/ours"] / double(c.pixels);
    if (!c.sdl) {
      printf("%-22s %12.4f %12s %10s %10s\n", c.name, ours, "-", "-", "-");
      continue;
    }
    double sdl = collector.nanoseconds[std::string(c.name) + "/sdl"] / double(c.pixels);
    double ratio = sdl / ours;
    ratioMin = anyRatio ? std::min(ratioMin, ratio) : ratio;
    anyRatio = true;
    printf("%-22s %12.4f %12.4f %10.2f %10s\n", c.name, ours, sdl, ratio, SameAsSdl(c) ? "yes" : "NO");
  }
  printf("blit-ratio-min %.2f\n", ratioMin);
  return 0;
}
