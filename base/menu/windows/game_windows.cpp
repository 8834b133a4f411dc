// The windows over the paused game.
#include "base/menu/windows/game_windows.h"

#include "base/common/folders.h"
#include "base/menu/menu_sounds.h"
#include "base/platform/key_state.h"

using namespace platform;

namespace {

const GameButtonsWindow::ButtonRow kGameMenuButtons[] = {
    {100, 9, "label\\back_to_game", ""},     {101, 50, "label\\load", "load"},
    {102, 91, "label\\save", "save"},        {103, 132, "label\\help", "show_help"},
    {104, 173, "label\\options", "options"}, {105, 214, "label\\exit_to_main_menu", "leave_through_hi_scores"},
};

const GameButtonsWindow::ButtonRow kGameOverButtons[] = {
    {100, 44, "label\\restart_level", "restart_level"},
    {101, 92, "label\\load", "load"},
    {104, 140, "label\\exit_to_main_menu", "leave_through_hi_scores"},
};

// Esc in the in-game menu means back to the game, in the game-over window exit to the main menu.
const GameButtonsWindow::Layout kGameMenuLayout{kGameMenuButtons, 6, "label\\toffeeden", true, 0, true};
// The count must match the table, since the constructor loops over it. The escape button is an
// index from 0, not an id: 2 is the exit row, whose id is 104.
const GameButtonsWindow::Layout kGameOverLayout{kGameOverButtons, 3, "label\\info_game_over", false, 2, false};

// Buttons and caption sit at these x places relative to the window; the caption 80 pixels above it.
constexpr int32_t kColumnX = 54, kCaptionY = -80;

}  // namespace

GameButtonsWindow::GameButtonsWindow(const char* background, int32_t x, int32_t y, const Layout& layout)
    : DialogWindow(background, x, y),
      captionUnder(layout.captionUnder),
      escapeButton(layout.escapeButton),
      helpKey(layout.helpKey) {
  hideCursor = false;
  for (size_t i = 0; i < layout.rowCount; ++i) {
    const ButtonRow& row = layout.rows[i];
    AddButton(row.id, kColumnX, y + row.y, row.image, row.command, false);
  }
  caption.Set((GetMenuPath() + layout.caption).CStr(), false);
}

bool GameButtonsWindow::Show(bool overGame) {
  // The focus is reset before the window appears, so a choice left from the last showing is not
  // carried over.
  SetFocus(widgets[0]);
  return DialogWindow::Show(overGame);
}

bool GameButtonsWindow::OnClose() { return SendFocusedCommand(); }

bool GameButtonsWindow::Draw() {
  if (captionUnder) DrawIntoSharedSurface(caption, x + kColumnX, y + kCaptionY);
  bool drawn = DialogWindow::Draw();
  if (!captionUnder) DrawIntoSharedSurface(caption, x + kColumnX, y + kCaptionY);
  return drawn;
}

void GameButtonsWindow::OnKey(int key, bool down) {
  if (!down || MoveFocusByKey(key)) return;
  switch (key) {
    case VK_ESCAPE:
    case VK_F10:
      SetFocus(widgets[escapeButton]);
      WindowClose(this);
      break;
    case VK_RETURN:
    case VK_SPACE:
      WindowClose(this);
      break;
    case VK_F1:
      if (!helpKey) break;
      // Closed as Esc closes it, sending nothing: the focused button's command (leaving through the high
      // scores, say) would run under the help while the game stands paused behind it.
      SetFocus(widgets[escapeButton]);
      WindowClose(this);
      SendWindowCommand("show_help");
      break;
    case VK_F2:
      OpenFromFirstButton("save");
      break;
    case VK_F3:
      OpenFromFirstButton("load");
      break;
    default:
      break;
  }
}

void GameButtonsWindow::OpenFromFirstButton(const char* command) {
  PlayButtonSelectSound();
  SetFocus(widgets[0]);
  // Sent ahead of the close, so this command goes out before the first button's own.
  SendWindowCommand(command);
  WindowClose(this);
}

GameMenuWindow::GameMenuWindow(const char* background, int32_t x, int32_t y)
    : GameButtonsWindow(background, x, y, kGameMenuLayout) {}

GameOverWindow::GameOverWindow(const char* background, int32_t x, int32_t y)
    : GameButtonsWindow(background, x, y, kGameOverLayout) {}
