// FrameworkWindow: the base class of the application object. It owns the one window, turns its messages into
// virtual handler calls and runs the message loop with the frame hooks and frames-per-second statistics.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/platform/messages.h"
#include "base/platform/window.h"

class FrameworkWindow {
 public:
  FrameworkWindow();
  // Logs the frames-per-second statistics.
  virtual ~FrameworkWindow();

  // The message loop, until the quit message; returns its code.
  virtual int Run();
  // Called once, right after the window exists; its result is the result of Create.
  virtual bool Init();
  virtual void OnDestroy();
  // On every paint and every active idle pass.
  virtual bool Render();
  // On every active idle pass, before Render; false asks for the window to be destroyed.
  virtual bool Frame();
  // Sees every message first; setting handled keeps the message from the default handling.
  virtual platform::MessageResult OnMessage(platform::WindowHandle window, uint32_t message,
                                            platform::MessageParam wParam, platform::MessageLong lParam);
  virtual bool CreateAppWindow();
  virtual bool CanClose();
  virtual void OnActivate(bool active, platform::MessageLong lParam);
  virtual void OnDisplayChange(uint32_t bitsPerPixel, uint32_t width, uint32_t height);
  virtual void OnKey(int virtualKey, bool down, bool systemKey, int repeat, uint32_t flags);
  virtual void OnChar(int character, int repeat);
  virtual void OnMouseMove(int x, int y, uint32_t keyFlags);
  // Button 0 left, 1 middle, 2 right; a double click is a press with doubleClick set.
  virtual void OnMouseButton(int button, bool down, bool doubleClick, int x, int y, uint32_t keyFlags);
  virtual bool OnSetCursor(platform::WindowHandle window, int hitTest, int mouseMessage);

  // Creates the window with the title and runs Init. False, with the error text set, when no window could be
  // made; then Init is not called.
  bool Create(const char* title);
  void SetError(const char* text);
  const MiniString& GetError() const { return errorText; }
  platform::WindowHandle GetWindow() const { return window; }
  // The default dispatch of one message to the handlers.
  platform::MessageResult HandleMessage(platform::WindowHandle window, uint32_t message, platform::MessageParam wParam,
                                        platform::MessageLong lParam);

 protected:
  MiniString errorText;
  bool created = false;
  bool active = true;
  bool fullScreen = false;  // set by the owner before Create
  MiniString title;
  // The wanted client size; while a windowed window is being made, briefly its outer size.
  int32_t width = 0;
  int32_t height = 0;
  int32_t colourDepth = 0;  // kept for the owner; the window never reads it
  int32_t x = 0;
  int32_t y = 0;
  platform::WindowRect clientRect;
  platform::WindowHandle window = nullptr;
  uint32_t style = platform::WS_OVERLAPPEDWINDOW;
  uint32_t extendedStyle = 0;
  int32_t framesLastSecond = 0;
  int32_t bestFps = 0;
  float fpsSum = 0.0f;
  int32_t countedSeconds = 0;
  bool handled = false;
  float secondStart = 0.0f;
  float framesThisSecond = 0.0f;

 private:
  void CountFrame(float now);

  friend platform::MessageResult FrameworkWndProc(platform::WindowHandle window, uint32_t message,
                                                  platform::MessageParam wParam, platform::MessageLong lParam);
};

// The window procedure of the window class: hands each message to the object that owns the window.
platform::MessageResult FrameworkWndProc(platform::WindowHandle window, uint32_t message, platform::MessageParam wParam,
                                         platform::MessageLong lParam);
