// The program's window on SDL: one window with its renderer, messages sent to its procedure, deferred freeing.
#include "base/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/platform/files.h"
#include "base/platform/key_state.h"
#include "base/platform/message_queue.h"
#include "base/platform/script.h"
#include "base/platform/sdl_window.h"
#include "base/platform/video.h"

namespace platform {
namespace {

struct WindowClass {
  std::string name;
  WindowProcedure procedure;
  std::string iconPath;
};

std::vector<WindowClass>& Classes() {
  static std::vector<WindowClass>* classes = new std::vector<WindowClass>;  // outlives the exit routines
  return *classes;
}

// Stays set after DestroyWindow, with the record marked destroyed, until the next OpenWindow or
// the exit routine frees it.
WindowRecord* current = nullptr;

// Frees from the inside out: the video texture belongs to the renderer, and the renderer to the
// window. Null is accepted, so callers need not check whether a window was ever opened.
void FreeWindowObjects(WindowRecord* window) {
  if (!window) return;
  ForgetVideo();
  if (window->renderer) SDL_DestroyRenderer(window->renderer);
  if (window->sdl) SDL_DestroyWindow(window->sdl);
  if (window->icon) SDL_FreeSurface(window->icon);
  delete window;
}

// Runs at exit; the window's objects must go before SDL_Quit shuts down the library that owns
// them.
void ReleaseWindowSystem() {
  FreeWindowObjects(current);
  current = nullptr;
  SDL_Quit();
}

// Icons on Linux have no separate mask, so black stands for transparent, as in the program's own pictures.
SDL_Surface* LoadIcon(const std::string& programPath) {
  if (programPath.empty() || !IsRegularFile(programPath.c_str())) return nullptr;
  SDL_Surface* icon = SDL_LoadBMP(OsPath(programPath.c_str()).c_str());
  if (icon) SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 0, 0, 0));
  return icon;
}

// Falls back to software drawing when no accelerated renderer can be made. If both fail the result
// is null, and OpenWindow still keeps the window, so users of SdlRenderer must expect null.
SDL_Renderer* MakeRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

}  // namespace

WindowRecord* TheWindow() { return current; }
SDL_Window* SdlWindow() { return IsLiveWindow(current) ? current->sdl : nullptr; }
SDL_Renderer* SdlRenderer() { return IsLiveWindow(current) ? current->renderer : nullptr; }

// Works only before RegisterWindowClass starts SDL, which reads the variable then. The last
// argument replaces a value already in the environment.
void UseNoDisplay() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

bool RegisterWindowClass(const char* className, WindowProcedure procedure, const char* iconPath) {
  if (!className || !procedure) return false;
  // Only the first successful registration starts SDL, so the exit routine is registered once.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // Closing the window is a request the program may refuse, not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    atexit(ReleaseWindowSystem);
  }
  std::string icon = iconPath ? iconPath : "";
  // Registering a name again replaces its entry, which keeps names unique. A window already open
  // keeps its old procedure, because OpenWindow copied it into the record.
  for (WindowClass& known : Classes()) {
    if (known.name == className) {
      known.procedure = procedure;
      known.iconPath = icon;
      return true;
    }
  }
  Classes().push_back(WindowClass{className, procedure, icon});
  return true;
}

std::string WindowSystemError() { return SDL_GetError(); }

bool AdjustWindowSize(int32_t&, int32_t&, uint32_t, uint32_t) { return true; }

void ScreenSize(int32_t& width, int32_t& height) {
  SDL_DisplayMode mode;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    width = kBackBufferWidth;
    height = kBackBufferHeight;
  }
}

WindowHandle OpenWindow(uint32_t, const char* className, const char* title, uint32_t style, int32_t x, int32_t y,
                        int32_t width, int32_t height) {
  const WindowClass* windowClass = nullptr;
  for (const WindowClass& known : Classes())
    if (className && known.name == className) windowClass = &known;
  if (!windowClass) {
    SDL_SetError("window class not registered");
    return nullptr;
  }
  if (IsLiveWindow(current)) {
    SDL_SetError("the program has one window");
    return nullptr;
  }
  // A destroyed window's objects are still held at this point and are released before the new one
  // is made. If creation then fails, there is no current window at all.
  FreeWindowObjects(current);
  current = nullptr;

  uint32_t flags = SDL_WINDOW_HIDDEN | ((style & WS_POPUP) ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE);
  SDL_Window* sdl = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
  if (!sdl) return nullptr;
  current = new WindowRecord;
  current->sdl = sdl;
  current->procedure = windowClass->procedure;
  current->renderer = MakeRenderer(sdl);
  current->icon = LoadIcon(windowClass->iconPath);
  if (current->icon) SDL_SetWindowIcon(sdl, current->icon);
  // Sent only now because SendMessage drops messages for anything but the live current window, and
  // the default erase needs the renderer. The results are ignored, so the procedure cannot refuse
  // creation this way.
  SendMessage(current, WM_CREATE, 0, 0);
  SendMessage(current, WM_ERASEBKGND, 0, 0);
  return current;
}

void ShowWindow(WindowHandle window) {
  if (!IsLiveWindow(window)) return;
  SDL_ShowWindow(window->sdl);
  SDL_StartTextInput();
  // A scripted run has focus from the start and keeps it, whatever the window system says.
  if (IsScriptedRun()) PostMessage(window, WM_ACTIVATEAPP, 1, 0);
}

bool DestroyWindow(WindowHandle window) {
  if (!IsLiveWindow(window)) return false;
  // Marked first, so that a nested DestroyWindow from the handler returns false instead of
  // recursing. SendMessage would now drop the message too, which is why the procedure is called
  // directly below.
  window->destroyed = true;
  SDL_HideWindow(window->sdl);
  SDL_StopTextInput();
  ReleaseAllKeys();
  window->procedure(window, WM_DESTROY, 0, 0);
  // Cleared only after the handler has run, since WM_DESTROY may still need WindowUserData.
  window->userData = nullptr;
  return true;
}

// The handle is compared with the current record before it is followed, so a handle to some other
// record is never dereferenced.
bool IsLiveWindow(WindowHandle window) { return window && window == current && !window->destroyed; }

bool GetWindowIconSize(WindowHandle window, int32_t& width, int32_t& height) {
  if (!IsLiveWindow(window) || !window->icon) return false;
  width = window->icon->w;
  height = window->icon->h;
  return true;
}

bool IsFullScreenWindow(WindowHandle window) {
  // SDL's desktop full-screen flag contains this bit, so the test also holds for windows opened
  // with WS_POPUP.
  return IsLiveWindow(window) && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool GetClientRect(WindowHandle window, WindowRect& rect) {
  if (!IsLiveWindow(window)) return false;
  rect = WindowRect();
  if (IsFullScreenWindow(window)) {
    rect.right = kBackBufferWidth;
    rect.bottom = kBackBufferHeight;
  } else {
    SDL_GetWindowSize(window->sdl, &rect.right, &rect.bottom);
  }
  return true;
}

// Windowed positions pass through unchanged. In a 1920 x 1080 full screen the picture is 1440 wide
// and starts at 240, so x = 960 becomes 720 * 640 / 1440 = 320. A position on the left border,
// such as x = 100, comes out negative and is clamped to 0.
void WindowToClient(WindowRecord* window, int32_t& x, int32_t& y) {
  if (!IsFullScreenWindow(window)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window->sdl, &w, &h);
  WindowRect picture = LetterboxRect(w, h);
  int32_t pw = picture.right - picture.left, ph = picture.bottom - picture.top;
  // A very small window can round one side of the picture to zero, which would divide by zero
  // below.
  if (pw <= 0 || ph <= 0) return;
  x = SDL_clamp(static_cast<int32_t>(int64_t(x - picture.left) * kBackBufferWidth / pw), 0, kBackBufferWidth - 1);
  y = SDL_clamp(static_cast<int32_t>(int64_t(y - picture.top) * kBackBufferHeight / ph), 0, kBackBufferHeight - 1);
}

// Full screen needs no change, as client coordinates there are already 640 x 480.
void LogicalToClient(WindowRecord* window, int32_t& x, int32_t& y) {
  WindowRect client;
  if (IsFullScreenWindow(window) || !GetClientRect(window, client)) return;
  // Rounded up, so that scaling back to 640 x 480 with truncation lands on the scripted position.
  x = static_cast<int32_t>((int64_t(x) * client.right + kBackBufferWidth - 1) / kBackBufferWidth);
  // In a window 720 high, y = 1 becomes (720 + 479) / 480 = 2, which scales back to 2 * 480 / 720
  // = 1. Rounding down would give 1 and scale back to 0.
  y = static_cast<int32_t>((int64_t(y) * client.bottom + kBackBufferHeight - 1) / kBackBufferHeight);
}

// Being current is enough here and in WindowUserData; the window need not be live, so the destroy
// handler can still reach its data.
void SetWindowUserData(WindowHandle window, void* data) {
  if (window && window == current) window->userData = data;
}

void* WindowUserData(WindowHandle window) { return window && window == current ? window->userData : nullptr; }

MessageResult DefaultWindowProcedure(WindowHandle window, uint32_t message, MessageParam, MessageLong lParam) {
  switch (message) {
    // Closing destroys the window by default, so a procedure that wants to refuse must handle
    // WM_CLOSE itself.
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_ERASEBKGND:
      // The window's background is black.
      if (SdlRenderer() && window == current) {
        SDL_SetRenderDrawColor(window->renderer, 0, 0, 0, 255);
        SDL_RenderClear(window->renderer);
        SDL_RenderPresent(window->renderer);
      }
      return 1;
    case WM_SETCURSOR:
      // Outside the client area the cursor is left as it is and 0 reports the message as not
      // handled.
      if (LowWord(lParam) != HTCLIENT) return 0;
      SetSystemCursorVisible(true);
      return 1;
    default:
      return 0;
  }
}

MessageResult SendMessage(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam) {
  // This 0 looks the same as a procedure's own answer of 0, so callers cannot tell from it whether
  // the message was delivered.
  if (!IsLiveWindow(window)) return 0;
  return window->procedure(window, message, wParam, lParam);
}

void SetSystemCursorVisible(bool visible) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SetWindowText(WindowHandle window, const char* text) {
  if (!IsLiveWindow(window)) return false;
  SDL_SetWindowTitle(window->sdl, text ? text : "");
  ScriptNoteTitle(text ? text : "");
  return true;
}

bool SetClientSize(WindowHandle window, int32_t width, int32_t height) {
  // A full-screen window is refused because its client size is fixed at 640 x 480.
  if (!IsLiveWindow(window) || IsFullScreenWindow(window) || width < 1 || height < 1) return false;
  SDL_SetWindowSize(window->sdl, width, height);
  return true;
}

}  // namespace platform
