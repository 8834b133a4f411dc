// Input messages packed the way their handlers unpack them: signed 16-bit positions, repeat count and flags.
#include "base/platform/input_messages.h"

#include "base/platform/key_state.h"

namespace platform {
namespace {

// Builds Message values from plain facts about a key, the mouse or focus, without queueing or
// delivering them. Mouse moves and button changes take their key flags from the shared held-key
// state, which DispatchMessage updates, so apart from the button being changed they reflect input
// already dispatched, not input still waiting.
uint32_t MouseKeyFlags(int changedButton, bool down) {
  const int buttons[3] = {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
  const uint32_t flags[3] = {MK_LBUTTON, MK_MBUTTON, MK_RBUTTON};
  uint32_t result = 0;
  for (int i = 0; i < 3; ++i) {
    // The changed button is not recorded until its message is dispatched, so down decides: a left
    // press carries MK_LBUTTON, its release does not.
    bool held = i == changedButton ? down : IsKeyDown(buttons[i]);
    if (held) result |= flags[i];
  }
  if (IsKeyDown(VK_SHIFT)) result |= MK_SHIFT;
  if (IsKeyDown(VK_CONTROL)) result |= MK_CONTROL;
  return result;
}

// Negative positions survive as 16-bit patterns: -5 is packed as 0xFFFB, and RecordMouse casts it
// back to -5.
MessageLong PackPosition(int32_t x, int32_t y) {
  return MakeMessageLong(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

}  // namespace

Message KeyMessage(WindowHandle window, int virtualKey, bool down, bool altHeld, bool repeat) {
  bool system = altHeld || virtualKey == VK_F10 || virtualKey == VK_MENU;
  uint32_t flags = 0;
  if (altHeld) flags |= KF_ALTDOWN;
  if (repeat || !down) flags |= KF_REPEAT;  // the key was down before this message
  if (!down) flags |= KF_UP;
  uint32_t id = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // A plain release has flags 0xC000, giving lParam 0xC0000001.
  return Message{window, id, static_cast<MessageParam>(virtualKey), MakeMessageLong(1, flags)};
}

Message CharMessage(WindowHandle window, uint8_t character) {
  return Message{window, WM_CHAR, character, MakeMessageLong(1, 0)};
}

Message MouseMoveMessage(WindowHandle window, int32_t x, int32_t y) {
  return Message{window, WM_MOUSEMOVE, MouseKeyFlags(-1, false), PackPosition(x, y)};
}

Message SetCursorMessage(WindowHandle window, uint16_t hitTest, uint16_t mouseMessage) {
  return Message{window, WM_SETCURSOR, reinterpret_cast<MessageParam>(window), MakeMessageLong(hitTest, mouseMessage)};
}

Message ButtonMessage(WindowHandle window, int button, bool down, bool doubleClick, int32_t x, int32_t y) {
  const uint32_t firsts[3] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
  // Each button's ids run down, up, double, so a right double click is 0x0204 + 2 = 0x0206. The
  // button must be 0 to 2.
  uint32_t id = firsts[button] + (down ? (doubleClick ? 2 : 0) : 1);
  return Message{window, id, MouseKeyFlags(button, down), PackPosition(x, y)};
}

Message ActivateMessage(WindowHandle window, bool active) {
  return Message{window, WM_ACTIVATEAPP, active ? 1u : 0u, 0};
}

}  // namespace platform
