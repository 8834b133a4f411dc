// The load and save windows: five save slots, 1.sav (the auto-save) to 5.sav, each showing the name stored in
// its file, and a back button.
#pragma once
#include "base/directdrawgraph/graph_handles.h"
#include "base/menu/windows/window.h"

constexpr int32_t kSaveSlotCount = 5;

// The save folder's "%d.sav" of slot + 1.
MiniString SaveSlotFileName(int32_t slot);
// names[0] to names[lastSlot] from the save files' headers: "" for a missing or unreadable file, "no name" for an
// empty stored name; an empty auto-save slot shows the "auto" text. Nothing without a game.
void ReadSaveSlotNames(MiniString* names, int32_t lastSlot);

// The layout, the names and the keys that the two windows share.
class SaveSlotWindow : public DialogWindow {
 public:
  SaveSlotWindow(const char* background, const char* caption, int32_t x, int32_t y);
  // Each slot's name, or the "empty" text, centred on its button.
  bool Draw() override;

  MiniString slotNames[kSaveSlotCount];
  FontHandle font;

 protected:
  // The slot of a slot button, else -1.
  static int32_t SlotOf(const Widget* widget);
  ButtonWidget* SlotButton(int32_t slot) const;
  // Esc, F10, End, Home, Up and Down; firstSlot is where Home goes. False for the other keys.
  bool SharedKey(int key, int32_t firstSlot);
};

class LoadWindow : public SaveSlotWindow {
 public:
  LoadWindow(const char* background, int32_t x, int32_t y);
  // Only the slots with a saved game can be chosen.
  bool Show(bool overGame) override;
  // Sends "load_game" with the chosen slot's file.
  bool OnClose() override;
  void OnKey(int key, bool down) override;
};

class SaveWindow : public SaveSlotWindow {
 public:
  SaveWindow(const char* background, int32_t x, int32_t y);
  // The auto-save slot is never offered.
  bool Show(bool overGame) override;
  // Saves the running game into the chosen slot's file.
  bool OnClose() override;
  void OnKey(int key, bool down) override;
};
