// Inside the layer only: the window system's events turned into the program's messages.
#pragma once
#include <SDL.h>

#include <deque>

#include "base/platform/messages.h"

namespace platform {

struct WindowRecord;

// The virtual-key code of a key event, 0 for keys the program has no code for.
int VirtualKeyFromSdl(SDL_Keycode symbol, SDL_Scancode scancode, uint16_t modifiers);

// Appends the messages one event means (none, one or several). During scripted runs only closing and
// painting come from the window system; input and focus come from the script.
void TranslateEvent(const SDL_Event& event, WindowRecord* window, bool scripted, std::deque<Message>& out);

// Polls events until one means something or none is left; true when messages were appended. Runs of mouse
// motion are merged into their last event, so a moving mouse cannot delay what follows it.
bool TakeWindowSystemMessages(std::deque<Message>& out);

}  // namespace platform
