// The message pump: the layer's own queue ahead of the window system's events, and dispatching with the
// key, button and mouse state kept up to date.
#pragma once
#include "base/platform/messages.h"

namespace platform {

// Takes the next message without waiting: the quit message once it was posted, else the layer's own queue,
// else the next window-system event that means something to the program. False when nothing waits.
bool TakeMessage(Message& message);
// Queues a message behind those already in the layer's queue (ahead of any window-system event).
void PostMessage(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam);
// Makes the next TakeMessage return WM_QUIT with the code.
void PostQuitMessage(int exitCode);
// Records what the message says about keys, buttons and the mouse, then hands it to the window's procedure.
// Messages for a window that was destroyed are dropped.
MessageResult DispatchMessage(const Message& message);

// The mouse position of the last dispatched mouse message, in client coordinates.
void GetMousePosition(int32_t& x, int32_t& y);

}  // namespace platform
