// The info panel under the view, the level plate over it, and the faded scene behind dialog windows.
#include "base/common/mini_string.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/text_table.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"

namespace {

// Calls of DrawInfoPanel; the panel is composed on one call in four when pages are not flipped.
int panel_counter = 0;

// The timer is cut into half seconds and the odd ones are red: 4.7 gives 9 and is red, 4.4 gives 8
// and is not. A negative timer is never red, so -1 serves as "not running".
bool RedPhase(float timer, bool fromZero) {
  return (fromZero ? timer >= 0 : timer > 0) && static_cast<int>(timer * 2) % 2 == 1;
}

}  // namespace

// Without a font the middle one is used; false means a surface or both fonts are missing, or the
// font's own draw failed.
bool GameImpl::DrawPanelText(int atX, int atY, const char* text, uint8_t red, uint8_t green, uint8_t blue, Font* font) {
  if (!panel_surface || !info_image) return false;
  if (!font) font = middle_font;
  if (!font) return false;
  Rect area;
  // The patch of info_image under the text goes back first, at the same coordinates, so old digits
  // don't show through. This needs info_image and the panel to share one layout.
  if (font->GetTextRect(text, &area, atX, atY)) panel_surface->Blt(atX, atY, info_image, &area, false);
  Surface* target = font->GetTarget();
  // The font may draw elsewhere too, so its former target is put back after the text.
  font->SetTarget(panel_surface);
  bool drawn = font->DrawTextTinted(atX, atY, text, red, green, blue);
  font->SetTarget(target);
  return drawn;
}

bool GameImpl::DrawInfoPanel(bool force) {
  if (wait_timer > 0 || state == GS_ALL_COMPLETE) return false;
  if (!panel_surface) return true;
  Display* display = GetDisplay();
  bool everyCall = display && display->IsFullScreen() && display->IsPageFlipping();
  // The counter is tested before force, so a forced call advances it as well. Calls 0, 4 and 8
  // compose the panel; the ones between return false and leave the screen alone.
  if (!everyCall && panel_counter++ % 4 != 0 && !force) return false;
  if (info_image) panel_surface->Blt(0, 0, info_image, nullptr, true);
  int life = hero_params ? hero_params->life : 0;
  int kills = hero_params ? hero_params->kills : 0;
  DrawPanelText(21 - GetPanelX(), 32, StringFormat("%08d          ", score).CStr(), 255, 255, 255, middle_font);
  // A negative life count is not drawn, which leaves the bare panel picture there.
  if (life >= 0) DrawPanelText(620 - GetPanelX(), 42, StringFormat("%d  ", life).CStr(), 255, 255, 0, middle_font);
  bool red = RedPhase(kill_blink_timer, false);
  DrawPanelText(192 - GetPanelX(), 32, StringFormat("%05d ", kills).CStr(), 255, red ? 0 : 255, red ? 0 : 255,
                middle_font);
  DrawBonusNote();
  if (display)
    display->DrawToBack(GetPanelX(), 480 - static_cast<int>(panel_surface->GetHeight()) - GetPanelY(), panel_surface,
                        nullptr);
  return true;
}

// The last dropped or taken bonus: its picture, then the call to take it while the note runs, else its lines.
void GameImpl::DrawBonusNote() {
  // Needs panel_surface, which DrawInfoPanel has checked before it calls.
  Sprite* picture = GetBonusNotePicture();
  Surface* image = GetBonusNoteImage();
  if (!picture || !image) return;
  int width = static_cast<int>(picture->GetFrameWidth());
  int height = static_cast<int>(picture->GetFrameHeight());
  // At least one column, since the frame index is divided by it below.
  int columns = picture->GetCols() > 0 ? static_cast<int>(picture->GetCols()) : 1;
  int index = GetBonusNoteValue();
  // Frames run row by row: value 7 in 5 columns of 32 by 32 frames is column 2, row 1, so the part
  // is 64, 32, 96, 64.
  Rect part{width * (index % columns), height * (index / columns), width * (index % columns) + width,
            height * (index / columns) + height};
  panel_surface->Blt(303 - GetPanelX(), 18, image, &part, true);
  if (note_timer >= 0) {
    // Looked up once and kept until the program ends.
    static MiniString* call = new MiniString(GetText("take the cool thing!"));
    bool red = RedPhase(note_timer, true);
    DrawPanelText(352 - GetPanelX(), 22, call->CStr(), 255, red ? 0 : 255, red ? 0 : 255, small_font);
    return;
  }
  const char* text = GetBonusNoteText().CStr();
  for (int line = 0; *text; ++line) {
    const char* end = text;
    while (*end && *end != '\n') ++end;
    // An empty line draws nothing but still takes its 20 pixels: in "a\n\nb" the b lands at 12 +
    // 40 = 52.
    if (end > text)
      DrawPanelText(352 - GetPanelX(), 12 + 20 * line, MiniString(text, static_cast<uint32_t>(end - text)).CStr(), 255,
                    255, 255, small_font);
    // Steps over the newline, or stays on the terminator so that the loop ends.
    text = *end ? end + 1 : end;
  }
}

bool GameImpl::DrawLevelPlate() {
  if (!plate_image) return false;
  Surface* screen = GetScreen();
  if (!screen) return true;
  Rect view;
  GetDisplay()->GetViewRect(&view);
  int plateWidth = static_cast<int>(plate_image->GetWidth());
  int plateHeight = static_cast<int>(plate_image->GetHeight());
  int atX = view.left + (view.right - view.left - plateWidth) / 2;
  int atY = view.top + 8;
  screen->BltBlend(atX, atY, plate_image, nullptr, 220, true);
  if (middle_font) {
    static MiniString* levelText = new MiniString(GetText("level"));
    // The table's text is itself the format and receives one int, the zero-based index plus one:
    // index 0 shows as 1.
    MiniString text = StringFormat(levelText->CStr(), level_index + 1);
    if (text.Length() > 127) text.Resize(127);
    Surface* target = middle_font->GetTarget();
    middle_font->SetTarget(screen);
    middle_font->DrawText(atX + (plateWidth - middle_font->TextWidth(text.CStr(), -1)) / 2,
                          atY + (plateHeight - middle_font->GetHeight()) / 2, text.CStr());
    middle_font->SetTarget(target);
  }
  return true;
}

bool GameImpl::DrawToSurface(Surface* surface) {
  if (!graph) return false;
  // Invalidated before Draw so that the grabbed view doesn't depend on tiles drawn earlier.
  if (Tiles* tiles = graph->GetMainTiles()) tiles->InvalidateAll();
  Draw();
  Display* display = GetDisplay();
  if (!display || !surface) return false;
  display->GrabViewFaded(surface, GetPanelX(), GetPanelY());
  if (!panel_surface) return true;
  // The panel is faded into a temporary surface, so panel_surface keeps its full colours for the
  // next DrawInfoPanel. Failing here still returns true, as the view is already grabbed.
  Surface* faded = GameResources::Get()->CreateSurface(panel_surface->GetWidth(), panel_surface->GetHeight());
  if (!faded) return true;
  display->MakeFaded(faded, panel_surface, nullptr);
  surface->Blt(GetPanelX(), 480 - static_cast<int>(panel_surface->GetHeight()) - GetPanelY(), faded, nullptr, false);
  faded->Release();
  return true;
}

void GameImpl::ShowDroppedBonus(GameObject* object) {
  // The timer starts even for a null object or one that is no bonus; the note's content then stays
  // as it was.
  note_timer = 5;
  if (object && object->go_type == GO_BONUS) SetBonusNoteFromBonus(object);
}

void GameImpl::HideDroppedBonus() {
  // With no call running, the note is left alone, so the lines of a taken bonus stay on the panel.
  if (note_timer < 0) return;
  note_timer = -1;
  ClearBonusNote();
}
