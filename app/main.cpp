// Program entry: a scripted run is read first, then the start-up report and the App's run.
#include "app/run_application.h"
#include "base/framework/util.h"
#include "base/platform/files.h"
#include "base/platform/script.h"
#include "base/qv/game/registry/object_registry.h"

// The Util service is made before main, like the engine's other statics, so its start leads the log.
static Util* const startUtil = GetUtil();

int main(int, char**) {
  (void)startUtil;
  if (!platform::StartScriptFromEnvironment()) return 2;
  // Pictures, sounds and the high-score table are named relative to the install, whatever the start folder.
  platform::EnterProgramFolder();
  // C++ gives no order between the files' initialisers, so the statics that must come in order start here.
  InitObjectTypes();
  InitAppModules();
  int result = ToffeedenMain();
  // A shot that could not be taken fails the scripted run.
  return platform::ScriptShotFailed() ? 1 : result;
}
