// Font: a bitmap font cut from a picture as a grid of glyphs, each glyph's width measured from its pixels.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/rect.h"
#include "base/directdrawgraph/ref_counting.h"

class Surface;

// Text is drawn glyph by glyph with a proportional advance, with no line breaking, and only into a target set
// with SetTarget; into the display's screen surface, glyphs outside the view are skipped.
class Font : public GraphObject {
 public:
  // No reference is taken.
  virtual void SetTarget(Surface* target) = 0;
  virtual Surface* GetTarget() = 0;
  virtual bool DrawText(int32_t x, int32_t y, const char* text) = 0;
  virtual bool DrawTextTinted(int32_t x, int32_t y, const char* text, uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Always keyed; flags the main tiles under the glyphs.
  virtual bool DrawTextBlend(int32_t x, int32_t y, const char* text, uint8_t alpha) = 0;
  // The advances of the first count characters; a negative count, or one at or past the end, means all.
  virtual int32_t TextWidth(const char* text, int32_t count) = 0;
  virtual int32_t GetHeight() = 0;
  virtual bool GetTextRect(const char* text, Rect* rect, int32_t x, int32_t y) = 0;
  // The character's advance: its measured width plus the spacing.
  virtual int32_t CharWidth(uint8_t character) = 0;
  virtual int32_t GetLineHeight() = 0;
  virtual void SetColorKeyed(bool keyed) = 0;
  virtual bool IsColorKeyed() = 0;
  virtual bool IsLoaded() = 0;
};
