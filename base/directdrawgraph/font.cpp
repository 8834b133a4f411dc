// FontImpl: the glyph grid over the font picture, glyph widths measured once from the pixels, and text drawn
// glyph by glyph.
#include <cstring>
#include <new>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph_makers.h"
#include "base/directdrawgraph/picture_object.h"
#include "base/directdrawgraph/surface.h"

namespace {

// Glyph indices are bytes, so a larger grid has no use for its further cells.
constexpr int32_t kGlyphCount = 256;

enum class TextKind { kPlain, kTinted, kBlend };

struct TextStyle {
  TextKind kind;
  uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

class FontImpl : public PictureObject<Font> {
 public:
  FontImpl(const char* name, int32_t cols, int32_t rowCount, uint8_t first)
      : PictureObject(GetGraph()->GetSurface(name, false)),
        columns(cols > 0 ? cols : 0),
        rows(rowCount > 0 ? rowCount : 0),
        firstCharacter(first) {
    // A grid of no columns or rows has no glyphs, like a missing picture.
    if (image && columns > 0 && rows > 0) {
      glyphWidth = static_cast<int32_t>(image->GetWidth() / uint32_t(columns));
      glyphHeight = static_cast<int32_t>(image->GetHeight() / uint32_t(rows));
    }
    int64_t cells = int64_t(columns) * rows;
    glyphsInGrid = static_cast<int32_t>(cells < kGlyphCount ? cells : kGlyphCount);
    MeasureWidths();
  }
  void SetTarget(Surface* surface) override { target = surface; }
  Surface* GetTarget() override { return target; }
  bool DrawText(int32_t x, int32_t y, const char* text) override { return DrawString(x, y, text, {TextKind::kPlain}); }
  bool DrawTextTinted(int32_t x, int32_t y, const char* text, uint8_t red, uint8_t green, uint8_t blue) override {
    return DrawString(x, y, text, {TextKind::kTinted, red, green, blue});
  }
  bool DrawTextBlend(int32_t x, int32_t y, const char* text, uint8_t alpha) override {
    return DrawString(x, y, text, {TextKind::kBlend, 0, 0, 0, alpha});
  }

  int32_t TextWidth(const char* text, int32_t count) override {
    if (!text) return 0;
    size_t length = strlen(text);
    size_t n = count < 0 || size_t(count) >= length ? length : size_t(count);
    int32_t sum = 0;
    for (size_t i = 0; i < n; ++i) sum += CharWidth(static_cast<uint8_t>(text[i]));
    return sum;
  }
  int32_t GetHeight() override { return glyphHeight; }
  bool GetTextRect(const char* text, Rect* rect, int32_t x, int32_t y) override {
    if (!rect) return false;
    *rect = Rect{x, y, x + TextWidth(text, -1), y + glyphHeight};
    return true;
  }
  int32_t CharWidth(uint8_t character) override { return widths[Glyph(character)] + kSpacing; }
  int32_t GetLineHeight() override { return glyphHeight; }
  void SetColorKeyed(bool keyed) override { colorKeyed = keyed; }
  bool IsColorKeyed() override { return colorKeyed; }
  bool IsLoaded() override { return image && !image->IsEmpty(); }

 private:
  static constexpr int32_t kSpacing = 3;

  // Characters below the first one wrap round to the high indices.
  uint8_t Glyph(uint8_t character) const { return static_cast<uint8_t>(character - firstCharacter); }

  Rect GlyphRect(int32_t glyph) const {
    int32_t left = glyph % columns * glyphWidth, top = glyph / columns * glyphHeight;
    return Rect{left, top, left + glyphWidth, top + glyphHeight};
  }

  // A glyph's width is the last column (counted from 0) holding a non-black pixel; an empty glyph, or one drawn
  // in its first column only, counts as three spacings.
  void MeasureWidths() {
    if (!image) return;
    const uint8_t* pixels = static_cast<const uint8_t*>(image->Lock());
    uint32_t pitch = image->GetPitch();
    for (int32_t glyph = 0; glyph < glyphsInGrid; ++glyph) {
      Rect cell = GlyphRect(glyph);
      int32_t last = 0;
      for (int32_t y = cell.top; pixels && y < cell.bottom; ++y) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(pixels + size_t(y) * pitch) + cell.left;
        for (int32_t x = glyphWidth - 1; x > last; --x) {
          if (row[x] != 0) {
            last = x;
            break;
          }
        }
      }
      widths[glyph] = last == 0 ? 3 * kSpacing : last;
    }
    image->Unlock();
  }

  bool DrawString(int32_t x, int32_t y, const char* text, const TextStyle& style) {
    Display* display = GetGraph()->GetDisplay();
    if (!target || !image || !display) return false;
    bool onScreen = target == display->GetScreen();
    int64_t pen = x;
    for (const char* p = text; p && *p; ++p) {
      uint8_t glyph = Glyph(static_cast<uint8_t>(*p));
      int32_t at = static_cast<int32_t>(pen < INT32_MIN ? INT32_MIN : pen > INT32_MAX ? INT32_MAX : pen);
      // A character beyond the grid has no glyph in the picture: it only advances the pen.
      if (glyph < glyphsInGrid && (!onScreen || display->IsVisible(at, y, glyphWidth, glyphHeight))) {
        Rect from = GlyphRect(glyph);
        switch (style.kind) {
          case TextKind::kPlain:
            target->Blt(at, y, image, &from, colorKeyed);
            break;
          case TextKind::kTinted:
            target->BltTinted(at, y, image, style.red, style.green, style.blue, &from, colorKeyed);
            break;
          case TextKind::kBlend:
            target->BltBlend(at, y, image, &from, style.alpha, true);
            break;
        }
      }
      pen += widths[glyph] + kSpacing;
    }
    return true;
  }

  int32_t columns;
  int32_t rows;
  int32_t glyphWidth = 0;
  int32_t glyphHeight = 0;
  uint8_t firstCharacter;
  int32_t glyphsInGrid = 0;
  int32_t widths[kGlyphCount] = {};  // 0 beyond the grid: such characters advance by the spacing alone
  Surface* target = nullptr;
  bool colorKeyed = true;
};

}  // namespace

Font* MakeFont(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter) {
  return new (std::nothrow) FontImpl(name, columns, rows, firstCharacter);
}
