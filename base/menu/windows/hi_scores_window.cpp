// The high-score window.
#include "base/menu/windows/hi_scores_window.h"

#include "base/common/folders.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/hi_score_table.h"
#include "base/platform/key_state.h"

using namespace platform;

namespace {

// Shows the score table as a ranked list and lets the player type a name into the newest record.
// ShowScores chooses the mode through entering; while it is set, OnKey feeds the editor and Draw
// shows the editor's text in that record's row. The table itself changes only in CommitName, which
// runs on a key that ends the entry, or from OnClose when typing is still going on.
constexpr int32_t kPanelX = 19, kPanelY = 63;
constexpr int32_t kRowsX = 39, kRowsY = 73, kRowGap = 2;
constexpr int32_t kNameX = 30, kScoreX = 260;
constexpr int32_t kCursorBlockSize = 64;
constexpr uint8_t kCursorAlpha = 127;

bool EndsEntry(int key) { return key == VK_RETURN || key == VK_SPACE || key == VK_ESCAPE || key == VK_F10; }

}  // namespace

HiScoresWindow::HiScoresWindow(const char* background, int32_t x, int32_t y)
    : DialogWindow(background, x, y),
      font((GetMenuPath() + "small_font").CStr(), 16, 16, 0),
      editor("NONAME", kHiScoreNameLength) {
  panel.Set((GetMenuPath() + "info_window").CStr(), false);
  // The block is given no name, so its handle makes a blank picture of this size, which ShowScores
  // fills with white.
  cursorBlock.width = kCursorBlockSize;
  cursorBlock.height = kCursorBlockSize;
  AddImage(100, 73, 14, "label\\high_scores");
  AddButton(101, 162, 293, "button\\back", "leave_to_main_menu", true);
}

bool HiScoresWindow::ShowScores(bool overGame, bool enterName) {
  entering = enterName;
  if (enterName) {
    // A finished entry leaves done set, and OnKey would then end the new entry on its first key.
    editor.done = false;
    editor.text = editor.savedText;
    editor.cursor = 0;
  }
  if (GetGraph() && firstShow)
    if (Surface* block = cursorBlock.Get()) block->Fill(255, 255, 255);
  return DialogWindow::Show(overGame);
}

void HiScoresWindow::CommitName() {
  HiScoreTable* table = GetHiScoreTable();
  uint32_t last = table->Last();
  if (last >= table->Count()) return;  // no record to name
  // The record is replaced, not renamed, so its score is read first: after RemoveAt the index no
  // longer stands for it.
  uint32_t score = table->GetScore(last);
  table->RemoveAt(last);
  table->Add(editor.text.CStr(), score);
  table->Save();
}

void HiScoresWindow::DrawRow(Font* text, int32_t rowX, int32_t rowY, uint32_t rank, bool highlighted, const char* name,
                             uint32_t score) {
  uint8_t grey = highlighted ? 255 : 200;
  text->DrawTextTinted(rowX, rowY, StringFormat("%2d ", rank).CStr(), grey, grey, grey);
  text->DrawTextTinted(rowX + kNameX, rowY, name, grey, grey, grey);
  text->DrawTextTinted(rowX + kScoreX, rowY, StringFormat("%d", score).CStr(), grey, grey, 0);
}

bool HiScoresWindow::Draw() {
  bool drawn = DialogWindow::Draw();
  if (!SharedWindowSurface) return drawn;
  if (Surface* picture = LoadedPicture(panel))
    SharedWindowSurface->Blt(x + kPanelX, y + kPanelY, picture, nullptr, true);
  Font* text = font.Get();
  if (!text) return drawn;
  Surface* target = text->GetTarget();
  // The font draws on the target it holds, so it is pointed at the window for the rows and set
  // back after them; a return in between would leave it redirected.
  text->SetTarget(SharedWindowSurface);
  HiScoreTable* table = GetHiScoreTable();
  const uint32_t n = table->Count();
  const int32_t h = text->GetHeight();
  for (uint32_t i = 0; i < n; ++i) {
    // The highest index is the top row with rank 1: of 10 records, index 9 takes the first row and
    // index 0 stands nine rows lower with rank 10.
    int32_t rowY = y + kRowsY + int32_t(n - 1 - i) * (h + kRowGap);
    bool last = i == table->Last();
    if (!entering || !last) {
      DrawRow(text, x + kRowsX, rowY, n - i, last && !entering, table->GetName(i).CStr(), table->GetScore(i));
      continue;
    }
    DrawRow(text, x + kRowsX, rowY, n - i, true, editor.text.CStr(), table->GetScore(i));
    // A half-transparent white block over the character at the cursor.
    int32_t w = text->TextWidth(editor.text.CStr(), editor.cursor);
    // With the cursor behind the last character, as at 6 in NONAME, the block takes the width of
    // character 0.
    uint8_t under = uint8_t(editor.cursor < int32_t(editor.text.Length()) ? editor.text[uint32_t(editor.cursor)] : 0);
    Rect part{0, 0, text->CharWidth(under), h};
    if (Surface* block = cursorBlock.Get())
      SharedWindowSurface->BltBlend(x + kRowsX + w + kNameX, rowY, block, &part, kCursorAlpha, false);
  }
  text->SetTarget(target);
  return drawn;
}

void HiScoresWindow::OnKey(int key, bool down) {
  if (!entering) {
    DialogWindow::OnKey(key, down);
    return;
  }
  if (!down) return;
  // While a name is typed the key goes to the editor alone, so the one that ends the entry does
  // not also act on the dialog.
  editor.OnKey(key);
  entering = !editor.done;
  if (EndsEntry(key)) CommitName();
}

void HiScoresWindow::OnChar(uint8_t character) { editor.OnChar(static_cast<char>(character)); }

bool HiScoresWindow::OnClose() {
  // The game is left to "leave_to_main_menu", which auto-saves it before ending it, as after Enter.
  if (entering) CommitName();
  // Cleared so that closing again does not replace the record a second time.
  entering = false;
  SendWindowCommand("leave_to_main_menu");
  return true;
}
