// The popup's drift, fade and drawing in its font.
#include "base/qv/game/effects/popup_hint.h"

#include "base/common/folders.h"
#include "base/common/property_block.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// Gives a text a short life: the constructors load its font, Update moves it and counts life down,
// and Draw turns the life left into alpha. This constant only scales the alpha; the countdown
// starts from the default of life in the class, so the two must stay equal for the fade to begin
// at full strength.
constexpr float kLife = 3;

}  // namespace

PopupHint::PopupHint(const PropertyBlock& block) : GameObject(block), text(block.GetValue("text")) {
  LoadFont(block.GetValue("font_name"));
}

PopupHint::PopupHint(float atX, float atY, const MiniString& newText, const char* fontName)
    : GameObject(EmptyPropertyBlock()), text(newText) {
  x = prev_x = atX;
  y = prev_y = atY;
  LoadFont(MiniString(fontName ? fontName : ""));
  vital_status = VITAL_ACTIVE;
}

PopupHint::~PopupHint() {
  if (font) font->Release();
}

void PopupHint::LoadFont(const MiniString& fontName) {
  MiniString name = fontName.Empty() ? GetMenuPath() + "small_font" : fontName;
  font = GameResources::Get()->LoadFont(name.CStr(), 16, 16, 0);
}

bool PopupHint::Update() {
  // Tested before the countdown, so removal is queued one update after life drops below 0; Draw
  // shows alpha 0 in between.
  if (life < 0) QueueRemoval(this);
  // Over 3 seconds this adds up to 40 pixels right and 80 up.
  x += FrameTime * 40 / 3;
  y -= FrameTime * 80 / 3;
  life -= FrameTime;
  return true;
}

bool PopupHint::Draw() {
  if (!font) return false;
  // A life of 1.5 gives 127. Spent life must give 0 here, as a negative value would wrap to a high
  // alpha in the cast below.
  int alpha = life > 0 ? TruncToInt(life * 255 / kLife) : 0;
  Surface* screen = GetGameImpl()->GetScreen();
  // The font's own target is put back after drawing, so anyone else using the same font object
  // does not end up drawing to the screen.
  Surface* target = font->GetTarget();
  font->SetTarget(screen);
  font->DrawTextBlend(TruncToInt(x), TruncToInt(y), text.CStr(), static_cast<uint8_t>(alpha > 255 ? 255 : alpha));
  font->SetTarget(target);
  return true;
}

GameObject* NewPopupHint(const PropertyBlock& block, const ObjectType&) { return NewGameObject<PopupHint>(block); }
