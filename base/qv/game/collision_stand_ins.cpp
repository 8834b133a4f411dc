// Until the wand exists, nothing touches it; its own unit brings the real test.
#include "base/qv/game/collisions.h"

bool WandRainbowTest(GameObject*, GameObject*) { return false; }
