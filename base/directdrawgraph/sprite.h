// Sprite: a picture cut into a grid of equal frames, drawn one frame at a time.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/rect.h"
#include "base/directdrawgraph/ref_counting.h"

class Surface;

// Frames are numbered row by row from the top left. Every draw is skipped (false) when the frame lies outside
// the display's view, whatever the target, and flags the main tile layer's cells under the frame.
class Sprite : public GraphObject {
 public:
  virtual bool Draw(int32_t x, int32_t y, uint32_t frame) = 0;
  virtual bool DrawGray(int32_t x, int32_t y, uint32_t frame) = 0;
  virtual bool DrawTinted(int32_t x, int32_t y, uint8_t red, uint8_t green, uint8_t blue, uint32_t frame) = 0;
  virtual bool DrawBlend(int32_t x, int32_t y, uint32_t frame, uint8_t alpha) = 0;
  virtual bool DrawAlphaMap(int32_t x, int32_t y, uint32_t frame) = 0;
  virtual void SetGrid(uint32_t columns, uint32_t rows) = 0;
  virtual uint32_t GetCols() = 0;
  virtual uint32_t GetRows() = 0;
  virtual uint32_t GetFrameCount() = 0;
  virtual uint32_t GetImageWidth() = 0;
  virtual uint32_t GetImageHeight() = 0;
  virtual uint32_t GetFrameWidth() = 0;
  virtual uint32_t GetFrameHeight() = 0;
  virtual bool GetFrameRect(Rect* rect, uint32_t frame) = 0;
  // No reference added.
  virtual Surface* GetImage() = 0;
  // None draws into the display's screen surface; no reference is taken.
  virtual void SetTarget(Surface* target) = 0;
  virtual Surface* GetTarget() = 0;
};
