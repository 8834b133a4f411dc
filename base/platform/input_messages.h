// Building the input messages, shared by the window system's events and scripted runs so both read the same.
#pragma once
#include <cstdint>

#include "base/platform/messages.h"

namespace platform {

// WM_KEYDOWN/UP, or WM_SYSKEYDOWN/UP while Alt is held and for F10 and Alt themselves.
Message KeyMessage(WindowHandle window, int virtualKey, bool down, bool altHeld, bool repeat);
Message CharMessage(WindowHandle window, uint8_t character);
Message MouseMoveMessage(WindowHandle window, int32_t x, int32_t y);
Message SetCursorMessage(WindowHandle window, uint16_t hitTest, uint16_t mouseMessage);
// Button 0 left, 1 middle, 2 right; a double click is a press with the double-click flag.
Message ButtonMessage(WindowHandle window, int button, bool down, bool doubleClick, int32_t x, int32_t y);
Message ActivateMessage(WindowHandle window, bool active);

}  // namespace platform
