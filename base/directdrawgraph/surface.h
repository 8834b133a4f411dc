// Surface: a 16-bit picture in memory with every way of drawing another surface into it.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/rect.h"
#include "base/directdrawgraph/ref_counting.h"

// Every blit draws into this surface from the source; an absent source rectangle means the whole source, and a
// blit returns true when anything could be clipped into place (a rectangle that only touches the edge counts).
class Surface : public GraphObject {
 public:
  // Shrinking keeps the memory and reads it with the new row length; growing clears to black. A size whose pixels
  // cannot be allocated gives false and leaves the surface as it was.
  virtual bool Resize(uint32_t width, uint32_t height) = 0;
  virtual bool Blt(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) = 0;
  virtual bool BltGray(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) = 0;
  // Each channel is scaled by tint / 256.
  virtual bool BltTinted(int32_t x, int32_t y, Surface* source, uint8_t red, uint8_t green, uint8_t blue,
                         const Rect* sourceRect, bool keyed) = 0;
  // Constant opacity; the source's key pixels are always skipped. Can flag the main tiles under the result.
  virtual bool BltBlend(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, uint8_t alpha,
                        bool invalidateTiles) = 0;
  // Per-pixel opacity taken from the source's outline map.
  virtual bool BltAlphaMap(int32_t x, int32_t y, Surface* source, const Rect* sourceRect) = 0;
  // Each row shifted sideways by a sine of the time and the row.
  virtual bool BltWave(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) = 0;
  virtual void Fill(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual void SetColorKey(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual void GetColorKey(uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* alpha) = 0;
  virtual uint32_t GetWidth() = 0;
  virtual uint32_t GetHeight() = 0;
  virtual uint32_t GetPitch() = 0;
  virtual uint32_t GetBytesPerPixel() = 0;
  virtual bool IsEmpty() = 0;
  // A surface with the mirrored copy below the picture (a new reference; a flip surface returns itself).
  virtual Surface* GetFlipped() = 0;
  // Fills the lower half with the upper half mirrored left to right.
  virtual bool Mirror() = 0;
  virtual bool SaveBmp(const char* path) = 0;
  virtual uint16_t GetPixel(int32_t x, int32_t y) = 0;
  virtual void Blur() = 0;
  virtual void* Lock() = 0;
  virtual void Unlock() = 0;
  virtual void* GetBits() = 0;
  virtual uint16_t GetColorKeyValue() = 0;
};
