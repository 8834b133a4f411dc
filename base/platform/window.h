// The program's one top-level window: registering its procedure, creating, showing and destroying it.
#pragma once
#include <cstdint>
#include <string>

#include "base/platform/messages.h"

namespace platform {

// Window styles; only the pop-up bit changes anything here: a pop-up window covers the desktop.
enum WindowStyle : uint32_t {
  WS_OVERLAPPEDWINDOW = 0x00CF0000,
  WS_SYSMENU = 0x00080000,
  WS_VISIBLE = 0x10000000,
  WS_POPUP = 0x80000000,
};

struct WindowRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Makes the next connection to the window system use no display at all (benchmarks and other headless runs).
void UseNoDisplay();

// Connects to the window system and records the procedure that windows of the class get their messages
// through, and the icon they show (a BMP file whose black pixels are transparent; none when it cannot be read).
// False when the window system cannot be reached; WindowSystemError then says why.
bool RegisterWindowClass(const char* className, WindowProcedure procedure, const char* iconPath = nullptr);
// The window system's last complaint, for the log.
std::string WindowSystemError();

// Turns a client size into the outer size of a window with the style. Window frames here belong to the
// window manager and sizes are client sizes, so the size stays as it is.
bool AdjustWindowSize(int32_t& width, int32_t& height, uint32_t style, uint32_t extendedStyle);
// The desktop's size in pixels.
void ScreenSize(int32_t& width, int32_t& height);

// Creates the window hidden. While it is being created the procedure sees WM_CREATE and WM_ERASEBKGND;
// the default answer to the latter fills the window black. Null when it cannot be made.
WindowHandle OpenWindow(uint32_t extendedStyle, const char* className, const char* title, uint32_t style, int32_t x,
                        int32_t y, int32_t width, int32_t height);
void ShowWindow(WindowHandle window);
// Runs the destroy handler at once and posts the quit message. The window disappears, but what the window
// system made for it is freed only at exit, so the rest of the loop pass can still render harmlessly.
bool DestroyWindow(WindowHandle window);
bool IsLiveWindow(WindowHandle window);

// Windowed: the window's inner size. Full screen: the 640 x 480 picture, which mouse positions are mapped to.
bool GetClientRect(WindowHandle window, WindowRect& rect);
bool IsFullScreenWindow(WindowHandle window);
// The size of the icon the window shows; false when it shows none.
bool GetWindowIconSize(WindowHandle window, int32_t& width, int32_t& height);

// One pointer-sized value kept for the window's owner.
void SetWindowUserData(WindowHandle window, void* data);
void* WindowUserData(WindowHandle window);

// What a window does with a message nobody handled.
MessageResult DefaultWindowProcedure(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam);
// Calls the window's procedure directly, as the window system does for messages it sends rather than posts.
MessageResult SendMessage(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam);

void SetSystemCursorVisible(bool visible);

// The window's title; a scripted run also notes every change on standard error.
bool SetWindowText(WindowHandle window, const char* text);
// Sets a windowed window's inner size (what GetClientRect reports); false in full screen.
bool SetClientSize(WindowHandle window, int32_t width, int32_t height);

}  // namespace platform
