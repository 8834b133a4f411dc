// The high-score window: the local table as a ranked list, and the name entry after a game that reached it.
#pragma once
#include "base/directdrawgraph/graph_handles.h"
#include "base/framework/text_input.h"
#include "base/menu/windows/window.h"

class Font;

class HiScoresWindow : public DialogWindow {
 public:
  HiScoresWindow(const char* background, int32_t x, int32_t y);
  // Closing, by any way, leaves to the main menu; closed by the mouse while typing, it keeps the name so far.
  bool OnClose() override;
  bool Draw() override;
  void OnKey(int key, bool down) override;
  void OnChar(uint8_t character) override;
  // With name entry, the table's last-inserted entry takes the name being typed.
  virtual bool ShowScores(bool overGame, bool enterName);
  // The last-inserted entry again with the typed name and its own score; the table file is written at once.
  void CommitName();

  ImageHandle panel;
  FontHandle font;
  ImageHandle cursorBlock;
  TextInput editor;
  bool entering = false;

 private:
  void DrawRow(Font* text, int32_t x, int32_t y, uint32_t rank, bool highlighted, const char* name, uint32_t score);
};
