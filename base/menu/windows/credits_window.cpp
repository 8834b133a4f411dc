// The credits window.
#include "base/menu/windows/credits_window.h"

#include "base/common/folders.h"
#include "base/directdrawgraph/font.h"

// Sets up a dialog window with a caption, a back button, a panel and the text lines. Draw paints
// the base window, then the panel, then the text, so each covers the one before.
CreditsWindow::CreditsWindow(const char* background, int32_t x, int32_t y)
    : DialogWindow(background, x, y), font((GetMenuPath() + "small_font").CStr(), 16, 16, 0) {
  AddImage(100, 73, 14, "label\\credits");
  AddButton(101, 162, 293, "button\\back", "", true);
  panel.Set((GetMenuPath() + "info_window").CStr(), false);
  lines.PushBack("Toffeeden, 2026, by its team");
  lines.PushBack("Rainbows, monsters and sweets");
  lines.PushBack("Write to team@toffeeden.example");
}

bool CreditsWindow::OnClose() { return true; }

bool CreditsWindow::Draw() {
  bool drawn = DialogWindow::Draw();
  if (!DrawIntoSharedSurface(panel, x + 19, y + 63)) return drawn;
  Font* text = font.Get();
  if (!text) return drawn;
  Surface* target = text->GetTarget();
  // The font draws into the shared surface only for these lines, then gets its previous target
  // back.
  text->SetTarget(SharedWindowSurface);
  for (size_t i = 0; i < lines.Size(); ++i) text->DrawText(x + 49, y + 83 + 20 * int32_t(i), lines[i].CStr());
  text->SetTarget(target);
  return drawn;
}
