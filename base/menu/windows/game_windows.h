// The windows over the paused game: the in-game menu and game over, each a column of buttons with a caption
// above it. Neither hides the cursor when it closes.
#pragma once
#include "base/menu/windows/window.h"

// What the two windows share: the first button is focused at every show, the focused button's command is sent
// on closing, Up, Down, Home and End move the focus, and F2 and F3 open the save and load windows.
class GameButtonsWindow : public DialogWindow {
 public:
  struct ButtonRow {
    uint32_t id;
    int32_t y;  // below the window's top, before the construction y is added
    const char* image;
    const char* command;
  };
  struct Layout {
    const ButtonRow* rows;
    size_t rowCount;
    const char* caption;  // relative to the menu folder
    bool captionUnder;    // drawn before the window, so the window covers it where they meet
    size_t escapeButton;  // the button that Esc and F10 choose
    bool helpKey;         // F1 chooses the focused button and then opens help
  };

  GameButtonsWindow(const char* background, int32_t x, int32_t y, const Layout& layout);
  bool Show(bool overGame) override;
  bool OnClose() override;
  bool Draw() override;
  void OnKey(int key, bool down) override;

  ImageHandle caption;

 private:
  // The first button takes the focus, the save or load window opens, and the close sends the first button's
  // command as well.
  void OpenFromFirstButton(const char* command);

  bool captionUnder;
  size_t escapeButton;
  bool helpKey;
};

// Back to the game, load, save, help, options, exit to the main menu.
class GameMenuWindow : public GameButtonsWindow {
 public:
  GameMenuWindow(const char* background, int32_t x, int32_t y);
};

// Restart the level, load, exit to the main menu.
class GameOverWindow : public GameButtonsWindow {
 public:
  GameOverWindow(const char* background, int32_t x, int32_t y);
};
