// Clipping and the per-pixel loops of every blit. The loops are written as selects over whole rows, with no
// branch per pixel, so that the compiler turns them into vector code; keyed copies from a loaded picture move
// its opaque spans instead, where its rows have long ones.
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "base/common/fatal.h"
#include "base/directdrawgraph/graph_creator.h"
#include "base/directdrawgraph/pixel_rows.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"
#include "base/platform/clock.h"

namespace {

int32_t SaturatingAdd(int32_t a, int64_t b) {
  int64_t sum = int64_t(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

void GrayRow(uint16_t* target, const uint16_t* source, int32_t n, const uint16_t* gray, bool keyed, uint16_t key) {
  if (!keyed) {
    for (int32_t i = 0; i < n; ++i) target[i] = gray[source[i]];
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    uint16_t s = source[i];
    target[i] = s == key ? target[i] : gray[s];
  }
}

// All channel arithmetic stays within 16 bits (at most 255 x 63), so the vector code works on eight pixels at once.
template <class Channel>
inline uint16_t TintChannel(uint16_t pixel, const Channel& c, uint16_t tint) {
  return static_cast<uint16_t>(
      static_cast<uint16_t>(static_cast<uint16_t>(static_cast<uint16_t>((pixel & c.mask) >> c.shift) * tint) >> 8)
      << c.shift);
}

template <class Format>
void TintRow(uint16_t* target, const uint16_t* source, int32_t n, const Format& f, uint16_t tr, uint16_t tg,
             uint16_t tb, bool keyed, uint16_t key) {
  // Without keying every pixel is written; with it, key pixels keep the target.
  for (int32_t i = 0; i < n; ++i) {
    uint16_t s = source[i];
    uint16_t tinted = TintChannel(s, f.red, tr) | TintChannel(s, f.green, tg) | TintChannel(s, f.blue, tb);
    target[i] = keyed && s == key ? target[i] : tinted;
  }
}

__attribute__((always_inline)) inline void HalfBlendRow(uint16_t* target, const uint16_t* source, int32_t n,
                                                        uint16_t halfMask, uint16_t key) {
  for (int32_t i = 0; i < n; ++i) {
    uint16_t s = source[i], d = target[i];
    uint16_t half = static_cast<uint16_t>(((s & halfMask) >> 1) + ((d & halfMask) >> 1));
    target[i] = s == key ? d : half;
  }
}

// d + a * (s - d) / 256, the division rounding toward zero.
template <class Channel>
__attribute__((always_inline)) inline uint16_t BlendChannel(uint16_t s, uint16_t d, const Channel& c, int16_t alpha) {
  int16_t sv = static_cast<int16_t>((s & c.mask) >> c.shift);
  int16_t dv = static_cast<int16_t>((d & c.mask) >> c.shift);
  int16_t step = static_cast<int16_t>(static_cast<int16_t>(alpha * static_cast<int16_t>(sv - dv)) / 256);
  return static_cast<uint16_t>(static_cast<uint16_t>(dv + step) << c.shift);
}

template <class Format>
__attribute__((always_inline)) inline uint16_t BlendPixel(uint16_t s, uint16_t d, const Format& f, int16_t alpha) {
  return BlendChannel(s, d, f.red, alpha) | BlendChannel(s, d, f.green, alpha) | BlendChannel(s, d, f.blue, alpha);
}

template <class Format>
__attribute__((always_inline)) inline void BlendRow(uint16_t* target, const uint16_t* source, int32_t n,
                                                    const Format& f, int16_t alpha, uint16_t key) {
  for (int32_t i = 0; i < n; ++i) {
    uint16_t s = source[i], d = target[i];
    uint16_t blended = BlendPixel(s, d, f, alpha);
    target[i] = s == key ? d : blended;
  }
}

template <class Format>
__attribute__((always_inline)) inline void BlendRows(const BlitArea& a, const Format& f, uint8_t alpha, uint16_t key) {
  for (int32_t r = 0; r < a.height; ++r) {
    uint16_t* d = a.target + size_t(r) * a.targetStride;
    const uint16_t* s = a.source + size_t(r) * a.sourceStride;
    // 127, not 128, is the cheap halving: callers rely on its exact values.
    if (alpha == 127)
      HalfBlendRow(d, s, a.width, f.halfMask, key);
    else
      BlendRow(d, s, a.width, f, alpha, key);
  }
}

// Water and rainbows blend every frame: the usual format gets the wider build.
WIDER_VECTOR_BUILD void BlendRows565(const BlitArea& a, uint8_t alpha, uint16_t key) {
  BlendRows(a, Format565{}, alpha, key);
}

// An opacity of 0 leaves the target as it is through the formula itself, so no pixel needs a test.
template <class Format>
void AlphaMapRow(uint16_t* target, const uint16_t* source, const uint8_t* opacity, int32_t n, const Format& f) {
  for (int32_t i = 0; i < n; ++i) target[i] = BlendPixel(source[i], target[i], f, opacity[i]);
}

typedef uint16_t Block32 __attribute__((vector_size(32)));  // 16 pixels
typedef uint16_t Block16 __attribute__((vector_size(16)));  // 8 pixels

// Blocks go by reference: a wide vector passed by value would change the calling convention between builds.
template <class Block>
__attribute__((always_inline)) inline void MoveBlockAt(uint16_t* target, const uint16_t* source, int32_t at) {
  Block block;
  memcpy(&block, source + at, sizeof block);
  memcpy(target + at, &block, sizeof block);
}

// Moves n pixels in whole blocks, the last one ending at the span's end; it may cover pixels that the block
// before it wrote already, with the same values, which costs less than a tail pixel by pixel.
template <class Block>
__attribute__((always_inline)) inline void MoveBlocks(uint16_t* target, const uint16_t* source, int32_t n) {
  constexpr int32_t kPerBlock = int32_t(sizeof(Block) / sizeof(uint16_t));
  for (int32_t i = 0; i + kPerBlock < n; i += kPerBlock) MoveBlockAt<Block>(target, source, i);
  MoveBlockAt<Block>(target, source, n - kPerBlock);
}

// One opaque span of a row, source and target being different pictures.
__attribute__((always_inline)) inline void CopySpan(uint16_t* target, const uint16_t* source, int32_t n) {
  if (n >= 16)
    MoveBlocks<Block32>(target, source, n);
  else if (n >= 8)
    MoveBlocks<Block16>(target, source, n);
  else if (n >= 4)
    MoveBlocks<uint64_t>(target, source, n);
  else if (n >= 2)
    MoveBlocks<uint32_t>(target, source, n);
  else
    target[0] = source[0];
}

// The block of the target at `at` with the source's pixels put in where they are not the key.
template <class Block>
__attribute__((always_inline)) inline void SelectBlock(Block& result, uint16_t* target, const uint16_t* source,
                                                       int32_t at, uint16_t key) {
  Block s, d;
  memcpy(&s, source + at, sizeof s);
  memcpy(&d, target + at, sizeof d);
  Block isKey = reinterpret_cast<Block>(s == key);
  result = (d & isKey) | (s & ~isKey);
}

template <class Block>
__attribute__((always_inline)) inline void SelectBlockAt(uint16_t* target, const uint16_t* source, int32_t at,
                                                         uint16_t key) {
  Block result;
  SelectBlock(result, target, source, at, key);
  memcpy(target + at, &result, sizeof result);
}

// The keyed select over n pixels of two different pictures, in whole blocks. The last block ends at n and
// may select pixels again that the block before it did: the source is unchanged, so they come out the same.
// It is worked out before the others are stored, so that no load waits on a store it overlaps.
template <class Block>
__attribute__((always_inline)) inline void SelectBlocks(uint16_t* target, const uint16_t* source, int32_t n,
                                                        uint16_t key) {
  constexpr int32_t kPerBlock = int32_t(sizeof(Block) / sizeof(uint16_t));
  int32_t lastAt = n - kPerBlock;
  Block last;
  SelectBlock(last, target, source, lastAt, key);
  for (int32_t i = 0; i < lastAt; i += kPerBlock) SelectBlockAt<Block>(target, source, i, key);
  memcpy(target + lastAt, &last, sizeof last);
}

__attribute__((always_inline)) inline void SelectSpan(uint16_t* target, const uint16_t* source, int32_t n,
                                                      uint16_t key) {
  if (n >= 16)
    SelectBlocks<Block32>(target, source, n, key);
  else if (n >= 8)
    SelectBlocks<Block16>(target, source, n, key);
  else
    CopyRowKeyed(target, source, n, key);
}

// Selects the rows that have anything opaque in the columns, whole.
__attribute__((always_inline)) inline void NarrowRows(const BlitArea& a, uint16_t key, const OpaqueSpans& spans,
                                                      uint32_t column, uint32_t row) {
  const uint16_t* s = a.source;
  uint16_t* d = a.target;
  const uint32_t sourceStride = a.sourceStride, targetStride = a.targetStride;
  const int32_t width = a.width, height = a.height;
  const uint32_t right = column + uint32_t(width);
  // Held apart too: the extents of the clipped rows lie one after another.
  const OpaqueSpan* extent = &spans.RowExtent(row);
  for (int32_t r = 0; r < height; ++r, s += sourceStride, d += targetStride, ++extent) {
    if (extent->begin >= right || extent->end <= column) continue;
    SelectSpan(d, s, width, key);
  }
}

// Up to this clipped width (sprite frames, tiles, glyphs) a keyed copy selects whole rows: a fixed count of
// blocks per row keeps every branch predictable, which gains more than skipping key pixels inside the row.
constexpr int32_t kNarrowBlit = 64;

// The keyed copy from another picture. With spans, a narrow copy skips the rows that have nothing opaque in
// its columns and selects the others whole; a wide one copies the parts of each row's spans inside its
// columns and leaves the rest unread, except in rows of short spans, which take the select. The source
// rectangle starts at column and row of the picture the spans describe.
WIDER_VECTOR_BUILD void CopyKeyedRows(const BlitArea& a, uint16_t key, const OpaqueSpans* spans, uint32_t column,
                                      uint32_t row) {
  // Held apart from the area, which the stores below could otherwise be taken to change.
  const uint16_t* s = a.source;
  uint16_t* d = a.target;
  const uint32_t sourceStride = a.sourceStride, targetStride = a.targetStride;
  const int32_t width = a.width, height = a.height;
  const uint32_t right = column + uint32_t(width);
  if (!spans) {
    for (int32_t r = 0; r < height; ++r, s += sourceStride, d += targetStride) SelectSpan(d, s, width, key);
    return;
  }
  if (width <= kNarrowBlit) {
    NarrowRows(a, key, *spans, column, row);
    return;
  }
  for (int32_t r = 0; r < height; ++r, s += sourceStride, d += targetStride) {
    uint32_t y = row + uint32_t(r);
    if (spans->IsSelectRow(y)) {
      SelectSpan(d, s, width, key);
      continue;
    }
    const OpaqueSpan* span = spans->RowBegin(y);
    const OpaqueSpan* end = spans->RowEnd(y);
    while (span != end && span->end <= column) ++span;
    for (; span != end && span->begin < right; ++span) {
      uint32_t from = span->begin > column ? span->begin : column;
      uint32_t to = span->end < right ? span->end : right;
      CopySpan(d + (from - column), s + (from - column), int32_t(to - from));
    }
  }
}

template <int kBlocks>
__attribute__((always_inline)) inline void MoveWhole(uint16_t* target, const uint16_t* source) {
  for (int32_t i = 0; i < kBlocks * 16; i += 16) MoveBlockAt<Block32>(target, source, i);
}

// Above this width a row goes to the library's copy.
constexpr int32_t kLongRow = 256;

// The unkeyed copy between two different pictures. Short rows (tiles, glyphs, sprite frames) move in blocks in
// place, the usual widths in loops of a known length: a library call per row costs more than the copy itself.
WIDER_VECTOR_BUILD void CopyPlainRows(const BlitArea& a) {
  const uint16_t* s = a.source;
  uint16_t* d = a.target;
  const uint32_t sourceStride = a.sourceStride, targetStride = a.targetStride;
  const int32_t width = a.width, height = a.height;
  if (width <= 0) return;
  for (int32_t r = 0; r < height; ++r, s += sourceStride, d += targetStride) {
    if (width == 32)
      MoveWhole<2>(d, s);
    else if (width == 64)
      MoveWhole<4>(d, s);
    else if (width > kLongRow)
      memcpy(d, s, size_t(width) * sizeof(uint16_t));
    else
      CopySpan(d, s, width);
  }
}

// Rows of whole surfaces lie back to back, so two different surfaces of one width copy as a single block.
void CopyRows(const BlitArea& a, bool keyed, uint16_t key, bool sameSurface) {
  if (!keyed && !sameSurface && a.width > 0 && uint32_t(a.width) == a.sourceStride &&
      a.sourceStride == a.targetStride) {
    memcpy(a.target, a.source, size_t(a.width) * a.height * sizeof(uint16_t));
    return;
  }
  const uint16_t* s = a.source;
  uint16_t* d = a.target;
  for (int32_t r = 0; r < a.height; ++r, s += a.sourceStride, d += a.targetStride) {
    if (keyed)
      CopyRowKeyed(d, s, a.width, key);
    else if (sameSurface)
      memmove(d, s, size_t(a.width) * sizeof(uint16_t));
    else
      return CopyPlainRows(a);
  }
}

}  // namespace

void CopyAreaKeyed(const BlitArea& area, uint16_t key) { CopyKeyedRows(area, key, nullptr, 0, 0); }

namespace {

// Opacity by the number n of non-black pixels in a 3 x 3 block: 576 / n kept to a byte, 255 from 7 on.
constexpr uint8_t kOutlineOpacity[10] = {0, 64, 32, 192, 144, 115, 96, 255, 255, 255};

}  // namespace

bool Surface16Base::ClipBlit(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, BlitArea& area) {
  if (!pixels || !source) return false;
  // Our own pictures are read past GetBits, which hands the memory out for writing and so drops the spans.
  Surface16Base* picture = typeid(*source) == typeid(Surface16Base) ? static_cast<Surface16Base*>(source) : nullptr;
  const uint16_t* bits = picture ? picture->pixels : static_cast<const uint16_t*>(source->GetBits());
  if (!bits) return false;
  int32_t sourceWidth = static_cast<int32_t>(source->GetWidth());
  int32_t sourceHeight = static_cast<int32_t>(source->GetHeight());

  Rect bounds{0, 0, sourceWidth, sourceHeight};
  Rect wanted = sourceRect ? *sourceRect : bounds;
  if (wanted.right < wanted.left || wanted.bottom < wanted.top) return false;
  // The source rectangle is cut to the source too, moving the destination with its left and top edges, so a
  // rectangle reaching past the picture draws the part that exists.
  Rect from;
  if (!IntersectRects(&from, wanted, bounds)) return false;
  x = SaturatingAdd(x, int64_t(from.left) - wanted.left);
  y = SaturatingAdd(y, int64_t(from.top) - wanted.top);

  Rect to{x, y, SaturatingAdd(x, from.right - from.left), SaturatingAdd(y, from.bottom - from.top)};
  Rect clipped;
  if (!IntersectRects(&clipped, to, Rect{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)}))
    return false;
  from.left += clipped.left - x;
  from.top += clipped.top - y;
  from.right = from.left + (clipped.right - clipped.left);
  from.bottom = from.top + (clipped.bottom - clipped.top);
  lastSourceClip = from;
  lastTargetClip = clipped;
  DropOpaqueSpans();

  area.source = bits + size_t(from.top) * uint32_t(sourceWidth) + from.left;
  area.target = pixels + size_t(clipped.top) * width + clipped.left;
  area.sourceStride = uint32_t(sourceWidth);
  area.targetStride = width;
  area.width = clipped.right - clipped.left;
  area.height = clipped.bottom - clipped.top;
  area.picture = picture;
  return true;
}

bool Surface16Base::Blt(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) {
  BlitArea a;
  if (!ClipBlit(x, y, source, sourceRect, a)) return false;
  uint16_t key = source->GetColorKeyValue();
  bool sameSurface = source == static_cast<Surface*>(this);
  if (!keyed || sameSurface) {
    CopyRows(a, keyed, key, sameSurface);
    return true;
  }
  const OpaqueSpans* spans = a.picture ? &a.picture->opaqueSpans : nullptr;
  if (spans && (!spans->IsBuilt() || spans->Key() != key)) spans = nullptr;
  CopyKeyedRows(a, key, spans, uint32_t(lastSourceClip.left), uint32_t(lastSourceClip.top));
  return true;
}

bool Surface16Base::BltGray(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) {
  BlitArea a;
  if (!ClipBlit(x, y, source, sourceRect, a)) return false;
  const uint16_t* gray = GrayTable();
  uint16_t key = source->GetColorKeyValue();
  for (int32_t r = 0; r < a.height; ++r)
    GrayRow(a.target + size_t(r) * a.targetStride, a.source + size_t(r) * a.sourceStride, a.width, gray, keyed, key);
  return true;
}

bool Surface16Base::BltTinted(int32_t x, int32_t y, Surface* source, uint8_t red, uint8_t green, uint8_t blue,
                              const Rect* sourceRect, bool keyed) {
  BlitArea a;
  if (!ClipBlit(x, y, source, sourceRect, a)) return false;
  uint16_t key = source->GetColorKeyValue();
  WithPixelFormat([&](const auto& f) {
    for (int32_t r = 0; r < a.height; ++r)
      TintRow(a.target + size_t(r) * a.targetStride, a.source + size_t(r) * a.sourceStride, a.width, f, red, green,
              blue, keyed, key);
  });
  return true;
}

bool Surface16Base::BltBlend(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, uint8_t alpha,
                             bool invalidateTiles) {
  BlitArea a;
  if (!ClipBlit(x, y, source, sourceRect, a)) return false;
  if (invalidateTiles) {
    GraphCreator* graph = LiveGraphCreator();
    if (Tiles* tiles = graph ? graph->GetMainTiles() : nullptr)
      tiles->InvalidateRect(lastTargetClip.left, lastTargetClip.top, lastTargetClip.right, lastTargetClip.bottom);
  }
  uint16_t key = source->GetColorKeyValue();
  if (CurrentPixelFormatIs565())
    BlendRows565(a, alpha, key);
  else
    WithPixelFormat([&](const auto& f) { BlendRows(a, f, alpha, key); });
  return true;
}

bool Surface16Base::BuildAlphaCanal() {
  if (!pixels || width == 0 || height == 0) return false;
  size_t count = size_t(width) * height;
  alphaCanal = static_cast<uint8_t*>(AllocateBytes(count));
  if (!alphaCanal) OutOfMemory("alpha_canal", "base\\directdrawgraph\\surface_16", 1865);
  memset(alphaCanal, 0, count);
  for (uint32_t y = 1; y + 1 < height; ++y) {
    const uint16_t* above = pixels + size_t(y - 1) * width;
    const uint16_t* row = above + width;
    const uint16_t* below = row + width;
    uint8_t* out = alphaCanal + size_t(y) * width;
    for (uint32_t x = 1; x + 1 < width; ++x) {
      uint32_t n = 0;
      for (uint32_t dx = x - 1; dx <= x + 1; ++dx) n += (above[dx] != 0) + (row[dx] != 0) + (below[dx] != 0);
      out[x] = row[x] != 0 ? kOutlineOpacity[n] : 0;
    }
  }
  return true;
}

bool Surface16Base::BltAlphaMap(int32_t x, int32_t y, Surface* source, const Rect* sourceRect) {
  BlitArea a;
  if (!ClipBlit(x, y, source, sourceRect, a)) return false;
  Surface16Base* from = a.picture;
  if (!from || (!from->alphaCanal && !from->BuildAlphaCanal())) return false;
  const uint8_t* opacity = from->alphaCanal + size_t(lastSourceClip.top) * a.sourceStride + lastSourceClip.left;
  WithPixelFormat([&](const auto& f) {
    for (int32_t r = 0; r < a.height; ++r)
      AlphaMapRow(a.target + size_t(r) * a.targetStride, a.source + size_t(r) * a.sourceStride,
                  opacity + size_t(r) * a.sourceStride, a.width, f);
  });
  return true;
}

bool Surface16Base::BltWave(int32_t x, int32_t y, Surface* source, const Rect* sourceRect, bool keyed) {
  BlitArea a;
  if (!ClipBlit(x, y, source, sourceRect, a)) return false;
  float time = static_cast<float>(platform::TickCount()) * 0.01f;
  uint16_t key = source->GetColorKeyValue();
  // What the row may read to the right of the clipped source's left edge: the rest of that source row.
  int32_t rowRest = static_cast<int32_t>(a.sourceStride) - lastSourceClip.left;
  for (int32_t r = 0; r < a.height; ++r) {
    int32_t shift = static_cast<int32_t>(sinf((static_cast<float>(r) + time) * 0.1f) * 8.0f);
    uint16_t* d = a.target + size_t(r) * a.targetStride;
    const uint16_t* s = a.source + size_t(r) * a.sourceStride;
    int32_t n;
    if (shift >= 0) {
      d += shift;
      n = a.width - shift;
    } else {
      // The row's last pixels come from beyond the rectangle, never beyond the source row.
      s -= shift;
      n = a.width < rowRest + shift ? a.width : rowRest + shift;
    }
    if (n <= 0) continue;
    if (keyed)
      CopyRowKeyed(d, s, n, key);
    else
      memmove(d, s, size_t(n) * sizeof(uint16_t));
  }
  return true;
}
