// Program entry: a scripted run is read first, then the start-up report and the App's run.
#include "app/run_application.h"
#include "base/framework/util.h"
#include "base/platform/script.h"

// The Util service is made before main, like the engine's other statics, so its start leads the log.
static Util* const startUtil = GetUtil();

int main(int, char**) {
  (void)startUtil;
  if (!platform::StartScriptFromEnvironment()) return 2;
  int result = ToffeedenMain();
  // A shot that could not be taken fails the scripted run.
  return platform::ScriptShotFailed() ? 1 : result;
}
