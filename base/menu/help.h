// MenuHelpScreen: the help entry of the main menu and the full-screen help it opens. For now the screen shows
// its background and caption only; Esc, Enter and Space go back to the menu it came from.
#pragma once

#include "base/menu/menu.h"

class MenuHelpScreen : public MenuScreen {
 public:
  MenuHelpScreen(const char* name, int32_t x, int32_t y, Menu* parent);
  bool Update() override;
  bool Draw() override;
  void OnKey(int virtualKey, bool down) override;
  void OnMouseMove(int32_t, int32_t) override {}
  void OnClick(int32_t x, int32_t y, bool doubleClick) override;

  ImageHandle selectedTitle;
  ImageHandle caption;
};
