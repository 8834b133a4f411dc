// PopupHint: a short text such as "+100" drifting up and right and fading out over 3 s.
#pragma once
#include "base/common/mini_string.h"
#include "base/qv/game/game_object.h"

class Font;
class PropertyBlock;
struct ObjectType;

class PopupHint : public GameObject {
 public:
  // "text" and "font_name" from the block; no font name means the menu folder's small font.
  explicit PopupHint(const PropertyBlock& block);
  // The text at (x, y), its top-left corner; an empty font name means the small font.
  PopupHint(float atX, float atY, const MiniString& newText, const char* fontName);
  ~PopupHint() override;

  bool Update() override;
  bool Draw() override;
  bool Hit() override { return true; }

  float life = 3;
  Font* font = nullptr;
  MiniString text;

 private:
  void LoadFont(const MiniString& fontName);
};

// The registry's constructor.
GameObject* NewPopupHint(const PropertyBlock& block, const ObjectType& type);
