// The keys that end a wait, read from the layer's key state.
#include "base/framework/key_press.h"

#include "base/platform/key_state.h"

bool IsAnyKeyPressed() {
  using namespace platform;
  const int keys[] = {VK_RETURN, VK_SPACE, VK_ESCAPE, VK_LBUTTON, VK_RBUTTON, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
  for (int key : keys)
    if (IsKeyDown(key)) return true;
  for (int key = '0'; key <= '9'; ++key)
    if (IsKeyDown(key)) return true;
  for (int key = 'A'; key <= 'Z'; ++key)
    if (IsKeyDown(key)) return true;
  return false;
}
