// Input routing: who gets each key, character and mouse event, the cursor rules and the screen-mode switch.
#include "app/app.h"
#include "app/run_application.h"
#include "base/common/log.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/audio_library.h"
#include "base/framework/util.h"
#include "base/menu/intro_screen.h"
#include "base/menu/menu.h"
#include "base/platform/clock.h"
#include "base/platform/key_state.h"
#include "base/platform/window.h"
#include "base/qv/game/game.h"

using namespace platform;

namespace {

// Sends each input event to one receiver chosen by priority: an open dialog (CurrentWindow) first
// for key presses, characters and the mouse, then the intro, menu or game according to state.
// Mouse positions are first scaled to the 640 x 480 picture. The cursor functions switch between
// the game's drawn cursor and the system's, and OnSetCursor reapplies that choice whenever the
// system asks. The screen-mode functions keep the App's fullScreen flag in step with the display.
constexpr uint32_t kModeSwitchPauseMs = 20;

// The cursor functions take the display from the graph holder, not from the App's own member; with
// an empty holder they do nothing.
Display* FactoryDisplay() {
  Graph* graph = GetAppGraph();
  return graph ? graph->GetDisplay() : nullptr;
}

}  // namespace

void App::OnKey(int key, bool down, bool systemKey, int, uint32_t) {
  Game* game = GetAppGame();
  // Only presses go through the dialog and shortcut checks; a release goes directly to the switch
  // on state at the end.
  if (down) {
    // Alt+Enter is tested before the dialog check, so the mode can be switched while a window is
    // open.
    if (key == VK_RETURN && systemKey && display) {
      SwitchScreenMode();
      FlushOptions();
      return;
    }
    if (CurrentWindow) {
      WindowKey(key, down);
      return;
    }
    // Tested ahead of the shortcuts, so even Escape or F10 leads to the menu here instead of doing
    // its usual work.
    if (game && game->IsGameComplete() && state == APP_GAME) {
      // After the last level any key goes back to the menu, with its music and the cursor.
      GetUtil()->PlayMusic("menu", 255, true);
      ShowACursor();
      ShowMainMenu();
      state = APP_MAIN_MENU;
      return;
    }
    if (key == VK_PRIOR) LogMessage("####QV render off\n");
    if (key == VK_NEXT) LogMessage("####QV render on\n");
    if (key == VK_ESCAPE) {
      if (state == APP_GAME) {
        ShowACursor();
        windows.gameMenu.Show(true);
        return;
      }
      if (state == APP_HELP_OVER_GAME) {
        if (Menu* menu = GetCurrentMenu()) MenuGoBack(menu);
        ResumeGame();
        return;
      }
      // Only a top menu, one without a parent, raises the exit question; in a submenu Escape is
      // left to MenuKey below.
      if (state == APP_MAIN_MENU && GetCurrentMenu() && !GetCurrentMenu()->parent) windows.yesNo.Show(false);
    }
    switch (key) {
      case VK_F1:
        CmdShowHelp();
        break;
      case VK_F3:
        CmdLoad();
        break;
      case VK_F4:
        CmdOptions();
        break;
      case VK_F10:
        // Saves before the window is destroyed. F10 asks no question.
        if (game) game->AutoSave();
        DestroyWindow(window);
        break;
      case VK_INSERT:
        if (IsDebugMode() && game) game->CompleteLevel();
        break;
      case VK_PAUSE:
        if (state == APP_GAME) {
          ShowACursor();
          windows.gameMenu.Show(true);
        }
        break;
      default:
        break;
    }
  }
  // The state is read after the shortcuts ran, so F1 pressed in the game arrives here as
  // APP_HELP_OVER_GAME and is passed to MenuKey as well.
  switch (state) {
    case APP_INTRO:
      introScreen->OnKey(key, down);
      break;
    case APP_MAIN_MENU:
    case APP_HELP_OVER_GAME:
      MenuKey(key, down);
      break;
    case APP_GAME:
      if (key == VK_F2 && down) CmdSave();
      break;
    default:
      break;
  }
}

void App::OnChar(int character, int) {
  if (CurrentWindow) WindowChar(static_cast<uint8_t>(character));
}

// Maps window coordinates to 640 x 480 in place. In a 1280 x 960 client area, (1279, 959) becomes
// (639, 479) after truncation. Full screen needs no scaling, and a client area of zero width or
// height leaves the values alone, which avoids a division by zero.
bool App::ScaleMouse(int& x, int& y) {
  if (fullScreen) return true;
  WindowRect client;
  if (!GetClientRect(window, client)) return true;
  float w = static_cast<float>(client.right - client.left), h = static_cast<float>(client.bottom - client.top);
  if (w == 0.0f || h == 0.0f) return true;
  x = static_cast<int>(static_cast<float>(x) * (640.0f / w));
  y = static_cast<int>(static_cast<float>(y) * (480.0f / h));
  return true;
}

void App::OnMouseMove(int x, int y, uint32_t) {
  ScaleMouse(x, y);
  if (CurrentWindow)
    WindowMouseMove(x, y);
  else if (state == APP_MAIN_MENU || state == APP_HELP_OVER_GAME)
    MenuMouseMove(x, y);
}

void App::OnMouseButton(int, bool down, bool doubleClick, int x, int y, uint32_t keyFlags) {
  // The position selects before the press acts.
  if (down) OnMouseMove(x, y, keyFlags);
  // OnMouseMove scaled its own copies, so x and y are still window coordinates here. Scaling
  // before that call would apply the factor twice: at 1280 wide, 320 would select at 80 instead of
  // 160.
  ScaleMouse(x, y);
  if (CurrentWindow) {
    if (down) WindowClick(x, y, doubleClick);
    return;
  }
  if (!down) return;
  if (state == APP_INTRO)
    introScreen->OnClick(x, y, doubleClick);
  else if (state == APP_MAIN_MENU || state == APP_HELP_OVER_GAME)
    MenuClick(x, y, doubleClick);
}

// ---- Cursor

bool App::WantsOwnCursor() {
  // The intro, the fade and the game count only while a dialog is open.
  return active && (CurrentWindow || state == APP_MAIN_MENU || state == APP_HELP_OVER_GAME);
}

void App::ShowACursor() {
  Display* own = FactoryDisplay();
  if (!own) return;
  own->SetCursorVisible(true);
  SetSystemCursorVisible(false);
}

void App::HideACursor() {
  Display* own = FactoryDisplay();
  if (!own) return;
  own->SetCursorVisible(false);
  // In a window the system cursor comes back when the drawn one goes; in full screen neither is
  // shown.
  if (!own->IsFullScreen()) SetSystemCursorVisible(true);
}

void App::HideACursorIfGame() {
  if (state == APP_GAME) HideACursor();
}

bool App::OnSetCursor(WindowHandle handle, int hitTest, int mouseMessage) {
  if (fullScreen) {
    if (WantsOwnCursor())
      ShowACursor();
    else
      HideACursor();
    // Repeated because the helpers return early without a display, and HideACursor can turn the
    // system cursor on.
    SetSystemCursorVisible(false);
    return true;
  }
  // Outside the client area, on the frame or title bar, the system's own cursor is used.
  if (hitTest == HTCLIENT && active && WantsOwnCursor()) {
    ShowACursor();
    SetSystemCursorVisible(false);
    return true;
  }
  HideACursor();
  return FrameworkWindow::OnSetCursor(handle, hitTest, mouseMessage);
}

// ---- Screen mode, display changes, activation

void App::SwitchScreenMode() {
  if (!display) return;
  // The new mode is the opposite of the display's, not of the App's flag. The flag and size are
  // set before SetFullScreen, so code that reads them during the call sees the new mode.
  const bool full = !display->IsFullScreen();
  fullScreen = full;
  width = 640;
  height = 480;
  // The display rebuilds the video in the new mode; back in a window it is centred on the desktop again.
  display->SetFullScreen(full);
  SleepMs(kModeSwitchPauseMs);
}

void App::OnDisplayChange(uint32_t bitsPerPixel, uint32_t newWidth, uint32_t newHeight) {
  LogMessage(">>>>>>>>>>> OnDisplayChange %d  %d  %d\n", static_cast<int>(bitsPerPixel), static_cast<int>(newWidth),
             static_cast<int>(newHeight));
  if (!display) return;
  LogMessage("FullScreen = %d\n", display->IsFullScreen() ? 1 : 0);
  // A desktop change matters only in a window: the windowed mode is set again and a frame is drawn
  // at once.
  if (!display->IsFullScreen()) {
    display->SetFullScreen(false);
    Render();
  }
}

void App::OnActivate(bool isActive, MessageLong) {
  if (isActive)
    StartAudio();
  else
    PauseAudio();
}
