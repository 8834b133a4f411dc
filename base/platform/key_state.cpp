// Held keys and buttons, kept by the layer as it dispatches input so scripted input reads like a person's.
#include "base/platform/key_state.h"

#include <cstring>

namespace platform {
namespace {
bool heldKeys[256];
}

bool IsKeyDown(int virtualKey) { return virtualKey >= 0 && virtualKey < 256 && heldKeys[virtualKey]; }

void SetKeyDown(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) heldKeys[virtualKey] = down;
}

void ReleaseAllKeys() { memset(heldKeys, 0, sizeof heldKeys); }

}  // namespace platform
