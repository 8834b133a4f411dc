// Our blits side by side with SDL's on the same RGB565 pixels (SDL surfaces wrap our pictures' memory, colour key
// 0), and our blends and blur alone. The pictures are loaded from files, as the game loads its sprites and
// tiles; SDL's keyed blits run with run-length acceleration off and on, and every SDL result is checked against
// ours pixel for pixel. Prints ns per pixel per case and, last, the smallest ratio of SDL at its best to ours.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/directdrawgraph/surface_16.h"

namespace {

using PixelFunction = std::function<bool(int x, int y)>;  // true where the picture shows

uint16_t NextColour(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  uint16_t value = static_cast<uint16_t>(seed >> 16);
  return value ? value : 1;
}

// Fixed-seed colours (never the key 0) where the shape shows, the key elsewhere.
void Paint(uint16_t* p, uint32_t width, uint32_t height, uint32_t seed, const PixelFunction& shows) {
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint16_t colour = NextColour(seed);
      p[y * width + x] = shows(int(x), int(y)) ? colour : 0;
    }
}

// Sprite-like shapes, one per 64 x 64 cell: round bodies of several sizes, every other one with a hole, about
// half of the pixels opaque, as the game's sprites are.
bool SpriteCell(int x, int y) {
  int cell = (x / 64) + 7 * (y / 64);
  int dx = x % 64 - 32, dy = y % 64 - 32;
  int radius = 22 + cell % 4 * 3, hole = cell % 2 ? 8 : 0;
  int d = dx * dx + dy * dy;
  return d <= radius * radius && d >= hole * hole;
}

// Tiles of ground: a ragged top edge over solid ground, some tiles with a gap, as platform tiles are.
bool GroundTile(int x, int y) {
  int tile = (x / 32) + 11 * (y / 32);
  int cx = x % 32, cy = y % 32;
  int top = 4 + (tile * 7 + cx / 4 * 3) % 9;
  bool gap = tile % 3 == 0 && cx >= 12 && cx < 20;
  return cy >= top && !gap;
}

struct Pictures {
  std::string folder;
  Surface16Base* sprite = nullptr;  // 64 x 64, one shape
  Surface16Base* sheet = nullptr;   // 256 x 256, 4 x 4 frames
  Surface16Base* tiles = nullptr;   // 256 x 256 of 32 x 32 ground tiles
  Surface16Base* opaqueTiles = nullptr;
  Surface16Base* picture = nullptr;  // 640 x 480 of shapes
  Surface16Base screen{640, 480};
  const void* pictureBits = nullptr;  // taken once: taking them for writing drops the picture's spans

  Surface16Base* Load(const char* name, uint32_t width, uint32_t height, uint32_t seed, const PixelFunction& shows) {
    Surface16Base made(width, height);
    Paint(static_cast<uint16_t*>(made.GetBits()), width, height, seed, shows);
    std::string path = folder + "/" + name;
    made.SaveBmp(path.c_str());
    Surface16Base* loaded = LoadSurface16(path.c_str(), false);
    unlink(path.c_str());
    return loaded;
  }

  bool Make() {
    char name[] = "/tmp/blit_bench.XXXXXX";
    if (!mkdtemp(name)) return false;
    folder = name;
    sprite = Load("sprite.bmp", 64, 64, 1, SpriteCell);
    sheet = Load("sheet.bmp", 256, 256, 2, SpriteCell);
    tiles = Load("tiles.bmp", 256, 256, 3, GroundTile);
    opaqueTiles = Load("opaque.bmp", 256, 256, 4, [](int, int) { return true; });
    picture = Load("picture.bmp", 640, 480, 5, SpriteCell);
    rmdir(name);
    for (Surface16Base* s : {sprite, sheet, tiles, opaqueTiles, picture})
      if (!s || s->IsEmpty()) return false;
    pictureBits = picture->Lock();
    picture->Unlock();
    return true;
  }

  void PaintScreen() {
    uint32_t seed = 9;
    Paint(static_cast<uint16_t*>(screen.GetBits()), 640, 480, seed, [](int, int) { return true; });
  }
};

Pictures pictures;

// SDL's view of one of our pictures, without a copy. Lock hands out the memory and Unlock keeps the spans.
SDL_Surface* Wrap(Surface16Base& surface, bool keyed, bool rle) {
  void* bits = surface.Lock();
  surface.Unlock();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bits, int(surface.GetWidth()), int(surface.GetHeight()), 16,
                                                      int(surface.GetPitch()), SDL_PIXELFORMAT_RGB565);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_SetColorKey(s, keyed ? SDL_TRUE : SDL_FALSE, 0);
  SDL_SetSurfaceRLE(s, rle ? 1 : 0);
  return s;
}

struct Case {
  const char* name;
  int64_t pixels;
  std::function<void()> ours;
  std::function<void()> sdl;     // empty where SDL has no counterpart
  std::function<void()> sdlRle;  // keyed cases only
};

void SdlBlit(SDL_Surface* source, const SDL_Rect* part, SDL_Surface* target, int x, int y) {
  SDL_Rect to{x, y, 0, 0};
  SDL_BlitSurface(source, part, target, &to);
}

// Our keyed blit of a source part and SDL's, plain and run-length encoded.
Case Keyed(const char* name, Surface16Base* source, Rect part, int x, int y) {
  SDL_Surface* plain = Wrap(*source, true, false);
  SDL_Surface* rle = Wrap(*source, true, true);
  SDL_Surface* screen = Wrap(pictures.screen, false, false);
  SDL_Rect from{part.left, part.top, part.right - part.left, part.bottom - part.top};
  int64_t pixels = int64_t(from.w) * from.h;
  return {name, pixels, [=] { pictures.screen.Blt(x, y, source, &part, true); },
          [=] { SdlBlit(plain, &from, screen, x, y); }, [=] { SdlBlit(rle, &from, screen, x, y); }};
}

Case Copy(const char* name, Surface16Base* source, Rect part, int x, int y) {
  SDL_Surface* plain = Wrap(*source, false, false);
  SDL_Surface* screen = Wrap(pictures.screen, false, false);
  SDL_Rect from{part.left, part.top, part.right - part.left, part.bottom - part.top};
  return {name,
          int64_t(from.w) * from.h,
          [=] { pictures.screen.Blt(x, y, source, &part, false); },
          [=] { SdlBlit(plain, &from, screen, x, y); },
          {}};
}

std::vector<Case> Cases() {
  Pictures& p = pictures;
  return {
      Keyed("sprite 64x64 keyed", p.sprite, Rect{0, 0, 64, 64}, 200, 96),
      Keyed("sheet frame 64x64 keyed", p.sheet, Rect{64, 64, 128, 128}, 203, 97),
      Keyed("tile 32x32 keyed", p.tiles, Rect{96, 32, 128, 64}, 320, 224),
      Keyed("screen 640x480 keyed", p.picture, Rect{0, 0, 640, 480}, 0, 0),
      Copy("tile 32x32 copy", p.opaqueTiles, Rect{96, 32, 128, 64}, 320, 224),
      Copy("screen 640x480 copy", p.picture, Rect{0, 0, 640, 480}, 0, 0),
      // What no copy of a whole screen can beat: one memcpy of its bytes.
      {"memcpy 640x480 (floor)",
       640 * 480,
       [] { memcpy(pictures.screen.GetBits(), pictures.pictureBits, 640 * 480 * sizeof(uint16_t)); },
       {},
       {}},
      {"half blend 640x480",
       640 * 480,
       [] { pictures.screen.BltBlend(0, 0, pictures.picture, nullptr, 127, false); },
       {},
       {}},
      {"blend 640x480",
       640 * 480,
       [] { pictures.screen.BltBlend(0, 0, pictures.picture, nullptr, 200, false); },
       {},
       {}},
      {"blur 640x480", 640 * 480, [] { pictures.screen.Blur(); }, {}, {}},
  };
}

// SDL's result and ours from the same start picture, pixel for pixel.
bool SameAsOurs(const Case& c, const std::function<void()>& sdl) {
  pictures.PaintScreen();
  c.ours();
  const uint16_t* screen = static_cast<const uint16_t*>(pictures.screen.GetBits());
  std::vector<uint16_t> ours(screen, screen + 640 * 480);
  pictures.PaintScreen();
  sdl();
  return memcmp(ours.data(), pictures.screen.GetBits(), ours.size() * sizeof(uint16_t)) == 0;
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

constexpr int kRepetitions = 9;

const char* const kVariants[] = {"/ours", "/sdl", "/sdl-rle"};

const std::function<void()>& Variant(const Case& c, int v) { return v == 0 ? c.ours : v == 1 ? c.sdl : c.sdlRle; }

}  // namespace

int main(int argc, char** argv) {
  if (!pictures.Make()) {
    fprintf(stderr, "blit_bench: the pictures could not be made\n");
    return 1;
  }
  std::vector<Case> cases = Cases();
  for (const Case& c : cases)
    for (int v = 0; v < 3; ++v) {
      const std::function<void()>& blit = Variant(c, v);
      if (!blit) continue;
      benchmark::RegisterBenchmark((std::string(c.name) + kVariants[v]).c_str(),
                                   [blit](benchmark::State& state) {
                                     for (auto _ : state) {
                                       blit();
                                       benchmark::ClobberMemory();
                                     }
                                   })
          ->Unit(benchmark::kNanosecond)
          ->MinTime(0.05)
          ->Repetitions(kRepetitions)
          ->ReportAggregatesOnly(true);
    }
  // Repetitions of all cases run in a shuffled order, so that a noisy stretch of the machine does not fall on
  // one side of a comparison only.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  printf("%-24s %11s %11s %11s %9s %6s\n", "case (median of 9)", "ours ns/px", "SDL ns/px", "RLE ns/px", "SDL/ours",
         "same");
  double ratioMin = 0, smallRatioMin = 0;
  bool anyRatio = false, anySmall = false;
  for (const Case& c : cases) {
    double perPixel[3] = {0, 0, 0};
    for (int v = 0; v < 3; ++v)
      if (Variant(c, v)) perPixel[v] = collector.nanoseconds[std::string(c.name) + kVariants[v]] / double(c.pixels);
    if (!c.sdl) {
      printf("%-24s %11.4f %11s %11s %9s %6s\n", c.name, perPixel[0], "-", "-", "-", "-");
      continue;
    }
    // SDL at its best: the faster of its two ways where it has two.
    double best = c.sdlRle ? std::min(perPixel[1], perPixel[2]) : perPixel[1];
    double ratio = best / perPixel[0];
    ratioMin = anyRatio ? std::min(ratioMin, ratio) : ratio;
    anyRatio = true;
    // Sprite frames and tiles, what the game draws many times a frame.
    if (c.pixels <= 64 * 64) {
      smallRatioMin = anySmall ? std::min(smallRatioMin, ratio) : ratio;
      anySmall = true;
    }
    bool same = SameAsOurs(c, c.sdl) && (!c.sdlRle || SameAsOurs(c, c.sdlRle));
    char rle[16] = "-";
    if (c.sdlRle) snprintf(rle, sizeof rle, "%.4f", perPixel[2]);
    printf("%-24s %11.4f %11.4f %11s %9.2f %6s\n", c.name, perPixel[0], perPixel[1], rle, ratio, same ? "yes" : "NO");
  }
  printf("blit-ratio-min-64x64 %.2f\n", smallRatioMin);
  printf("blit-ratio-min %.2f\n", ratioMin);
  return 0;
}
