// MainMenu: the root of the menu tree, with four animated picture layers behind its seven entries.
#pragma once

#include "base/menu/menu.h"

class MainMenu : public MenuScreen {
 public:
  MainMenu(const char* name, const char* command, int32_t x, int32_t y, Menu* parent);
  // Moves the layers, then measures and updates the entries.
  bool Update() override;
  // The layers, then the entries; true only when every layer could be drawn.
  bool Draw() override;

  ImageHandle layers[4];
  float scroll = 0.0f;  // layer 1's offset to the left, pixels, in [0, 640)
  float bob = 0.0f;     // layer 2's offset downwards, pixels, in [-4, 4]
};

// Builds the main menu on the first call and makes it current; later calls return the same menu.
MainMenu* GenerateMainMenu();
