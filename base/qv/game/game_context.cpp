// The running game's clock and view as the object model reads them.
#include "base/qv/game/game_context.h"

// Keeps the step's time and the functions through which the running game lends its view, services
// and waking to the objects. Each function pointer starts null and is tested before use, so the
// calls below work before the game has registered anything.
float GameClock = 0;

namespace {
ViewRectReader viewRectReader = nullptr;
}

void SetViewRectReader(ViewRectReader reader) { viewRectReader = reader; }

// Emptied first, so the caller has a defined rectangle even when no reader is set.
bool GetGameViewRect(GameRect* view) {
  *view = GameRect{0, 0, 0, 0};
  return viewRectReader && viewRectReader(view);
}

namespace {
GameUtilReader utilReader = nullptr;
GameGraphReader graphReader = nullptr;
NearHeroWaker nearHeroWaker = nullptr;
}  // namespace

void SetGameServiceReaders(GameUtilReader util, GameGraphReader graph) {
  utilReader = util;
  graphReader = graph;
}

Util* GetGameUtil() { return utilReader ? utilReader() : nullptr; }

Graph* GetGameGraph() { return graphReader ? graphReader() : nullptr; }

void SetNearHeroWaker(NearHeroWaker waker) { nearHeroWaker = waker; }

void WakeIfNearHero(GameObject* object) {
  if (nearHeroWaker && object) nearHeroWaker(object);
}
