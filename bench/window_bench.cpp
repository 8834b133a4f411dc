// A frame with a dialog window open: the in-game menu of the generated data set drawn over its stored backdrop
// and the shared surface copied into the back buffer, against the floor of one memcpy of the 640 x 480 x 2
// bytes of the back buffer in the same run. The show itself (snapshot and blur, once per opening) is measured
// too. Prints the medians, the ratio to the floor and, last, "window-frame-us".
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/util.h"
#include "base/menu/windows/game_windows.h"
#include "base/platform/audio.h"
#include "base/platform/files.h"
#include "base/platform/window.h"
#include "bench/frame_floor.h"

namespace {

platform::MessageResult Procedure(platform::WindowHandle window, uint32_t message, platform::MessageParam wParam,
                                  platform::MessageLong lParam) {
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

struct WindowFrame {
  Display* display = nullptr;
  GameMenuWindow* menu = nullptr;

  // A program folder of its own whose data folder is the generated one.
  bool MakeFolder() {
    char folder[] = "/tmp/window_bench.XXXXXX";
    if (!mkdtemp(folder)) return false;
    std::string dir = folder;
    if (system(("ln -s '" TOFFEEDEN_DATA_DIR "' '" + dir + "/data'").c_str()) != 0) return false;
    std::string program = dir + "/toffeeden";
    for (char& c : program)
      if (c == '/') c = '\\';
    platform::OverrideModuleFileName(program.c_str());
    return true;
  }

  bool Make() {
    platform::UseNoDisplay();
    platform::UseNoSoundCard();
    if (!MakeFolder()) return false;
    GetGraph()->SetUtil(GetUtil());
    if (!platform::RegisterWindowClass("bench", Procedure)) return false;
    platform::WindowHandle window =
        platform::OpenWindow(0, "bench", "bench", platform::WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
    display = GetGraph()->CreateDisplay(window, 640, 480, false, 16);
    if (!window || !display) return false;
    display->GetScreen()->Fill(90, 140, 200);
    menu = new GameMenuWindow("bmn_info_window", -1, -1);
    return menu->Show(false) && menu->Draw();
  }
};

WindowFrame frame;

void WindowFrameDraw(benchmark::State& state) {
  for (auto _ : state) {
    WindowDraw();
    benchmark::ClobberMemory();
  }
}

void ShowWithBackdrop(benchmark::State& state) {
  for (auto _ : state) {
    WindowClearCurrent();
    frame.menu->Show(false);
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!frame.Make()) {
    fprintf(stderr, "window_bench: the window could not be set up (%s)\n", platform::VideoError().c_str());
    return 1;
  }
  RegisterCase("memcpy", BackBufferMemcpy);
  RegisterCase("show", ShowWithBackdrop);
  RegisterCase("frame", WindowFrameDraw);
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double floor = reporter.Time("memcpy"), draw = reporter.Time("frame");
  printf("memcpy-us %.2f\n", floor);
  printf("window-show-us %.2f\n", reporter.Time("show"));
  printf("window-frame-ratio %.1f\n", floor > 0 ? draw / floor : 0.0);
  printf("window-frame-us %.2f\n", draw);
  return 0;
}
