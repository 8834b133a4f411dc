// Until the rainbow and the wand exist, nothing touches them; their own units bring the real tests.
#include "base/qv/game/collisions.h"

bool RainbowHit(GameObject*, GameObject*) { return false; }

bool WandRainbowTest(GameObject*, GameObject*) { return false; }
