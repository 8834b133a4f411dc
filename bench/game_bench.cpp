// Whole game frames on the busiest generated level: the running game's step and picture, the view into the back
// buffer and the conversion for presenting, against the floor of one memcpy of the 640 x 480 x 2 bytes of the
// back buffer measured in the same run. Also the peak memory after every level was loaded once. Prints
// "game-frame-us" and, last, "game-frame-ratio" (the frame's median over the floor's).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/common/folders.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/util.h"
#include "base/platform/audio.h"
#include "base/platform/clock.h"
#include "base/platform/files.h"
#include "base/platform/video.h"
#include "base/platform/window.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"
#include "bench/frame_floor.h"
#include "bench/median_reporter.h"

namespace {

platform::MessageResult Procedure(platform::WindowHandle window, uint32_t message, platform::MessageParam wParam,
                                  platform::MessageLong lParam) {
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

// The peak resident size of the process so far, in KiB.
long PeakKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

struct GameFrame {
  GameImpl* game = nullptr;
  Display* display = nullptr;
  std::vector<uint32_t> converted = std::vector<uint32_t>(platform::kBackBufferPixels);
  float clock = 1;
  long peakKib = 0;
  int busiest = 0;

  // A program folder of its own, whose data folder links the generated data but keeps its saves apart.
  bool MakeFolder() {
    char folder[] = "/tmp/game_bench.XXXXXX";
    if (!mkdtemp(folder)) return false;
    std::string dir = folder;
    std::string command = "mkdir -p '" + dir +
                          "/data/save' && for d in '" TOFFEEDEN_DATA_DIR
                          "'/*; do case \"$d\" in */save) ;; *) ln -s \"$d\" '" +
                          dir + "/data/' ;; esac; done";
    if (system(command.c_str()) != 0) return false;
    std::string program = dir + "/toffeeden";
    for (char& c : program)
      if (c == '/') c = '\\';
    platform::OverrideModuleFileName(program.c_str());
    return true;
  }

  void Step() {
    clock += 0.02f;
    game->Update(0.02f, clock);
  }

  bool Make() {
    platform::UseNoDisplay();
    platform::UseNoSoundCard();
    if (!MakeFolder()) return false;
    platform::UseVirtualClock(0, 1234567);
    InitObjectTypes();
    GetGraph()->SetUtil(GetUtil());
    if (!platform::RegisterWindowClass("bench", Procedure)) return false;
    platform::WindowHandle window =
        platform::OpenWindow(0, "bench", "bench", platform::WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
    display = GetGraph()->CreateDisplay(window, 640, 480, false, 16);
    if (!window || !display) return false;
    game = GetGameImpl();
    game->SetUtil(GetUtil());
    game->SetGraph(GetGraph());
    // Every level once, to the peak of memory; the busiest (most blocks) is kept for the frames.
    if (!game->NewGame()) return false;
    uint32_t mostBlocks = 0;
    for (int level = 0; !game->IsGameComplete(); ++level) {
      if (game->platform && game->platform->level_file.BlockCount() > mostBlocks) {
        mostBlocks = game->platform->level_file.BlockCount();
        busiest = level;
      }
      for (int i = 0; i < 20; ++i) Step(), game->Draw();
      game->CompleteLevel();
      Step();
      Step();
    }
    peakKib = PeakKib();
    game->EndGame();
    if (!game->NewGame()) return false;
    while (game->level_index < busiest) {
      game->CompleteLevel();
      Step();
      Step();
    }
    for (int i = 0; i < 2000 && game->state != GS_PLAY; ++i) Step();
    return game->state == GS_PLAY;
  }

  void Frame() {
    Step();
    game->Draw();
    Rect view;
    display->GetViewRect(&view);
    display->DrawToBack(0, 0, display->GetScreen(), &view);
    platform::ConvertBackBuffer(platform::BackBuffer(), converted.data());
  }
};

GameFrame frame;

void GameFrames(benchmark::State& state) {
  for (auto _ : state) {
    frame.Frame();
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!frame.Make()) {
    fprintf(stderr, "game_bench: the game could not be set up (%s)\n", platform::VideoError().c_str());
    return 1;
  }
  RegisterCase("memcpy", BackBufferMemcpy);
  RegisterCase("game", GameFrames);
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double floor = reporter.Time("memcpy"), game = reporter.Time("game");
  printf("game-level %02d.lev\n", frame.busiest + 1);
  printf("game-peak-kib %ld\n", frame.peakKib);
  printf("memcpy-us %.2f\n", floor);
  printf("game-frame-us %.2f\n", game);
  printf("game-frame-ratio %.1f\n", floor > 0 ? game / floor : 0.0);
  frame.game->EndGame();
  return 0;
}
