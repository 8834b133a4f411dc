// The credits: a caption, three lines of text on a panel, and a back button.
#pragma once
#include "base/directdrawgraph/graph_handles.h"
#include "base/menu/windows/window.h"

class CreditsWindow : public DialogWindow {
 public:
  CreditsWindow(const char* background, int32_t x, int32_t y);
  // Closing only returns to where the window was opened from.
  bool OnClose() override;
  bool Draw() override;

  ImageHandle panel;
  FontHandle font;
  MiniVector<MiniString> lines;
};
