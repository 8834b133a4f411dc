// The running game's clock and view as the object model reads them.
#include "base/qv/game/game_context.h"

float GameClock = 0;

namespace {
ViewRectReader viewRectReader = nullptr;
}

void SetViewRectReader(ViewRectReader reader) { viewRectReader = reader; }

bool GetGameViewRect(GameRect* view) {
  *view = GameRect{0, 0, 0, 0};
  return viewRectReader && viewRectReader(view);
}
