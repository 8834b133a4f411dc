// Program entry: the start-up report, then the window and its loop.
#include <cstdio>
#include <string>

#include "base/common/ini_file.h"
#include "base/common/log.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/util.h"
#include "base/framework/framework_window.h"
#include "base/framework/system_report.h"
#include "base/framework/util.h"
#include "base/platform/script.h"
#include "base/platform/system_info.h"
#include "base/platform/window.h"

namespace {

// The game's window with the base class's hooks and an empty display, until the application object takes its
// place.
class MainWindow : public FrameworkWindow {
 public:
  MainWindow() {
    width = 640;
    height = 480;
    colourDepth = 16;
    IniFile options(options::kFileName, 1);
    fullScreen = options.GetInt("screen", "fullscreen", options::kScreenFullscreenDefault) != 0;
  }
  // The factory owns the display and destroys it at exit.
  bool Init() override {
    GetGraph()->SetUtil(GetUtil());  // pictures are found through the Util service's image search
    display = GetGraph()->CreateDisplay(GetWindow(), 640, 480, fullScreen, 16);
    return display != nullptr;
  }
  bool Render() override {
    if (!display) return true;
    display->DrawToBack(0, 0, display->GetScreen(), nullptr);
    return display->Present();
  }

 private:
  Display* display = nullptr;
};

}  // namespace

// The Util service is made before main, like the engine's other statics, so its start leads the log.
static Util* const startUtil = GetUtil();

int main(int, char**) {
  LogMessage("info: %s\n", FileVersionText("").CStr());
  LogMessage("info: %s\n", (MiniString("build date = ") + platform::BuildDateText()).CStr());
  LogMessage("info: %s \n", DescribeSystem().CStr());
  if (!platform::StartScriptFromEnvironment()) return 2;

  MainWindow window;
  if (!window.Create("Toffeeden")) {
    const char* error = window.GetError().CStr();
    std::string reason = platform::WindowSystemError();
    LogMessage("%s%s (%s)\n", MiniString(error).Find("error: ") == 0 ? "" : "error: ", error, reason.c_str());
    fprintf(stderr, "toffeeden: %s (%s)\n", error, reason.c_str());
    return 1;
  }
  window.Run();
  return platform::ScriptShotFailed() ? 1 : 0;
}
