// The load and save windows.
#include "base/menu/windows/save_slot_windows.h"

#include "base/common/folders.h"
#include "base/common/log.h"
#include "base/directdrawgraph/font.h"
#include "base/framework/text_table.h"
#include "base/menu/menu_sounds.h"
#include "base/platform/key_state.h"
#include "base/qv/game/game.h"

using namespace platform;

namespace {

// Lists the save slots as buttons and loads or saves the one that has the focus when the window
// closes. Both windows read the slot names at each show, and Draw writes them over the blank
// buttons. The keys only move the focus or close the window; OnClose then turns focusedWidget into
// a slot through SlotOf, and the back button, being no slot, makes it do nothing. Slot 0 is the
// automatic save, which can be loaded but not chosen for saving.
constexpr uint32_t kFirstSlotId = 101, kBackId = 120;
constexpr int32_t kSlotX = 19, kSlotY = 68, kSlotGap = 44;
constexpr uint32_t kNameBuffer = 260;

// Looked up once per run.
const MiniString& AutoText() {
  static const MiniString text = GetText("auto");
  return text;
}

const MiniString& EmptyText() {
  static const MiniString text = GetText("empty");
  return text;
}

}  // namespace

// Slots count from 0 and files from 1, so slot 0 is "1.sav".
MiniString SaveSlotFileName(int32_t slot) { return GetSaveFilePath(StringFormat("%d.sav", slot + 1).CStr()); }

// Fills names[0] to names[lastSlot], the last one included, so the array needs lastSlot + 1
// places. Without a game the names stay as they were.
void ReadSaveSlotNames(MiniString* names, int32_t lastSlot) {
  Game* game = GetGame();
  if (!game) return;
  for (int32_t i = 0; i <= lastSlot; ++i) {
    names[i] = "";
    char buffer[kNameBuffer] = {};
    if (!game->ReadSaveName(SaveSlotFileName(i).CStr(), buffer, kNameBuffer)) continue;
    // An empty name means that no save could be read, so a save without a name needs a text of its
    // own.
    names[i] = buffer[0] ? buffer : "no name";
  }
  if (names[0].Empty()) names[0] = AutoText();
}

SaveSlotWindow::SaveSlotWindow(const char* background, const char* caption, int32_t x, int32_t y)
    : DialogWindow(background, x, y), font((GetMenuPath() + "small_font").CStr(), 16, 16, 0) {
  AddImage(100, 73, 14, caption);
  // The order of adding matters: SlotButton expects the caption at index 0 and slot i at i + 1,
  // and SharedKey expects the back button last. The slot ids have to stay below kBackId, which
  // leaves room for 19.
  for (int32_t i = 0; i < kSaveSlotCount; ++i)
    AddButton(kFirstSlotId + uint32_t(i), kSlotX, y + kSlotY + kSlotGap * i, "label\\blank2", "", false);
  AddButton(kBackId, 162, 293, "button\\back", "", false);
}

// Id 103 gives slot 2; null, the caption (100) and the back button (120) give -1.
int32_t SaveSlotWindow::SlotOf(const Widget* widget) {
  if (!widget || widget->id < kFirstSlotId || widget->id >= kFirstSlotId + kSaveSlotCount) return -1;
  return int32_t(widget->id - kFirstSlotId);
}

// The slot must be 0 or more: -1 would wrap round to index 0, the caption, which is no button.
ButtonWidget* SaveSlotWindow::SlotButton(int32_t slot) const {
  size_t at = size_t(slot) + 1;
  return at < widgets.Size() ? static_cast<ButtonWidget*>(widgets[at]) : nullptr;
}

bool SaveSlotWindow::Draw() {
  bool drawn = DialogWindow::Draw();
  Font* text = font.Get();
  if (!SharedWindowSurface || !text) return drawn;
  Surface* target = text->GetTarget();
  text->SetTarget(SharedWindowSurface);
  for (Widget* widget : widgets) {
    int32_t slot = SlotOf(widget);
    if (slot < 0) continue;
    // The substitute text is only drawn, never stored, because LoadWindow takes an empty name as a
    // slot with nothing to load.
    const MiniString& name = slotNames[slot].Empty() ? EmptyText() : slotNames[slot];
    int32_t textX = widget->left + (widget->right - widget->left - text->TextWidth(name.CStr(), -1)) / 2;
    int32_t textY = widget->top + (widget->bottom - widget->top - text->GetHeight()) / 2;
    text->DrawText(textX, textY, name.CStr());
  }
  text->SetTarget(target);
  return drawn;
}

bool SaveSlotWindow::SharedKey(int key, int32_t firstSlot) {
  if (widgets.Empty()) return false;
  switch (key) {
    case VK_ESCAPE:
    case VK_F10:
      // The focus leaves the slot before the close, or OnClose would load or save it.
      SetFocus(widgets[widgets.Size() - 1]);
      WindowClose(this);
      return true;
    case VK_HOME:
      PlayButtonSelectSound();
      // Home goes to the first slot the window offers: 0 for loading, 1 for saving.
      if (ButtonWidget* slot = SlotButton(firstSlot); slot && widgets.Size() >= 2) SetFocus(slot);
      return true;
    default:
      // End, Up and Down as every window moves its focus.
      return MoveFocusByKey(key);
  }
}

// ---- LoadWindow

LoadWindow::LoadWindow(const char* background, int32_t x, int32_t y)
    : SaveSlotWindow(background, "label\\load", x, y) {}

bool LoadWindow::Show(bool overGame) {
  if (widgets.Size() >= 2) SetFocus(widgets[1]);
  ReadSaveSlotNames(slotNames, kSaveSlotCount - 1);
  for (int32_t i = 0; i < kSaveSlotCount; ++i) {
    ButtonWidget* button = SlotButton(i);
    if (!button) continue;
    button->enabled = !slotNames[i].Empty();
    // This clears the button's own flag but not focusedWidget, so OnClose and OnKey test the
    // slot's name again.
    if (!button->enabled) button->focused = false;
  }
  return DialogWindow::Show(overGame);
}

bool LoadWindow::OnClose() {
  int32_t slot = SlotOf(focusedWidget);
  if (slot >= 0 && WindowCommandSink && !slotNames[slot].Empty())
    SendWindowCommand("load_game", SaveSlotFileName(slot).CStr());
  return true;
}

void LoadWindow::OnKey(int key, bool down) {
  if (!down) return;
  if (key == VK_RETURN || key == VK_SPACE) {
    int32_t slot = SlotOf(focusedWidget);
    bool loadable = slot >= 0 && WindowCommandSink && !slotNames[slot].Empty();
    // On an empty slot Enter and Space do nothing and the window stays open.
    if (loadable || (focusedWidget && focusedWidget->id == kBackId)) WindowClose(this);
    return;
  }
  SharedKey(key, 0);
}

// ---- SaveWindow

SaveWindow::SaveWindow(const char* background, int32_t x, int32_t y)
    : SaveSlotWindow(background, "label\\save", x, y) {}

bool SaveWindow::Show(bool overGame) {
  if (widgets.Size() >= 2) {
    // Index 1 is slot 0, the automatic save, so the focus starts on slot 1, whose file is "2.sav".
    widgets[1]->enabled = false;
    widgets[1]->focused = false;
  }
  if (widgets.Size() >= 3) SetFocus(widgets[2]);
  ReadSaveSlotNames(slotNames, kSaveSlotCount - 1);
  return DialogWindow::Show(overGame);
}

bool SaveWindow::OnClose() {
  int32_t slot = SlotOf(focusedWidget);
  Game* game = GetGame();
  // A failed save is only logged; the window closes all the same.
  if (slot >= 0 && game && !game->SaveGame(SaveSlotFileName(slot).CStr(), ""))
    LogMessage("error: save game failed %s\n", SaveSlotFileName(slot).CStr());
  return true;
}

void SaveWindow::OnKey(int key, bool down) {
  if (!down) return;
  if (key == VK_RETURN || key == VK_SPACE) {
    // No check of the focus is needed here, since OnClose saves for a slot and does nothing for
    // the back button.
    WindowClose(this);
    return;
  }
  SharedKey(key, 1);
}
