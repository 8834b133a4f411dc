// SpriteImpl: frame addressing over the picture (mirrored copy included), and the five ways of drawing a frame.
#include <new>

#include "base/common/mini_string.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph_makers.h"
#include "base/directdrawgraph/picture_object.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/directdrawgraph/tiles.h"

namespace {

enum class DrawKind { kPlain, kGray, kTinted, kBlend, kAlphaMap };

// Colour and alpha stay 0 for the kinds that don't use them: DrawFrame reads the colour only for
// kTinted and alpha only for kBlend.
struct DrawStyle {
  DrawKind kind;
  uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

class SpriteImpl : public PictureObject<Sprite> {
 public:
  // The reference from GetSurface passes to PictureObject, which releases it in its destructor.
  // With a null picture the sizes are 0 and every draw returns false.
  SpriteImpl(const char* pictureName, bool flipped)
      : PictureObject(GetGraph()->GetSurface(pictureName, flipped)), name(pictureName) {}

  bool Draw(int32_t x, int32_t y, uint32_t frame) override { return DrawFrame(x, y, frame, {DrawKind::kPlain}); }
  bool DrawGray(int32_t x, int32_t y, uint32_t frame) override { return DrawFrame(x, y, frame, {DrawKind::kGray}); }
  bool DrawTinted(int32_t x, int32_t y, uint8_t red, uint8_t green, uint8_t blue, uint32_t frame) override {
    return DrawFrame(x, y, frame, {DrawKind::kTinted, red, green, blue});
  }
  bool DrawBlend(int32_t x, int32_t y, uint32_t frame, uint8_t alpha) override {
    return DrawFrame(x, y, frame, {DrawKind::kBlend, 0, 0, 0, alpha});
  }
  bool DrawAlphaMap(int32_t x, int32_t y, uint32_t frame) override {
    return DrawFrame(x, y, frame, {DrawKind::kAlphaMap});
  }

  // Any values are accepted, zero included: with no columns or no rows IsFrame lets no frame
  // through, so nothing divides by zero.
  void SetGrid(uint32_t cols, uint32_t rowCount) override {
    columns = cols;
    rows = rowCount;
  }
  uint32_t GetCols() override { return columns; }
  uint32_t GetRows() override { return rows; }
  uint32_t GetFrameCount() override { return columns * rows; }
  uint32_t GetImageWidth() override { return image ? image->GetWidth() : 0; }
  uint32_t GetImageHeight() override { return image ? image->GetHeight() : 0; }
  // A grid of no columns or rows has frames of no size, like a missing picture.
  uint32_t GetFrameWidth() override { return image && columns ? image->GetWidth() / columns : 0; }
  // Whole pixels only: a picture 130 high in 4 rows has frames 32 high, and its last 2 pixel rows
  // belong to no frame.
  uint32_t GetFrameHeight() override { return image && rows ? image->GetHeight() / rows : 0; }

  // Frames are numbered left to right, then top to bottom. With 4 columns and 32 x 32 frames,
  // frame 6 is column 2 of row 1, which gives left 64, top 32, right 96, bottom 64. The IsFrame
  // test must come before the division, as it is what rules out zero columns. On false the
  // rectangle is left untouched.
  bool GetFrameRect(Rect* rect, uint32_t frame) override {
    if (!image || !rect || !IsFrame(frame)) return false;
    int32_t w = static_cast<int32_t>(GetFrameWidth()), h = static_cast<int32_t>(GetFrameHeight());
    int32_t left = static_cast<int32_t>(frame % columns) * w, top = static_cast<int32_t>(frame / columns) * h;
    *rect = Rect{left, top, left + w, top + h};
    return true;
  }

  Surface* GetImage() override { return image; }
  // Only the pointer is kept, with no reference taken: the surface must stay alive while it is the
  // target. Null goes back to the display's screen.
  void SetTarget(Surface* surface) override { target = surface; }
  Surface* GetTarget() override { return target; }

 private:
  // Counted wide: a huge grid must not wrap round to let a frame through.
  bool IsFrame(uint32_t frame) const { return uint64_t(frame) < uint64_t(columns) * rows; }

  // The common path of the five draw calls. False means no picture, no such frame, no display, or
  // a frame outside the view; true means the frame passed these tests, and says nothing of what
  // the blit did.
  bool DrawFrame(int32_t x, int32_t y, uint32_t frame, const DrawStyle& style) {
    if (!image || !IsFrame(frame)) return false;
    Display* display = GetGraph()->GetDisplay();
    if (!display) return false;
    Surface* destination = target ? target : display->GetScreen();
    Rect from;
    // The result needs no check, since the picture and the frame number were tested above.
    GetFrameRect(&from, frame);
    int32_t w = from.right - from.left, h = from.bottom - from.top;
    // The display's view decides, whatever the target.
    if (!display->IsVisible(x, y, w, h)) return false;
    // Without a destination the blit is skipped, but the tiles are still invalidated and the call
    // returns true.
    if (destination) {
      switch (style.kind) {
        case DrawKind::kPlain:
          destination->Blt(x, y, image, &from, true);
          break;
        case DrawKind::kGray:
          destination->BltGray(x, y, image, &from, true);
          break;
        case DrawKind::kTinted:
          destination->BltTinted(x, y, image, style.red, style.green, style.blue, &from, true);
          break;
        case DrawKind::kBlend:
          destination->BltBlend(x, y, image, &from, style.alpha, true);
          break;
        case DrawKind::kAlphaMap:
          destination->BltAlphaMap(x, y, image, &from);
          break;
      }
    }
    // The rectangle is the whole frame at x, y, not clipped to the view, with right and bottom
    // exclusive.
    if (Tiles* tiles = GetGraph()->GetMainTiles()) tiles->InvalidateRect(x, y, x + w, y + h);
    return true;
  }

  uint32_t columns = 4;
  uint32_t rows = 4;
  Surface* target = nullptr;  // none: the display's screen surface
  MiniString name;            // as asked; the image knows whether it carries the mirrored copy
};

}  // namespace

// Null comes only from a failed allocation, in which case the constructor doesn't run and no
// picture is requested. A sprite without a picture is still returned as an object.
Sprite* MakeSprite(const char* name, bool flip) { return new (std::nothrow) SpriteImpl(name, flip); }
