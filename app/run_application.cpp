// Start and stop: the module holders, the save folder, the App's run and its tear-down in order.
#include "app/run_application.h"

#include <cstdlib>
#include <string>

#include "app/app.h"
#include "base/common/folders.h"
#include "base/common/log.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/audio_library.h"
#include "base/framework/module_holder.h"
#include "base/framework/system_report.h"
#include "base/framework/util.h"
#include "base/platform/clock.h"
#include "base/platform/files.h"
#include "base/platform/system_info.h"
#include "base/platform/window.h"
#include "base/qv/game/game.h"

namespace {

ModuleHolder GraphModule;
ModuleHolder GameModule;
App* runningApp = nullptr;

void FreeAppModules() {
  GameModule.module = nullptr;
  GraphModule.module = nullptr;
}

}  // namespace

// Both modules are built into the program, so nothing is ever loaded into the holders.
void InitAppModules() {
  if (GraphModule.module) return;
  SetAppModules(GetGraph(), GetGame());
  atexit(FreeAppModules);
}

void SetAppModules(Graph* graph, Game* game) {
  GraphModule.module = graph;
  GameModule.module = game;
}

Graph* GetAppGraph() { return static_cast<Graph*>(GraphModule.module); }
Game* GetAppGame() { return static_cast<Game*>(GameModule.module); }

void CreateSaveFolder() {
  MiniString path = GetDataPath() + "save";
  if (platform::IsFolder(path.CStr())) {
    LogMessage("info: save path = %s \n", path.CStr());
  } else if (platform::IsRegularFile(path.CStr())) {
    // A file in the folder's place would make every save fail without a word.
    LogMessage("error: save path is not a folder = %s \n", path.CStr());
  } else if (platform::CreateFolder(path.CStr())) {
    LogMessage("info: create save path = %s \n", path.CStr());
  } else {
    LogMessage("error: not create save path = %s \n", path.CStr());
  }
}

platform::WindowHandle GetAppWindow() { return runningApp ? runningApp->GetWindow() : nullptr; }

App* GetRunningApp() { return runningApp; }

bool IsDebugMode() { return platform::CommandLineText().find("debug_mode") != std::string::npos; }

bool RunApplication() {
  const uint32_t start = platform::TickCount();
  Util* util = GetUtil();
  if (Graph* graph = GetAppGraph()) graph->SetUtil(util);
  if (Game* game = GetAppGame()) game->SetUtil(util);
  App app;
  runningApp = &app;
  SetAppWindowQuery(GetAppWindow);
  bool created = app.Create("Toffeeden");
  app.ApplyAudioOptions();
  if (!created) {
    // The window system's complaint goes to the log, so a run without a picture says why.
    if (!app.GetError().Empty()) {
      const char* error = app.GetError().CStr();
      LogMessage("%s%s (%s)\n", MiniString(error).Find("error: ") == 0 ? "" : "error: ", error,
                 platform::WindowSystemError().c_str());
    }
    runningApp = nullptr;
    return false;
  }
  LogMessage("++++++START load time = %d\n", static_cast<int>(platform::TickCount() - start));
  app.Run();
  if (Graph* graph = GetAppGraph()) graph->SetUtil(nullptr);
  if (Game* game = GetAppGame()) game->SetUtil(nullptr);
  runningApp = nullptr;
  return true;
}

int ToffeedenMain() {
  LogMessage("info: %s\n", FileVersionText("").CStr());
  LogMessage("info: %s\n", (MiniString("build date = ") + platform::BuildDateText()).CStr());
  LogMessage("info: %s \n", DescribeSystem().CStr());
  CreateSaveFolder();
  RunApplication();
  return 0;
}
