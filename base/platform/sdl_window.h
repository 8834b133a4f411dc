// Inside the layer only: the window system's objects behind the program's window.
#pragma once
#include <SDL.h>

#include "base/platform/messages.h"

namespace platform {

struct WindowRecord {
  SDL_Window* sdl = nullptr;
  // Made with the window so that the display only has to add its streaming texture.
  SDL_Renderer* renderer = nullptr;
  // The class's icon as it was set on the window; black is transparent.
  SDL_Surface* icon = nullptr;
  WindowProcedure procedure = nullptr;
  void* userData = nullptr;
  bool destroyed = false;
  int lastActivation = -1;  // the last WM_ACTIVATEAPP flag delivered, -1 before the first
};

// The one window, live or destroyed, or null.
WindowRecord* TheWindow();
// The live window's objects, or null once it was destroyed.
SDL_Window* SdlWindow();
SDL_Renderer* SdlRenderer();

// The video code's texture belongs to the window's renderer; the window code calls this before freeing them.
void ForgetVideo();

// Window coordinates of the window system to the client coordinates of the messages (full screen: the
// letterboxed 640 x 480 picture).
void WindowToClient(WindowRecord* window, int32_t& x, int32_t& y);
// The opposite for scripted input, which is written in 640 x 480 coordinates.
void LogicalToClient(WindowRecord* window, int32_t& x, int32_t& y);

}  // namespace platform
