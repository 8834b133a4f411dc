// The layer's own key and mouse-button state, read as the asynchronous key state of virtual-key codes.
#pragma once

namespace platform {

// Virtual-key codes of the keys and buttons the program asks for by name.
enum VirtualKey {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_PAUSE = 0x13,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F3 = 0x72,
  VK_F4 = 0x73,
  VK_F10 = 0x79,
  VK_F12 = 0x7B,
};

// True while the key or button is held, as last dispatched by the layer. Codes outside 0-255 are never held.
bool IsKeyDown(int virtualKey);
// The window code records presses and releases here as it dispatches them.
void SetKeyDown(int virtualKey, bool down);
// Forgets every held key (focus lost, window destroyed).
void ReleaseAllKeys();

}  // namespace platform
