// The application window: creation, the window procedure's dispatch table, the loop and its statistics.
#include "base/framework/framework_window.h"

#include "base/common/folders.h"
#include "base/common/log.h"
#include "base/framework/frame_timer.h"
#include "base/platform/clock.h"
#include "base/platform/float_control.h"
#include "base/platform/message_queue.h"

using namespace platform;

namespace {

// Replaces the default overlapped style when fullScreen is set; a popup has no caption or border,
// so Create needs no frame correction for it.
constexpr uint32_t kFullScreenStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU;
constexpr uint32_t kInactiveSleepMs = 100;

// Sign-extends a 16-bit half of lParam: 0xFFFF becomes -1, not 65535, so a mouse position left of
// or above the client area stays negative.
int SignedWord(uint16_t word) { return static_cast<int16_t>(word); }

}  // namespace

FrameworkWindow::FrameworkWindow() { MaskFloatingPointExceptions(); }

FrameworkWindow::~FrameworkWindow() {
  // With no second counted yet the average is reported as 0, which also avoids dividing by zero.
  LogMessage("AverageFps = %d\n", countedSeconds ? static_cast<int>(fpsSum / countedSeconds) : 0);
  LogMessage("Max Fps = %d\n", bestFps);
}

bool FrameworkWindow::Create(const char* text) {
  // The title has to be stored first, because CreateAppWindow builds the window class name from it
  // and shows it in the caption.
  title = text;
  if (fullScreen) style = kFullScreenStyle;
  if (!CreateAppWindow()) return false;
  // Set before Init runs, so it stays true even when Init fails and Create returns false.
  created = true;
  return Init();
}

void FrameworkWindow::SetError(const char* text) { errorText = text; }

bool FrameworkWindow::CreateAppWindow() {
  MiniString className = MiniString("FRClass_") + title;
  // The icon is the program's resource "MAINICON"; here it is a picture of the data set.
  MiniString icon = GetDataPath() + "mainicon.bmp";
  if (!RegisterWindowClass(className.CStr(), FrameworkWndProc, icon.CStr())) {
    SetError("error: not register class");
    return false;
  }
  if (!fullScreen) {
    int32_t outerWidth = width, outerHeight = height;
    // Turns the wanted client size into the outer size that OpenWindow takes, then centres that.
    // If 800x600 grows to 816x639 on a 1920x1080 screen, x is (1920 - 816) / 2 = 552 and y is 441
    // / 2 = 220. When the adjustment fails, size and position stay as they were.
    if (AdjustWindowSize(outerWidth, outerHeight, style, extendedStyle)) {
      width = outerWidth;
      height = outerHeight;
      int32_t screenWidth, screenHeight;
      ScreenSize(screenWidth, screenHeight);
      x = (screenWidth - width) / 2;
      y = (screenHeight - height) / 2;
    }
  }
  window = OpenWindow(extendedStyle, className.CStr(), title.CStr(), style, x, y, width, height);
  if (!window) {
    SetError("not create window");
    return false;
  }
  // Brings width and height back from the outer size to the client size actually obtained; a
  // full-screen window keeps the size it asked for.
  if (GetClientRect(window, clientRect) && !fullScreen) {
    width = clientRect.right - clientRect.left;
    height = clientRect.bottom - clientRect.top;
  }
  // Until this link exists FrameworkWndProc finds no object and uses the default procedure, so
  // messages sent during OpenWindow reach no handler. Linking before ShowWindow lets the object
  // receive those that showing causes.
  SetWindowUserData(window, this);
  ShowWindow(window);
  return true;
}

int FrameworkWindow::Run() {
  Message message;
  for (;;) {
    // Takes one message per pass, and a frame runs only when none is waiting, so input is handled
    // before the next Frame.
    if (TakeMessage(message)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      // Characters come from the window system's text input, so there is nothing to translate.
      DispatchMessage(message);
      if (!active) SleepMs(kInactiveSleepMs);
    } else if (active) {
      // Destroying the window leads through WM_DESTROY to PostQuitMessage; the loop ends only when
      // WM_QUIT is taken, so Render still runs in this pass.
      if (!Frame()) DestroyWindow(window);
      Render();
      tGTTimer* timer = GetFrameTimer();
      timer->Tick();
      CountFrame(timer->currentTime);
    } else {
      SleepMs(kInactiveSleepMs);
    }
  }
}

// The pass that closes a second is counted in neither second.
void FrameworkWindow::CountFrame(float now) {
  // The new second starts at now, not at secondStart + 1, so a long stall counts as one second.
  // From 10.0, passes at 10.25, 10.5 and 10.75 add up to 3; the pass at 11.0 stores 3 and starts
  // again from zero.
  if (now - secondStart >= 1.0f) {
    framesLastSecond = static_cast<int32_t>(framesThisSecond);
    framesThisSecond = 0.0f;
    secondStart = now;
    fpsSum += static_cast<float>(framesLastSecond);
    ++countedSeconds;
    if (framesLastSecond >= bestFps) bestFps = framesLastSecond;
  } else {
    framesThisSecond += 1.0f;
  }
}

MessageResult FrameworkWndProc(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam) {
  FrameworkWindow* object = static_cast<FrameworkWindow*>(WindowUserData(window));
  if (!object) return DefaultWindowProcedure(window, message, wParam, lParam);
  // Cleared for each message, so a flag left from an earlier one cannot suppress the default
  // handling; OnMessage's result counts only if it sets the flag.
  object->handled = false;
  MessageResult result = object->OnMessage(window, message, wParam, lParam);
  if (object->handled) return result;
  return object->HandleMessage(window, message, wParam, lParam);
}

MessageResult FrameworkWindow::HandleMessage(WindowHandle handle, uint32_t message, MessageParam wParam,
                                             MessageLong lParam) {
  // The same lParam is decoded both ways in advance: as repeat count and flags for key messages,
  // as x and y for mouse messages. Each case uses only the reading that fits it.
  const int repeat = SignedWord(LowWord(lParam));
  const uint32_t keyFlags = HighWord(lParam);
  const int mouseX = SignedWord(LowWord(lParam)), mouseY = SignedWord(HighWord(lParam));
  const int key = static_cast<int>(wParam);
  const uint32_t mouseKeys = static_cast<uint32_t>(wParam);
  switch (message) {
    case WM_DESTROY:
      OnDestroy();
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      Render();
      return 0;
    case WM_CLOSE:
      // Returning 0 without the default procedure is what lets CanClose refuse: the window then
      // simply stays open.
      if (CanClose()) DestroyWindow(handle);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the background is never erased: every frame covers the whole window
    case WM_ACTIVATEAPP:
      // Updated before OnActivate, so the handler sees the new state; while it is false, Run calls
      // neither Frame nor Render, though WM_PAINT still renders.
      active = wParam != 0;
      OnActivate(active, lParam);
      return 0;
    case WM_SETCURSOR:
      return OnSetCursor(reinterpret_cast<WindowHandle>(wParam), LowWord(lParam), HighWord(lParam)) ? 1 : 0;
    case WM_DISPLAYCHANGE:
      OnDisplayChange(static_cast<uint32_t>(wParam), LowWord(lParam), HighWord(lParam));
      return 0;
    case WM_KEYDOWN:
      OnKey(key, true, false, repeat, keyFlags);
      return 0;
    case WM_KEYUP:
      OnKey(key, false, false, repeat, keyFlags);
      return 0;
    // System keys end here as well and do not reach DefaultWindowProcedure, so an override of
    // OnKey must provide any reaction to them itself.
    case WM_SYSKEYDOWN:
      OnKey(key, true, true, repeat, keyFlags);
      return 0;
    case WM_SYSKEYUP:
      OnKey(key, false, true, repeat, keyFlags);
      return 0;
    case WM_CHAR:
      OnChar(key, repeat);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(mouseX, mouseY, mouseKeys);
      return 0;
    case WM_LBUTTONDOWN:
      OnMouseButton(0, true, false, mouseX, mouseY, mouseKeys);
      return 0;
    case WM_LBUTTONUP:
      OnMouseButton(0, false, false, mouseX, mouseY, mouseKeys);
      return 0;
    // This message takes the place of the second press, so a double click arrives as press,
    // release, press with doubleClick set, release.
    case WM_LBUTTONDBLCLK:
      OnMouseButton(0, true, true, mouseX, mouseY, mouseKeys);
      return 0;
    case WM_MBUTTONDOWN:
      OnMouseButton(1, true, false, mouseX, mouseY, mouseKeys);
      return 0;
    case WM_MBUTTONUP:
      OnMouseButton(1, false, false, mouseX, mouseY, mouseKeys);
      return 0;
    case WM_MBUTTONDBLCLK:
      OnMouseButton(1, true, true, mouseX, mouseY, mouseKeys);
      return 0;
    case WM_RBUTTONDOWN:
      OnMouseButton(2, true, false, mouseX, mouseY, mouseKeys);
      return 0;
    case WM_RBUTTONUP:
      OnMouseButton(2, false, false, mouseX, mouseY, mouseKeys);
      return 0;
    case WM_RBUTTONDBLCLK:
      OnMouseButton(2, true, true, mouseX, mouseY, mouseKeys);
      return 0;
    default:
      return DefaultWindowProcedure(handle, message, wParam, lParam);
  }
}

// The defaults let a derived class override only what it needs: true from Init, Frame and CanClose
// means carry on, and OnMessage leaves handled false so that HandleMessage runs.
bool FrameworkWindow::Init() { return true; }
void FrameworkWindow::OnDestroy() {}
bool FrameworkWindow::Render() { return true; }
bool FrameworkWindow::Frame() { return true; }
MessageResult FrameworkWindow::OnMessage(WindowHandle, uint32_t, MessageParam, MessageLong) { return 0; }
bool FrameworkWindow::CanClose() { return true; }
void FrameworkWindow::OnActivate(bool, MessageLong) {}
void FrameworkWindow::OnDisplayChange(uint32_t, uint32_t, uint32_t) {}
void FrameworkWindow::OnKey(int, bool, bool, int, uint32_t) {}
void FrameworkWindow::OnChar(int, int) {}
void FrameworkWindow::OnMouseMove(int, int, uint32_t) {}
void FrameworkWindow::OnMouseButton(int, bool, bool, int, int, uint32_t) {}

bool FrameworkWindow::OnSetCursor(WindowHandle handle, int hitTest, int mouseMessage) {
  // Packs the hit test and mouse message back into the low and high words HandleMessage took them
  // from, so the default procedure gets the original lParam. An override returns true when it has
  // set the cursor itself.
  return DefaultWindowProcedure(handle, WM_SETCURSOR, reinterpret_cast<MessageParam>(handle),
                                MakeMessageLong(static_cast<uint32_t>(hitTest), static_cast<uint32_t>(mouseMessage))) !=
         0;
}
