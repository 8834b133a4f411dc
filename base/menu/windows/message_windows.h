// The one-button windows: a plain message and the level-complete window with its optional victory picture.
#pragma once
#include "base/menu/windows/window.h"

class MessageWindow : public DialogWindow {
 public:
  MessageWindow(const char* background, const char* caption, const char* button, const char* command, int32_t x,
                int32_t y);
  // Sends the command unless it is empty; true when it was sent.
  bool OnClose() override;

  MiniString command;
};

class LevelCompleteWindow : public DialogWindow {
 public:
  LevelCompleteWindow(const char* background, const char* caption, const char* button, const char* command, int32_t x,
                      int32_t y);
  // A path in the data folder, or empty for the plain layout; the next show uses it.
  void SetPicture(const char* path);
  bool Show(bool overGame) override;
  bool OnClose() override;
  // With a picture: only the picture, centred in the view, and the button.
  bool Draw() override;

  MiniString command;
  MiniString pictureName;
  ImageHandle picture;

 private:
  // The picture when one is named and it loads with a size, else null.
  Surface* ShownPicture();
  ButtonWidget* button;
};
