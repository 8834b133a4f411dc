// Surface16Base: the one surface implementation, 16-bit pixels in ordinary memory, blank or loaded from a file.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/directdrawgraph/opaque_spans.h"
#include "base/directdrawgraph/ref_counting.h"
#include "base/directdrawgraph/surface.h"

// Result codes of the copy into another pixel block and of the JPEG glue: 0 for success, failures negative.
constexpr int32_t kResultOk = 0;
constexpr int32_t kResultFail = static_cast<int32_t>(0x80004005);
constexpr int32_t kResultInvalidArg = static_cast<int32_t>(0x80070057);

// A locked block of pixels of any depth that a surface can be copied into (the display's back buffer).
struct PixelTarget {
  void* pixels;  // null when the lock failed
  int32_t width;
  int32_t height;
  int32_t pitch;  // bytes per row
  uint32_t bitsPerPixel;
  uint32_t redMask;
  uint32_t greenMask;
  uint32_t blueMask;
};

// Size and the three cache texts.
class SurfaceBase : public RefCountImpl<Surface> {
 public:
  const char* GetTypeTag() override { return typeText.CStr(); }
  const char* GetFolder() override { return folder.CStr(); }
  const char* GetAlias() override { return alias.CStr(); }
  uint32_t GetWidth() override { return width; }
  uint32_t GetHeight() override { return height; }
  void* GetBits() override { return nullptr; }

  // Copies this surface (or the rectangle of it) into the target at (x, y), converting to its depth. With
  // skipBlack (the display's background on) black pixels are not written, so what is beneath shows through.
  virtual int32_t BltToDDSurface(const PixelTarget* target, int32_t x, int32_t y, const Rect* sourceRect,
                                 bool skipBlack) = 0;

 protected:
  SurfaceBase(uint32_t w, uint32_t h) : width(w), height(h) {}

  uint32_t width;
  uint32_t height;  // a flip surface counts both halves
  MiniString typeText;
  MiniString folder;  // the data sub-folder the picture came from
  MiniString alias;   // the folder mapped to the picture's name
};

class Surface16Base;

// Where a clipped blit reads and writes.
struct BlitArea {
  const uint16_t* source;  // first source pixel
  uint16_t* target;        // first destination pixel
  uint32_t sourceStride;   // pixels per row
  uint32_t targetStride;
  int32_t width;
  int32_t height;
  Surface16Base* picture;  // the source when it is one of ours, else null
};

class Surface16Base : public SurfaceBase {
 public:
  // Blank: zero-filled (black) pixels.
  Surface16Base(uint32_t width, uint32_t height);
  // From an image file; the object always exists, with pixels only when a file was read.
  Surface16Base(const char* name, bool flip);
  ~Surface16Base() override;
  Surface16Base(const Surface16Base&) = delete;
  Surface16Base& operator=(const Surface16Base&) = delete;

  bool Resize(uint32_t width, uint32_t height) override;
  bool Blt(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) override;
  bool BltGray(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) override;
  bool BltTinted(int32_t x, int32_t y, Surface* source, uint8_t red, uint8_t green, uint8_t blue,
                 const Rect* sourceRect, bool keyed) override;
  bool BltBlend(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, uint8_t alpha,
                bool invalidateTiles) override;
  bool BltAlphaMap(int32_t x, int32_t y, Surface* source, const Rect* sourceRect) override;
  bool BltWave(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) override;
  void Fill(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetColorKey(uint8_t red, uint8_t green, uint8_t blue) override;
  void GetColorKey(uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* alpha) override;
  uint32_t GetPitch() override { return pitch; }
  uint32_t GetBytesPerPixel() override { return 2; }
  bool IsEmpty() override { return width == 0 || height == 0 || !pixels; }
  Surface* GetFlipped() override;
  bool Mirror() override;
  bool SaveBmp(const char* path) override;
  uint16_t GetPixel(int32_t x, int32_t y) override;
  void Blur() override;
  // Whoever takes the pixel memory may write it: the opaque spans go, and come back at Unlock.
  void* Lock() override;
  void Unlock() override;
  void* GetBits() override;
  uint16_t GetColorKeyValue() override { return colorKey; }
  int32_t BltToDDSurface(const PixelTarget* target, int32_t x, int32_t y, const Rect* sourceRect,
                         bool skipBlack) override;

  // For the image loaders: zero-filled pixels for a picture of that size, twice the rows for a flip surface
  // (the height stays the file's until the load is done). False when they cannot be allocated.
  bool AllocateImage(uint32_t imageWidth, uint32_t imageHeight);
  uint16_t* Pixels() { return pixels; }
  // The opaque spans of a loaded picture's rows for its colour key, used by keyed copies from it; a picture
  // whose pixels change keeps none from then on.
  void BuildOpaqueSpans();
  bool HasOpaqueSpans() const { return opaqueSpans.IsBuilt(); }
  bool IsFlip() const { return flip; }
  const MiniString& FileName() const { return fileName; }
  const uint8_t* AlphaCanal() const { return alphaCanal; }

 private:
  void FreeImage();
  // Clips a blit from the source into this surface (both rectangles) and keeps the result.
  bool ClipBlit(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, BlitArea& area);
  bool BuildAlphaCanal();
  // The pixels are about to change, so their spans no longer hold.
  void DropOpaqueSpans() {
    if (opaqueSpans.IsBuilt()) opaqueSpans.Clear();
  }
  bool LoadFile(const char* name);

  Rect lastSourceClip{0, 0, 0, 0};
  Rect lastTargetClip{0, 0, 0, 0};
  uint32_t pitch;  // bytes per row, always 2 x width
  uint16_t* pixels = nullptr;
  uint16_t colorKey = 0;
  bool flip = false;
  uint8_t* alphaCanal = nullptr;  // per-pixel opacity, built on the first alpha-map blit from this surface
  OpaqueSpans opaqueSpans;
  bool spansAtUnlock = false;  // the spans were dropped by Lock and come back at Unlock
  MiniString fileName;
};

// A surface from an image file, with the mirrored copy below it when flip is set. The factory makes file
// surfaces only through here.
Surface16Base* LoadSurface16(const char* name, bool flip);

// The faded copy: a grey version of the source with a faint blue cast. False when there is nothing to copy.
bool MakeFadedCopy(Surface* target, Surface* source, const Rect* sourceRect);
