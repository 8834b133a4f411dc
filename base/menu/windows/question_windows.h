// The two-button windows: the yes-or-no question and the hero selection.
#pragma once
#include "base/directdrawgraph/graph_handles.h"
#include "base/menu/windows/window.h"

// Yes is focused at every show; Y answers yes, N, Esc and F10 answer no.
class YesNoWindow : public DialogWindow {
 public:
  YesNoWindow(const char* background, const char* caption, const char* yesImage, const char* noImage,
              const char* yesCommand, const char* noCommand, int32_t x, int32_t y);
  bool Show(bool overGame) override;
  bool OnClose() override;
  void OnKey(int key, bool down) override;
  void OnClick(int x, int y, bool doubleClick) override;

  ButtonWidget* yesButton;
  ButtonWidget* noButton;
  ImageWidget* captionWidget;
};

// The boy is yes ("boy"), the girl no ("maya"); the choice starts a new game, Esc or F10 cancels it.
class HeroSelectWindow : public YesNoWindow {
 public:
  HeroSelectWindow(const char* background, int32_t x, int32_t y);
  void OnKey(int key, bool down) override;
  bool OnClose() override;
  // The window, then both heroes: the focused one runs, the other stands.
  bool Draw() override;

  SpriteHandle boyRun{"boy_run", false, 4, 4};
  SpriteHandle boyStand{"boy_ss", false, 4, 4};
  SpriteHandle girlRun{"girl_run", false, 4, 4};
  SpriteHandle girlStand{"girl_ss", false, 4, 4};
  bool cancelled = false;
};
