// Whole-surface effects: the blur, the faded copy and the copy into a back buffer of any depth.
#include <cstring>
#include <new>

#include "base/directdrawgraph/pixel_format.h"
#include "base/directdrawgraph/pixel_rows.h"
#include "base/directdrawgraph/surface_16.h"

namespace {

constexpr int32_t kBlurChunk = 256;

// The channel with its lowest bit dropped, shifted down.
template <class Channel>
__attribute__((always_inline)) inline uint16_t Even(uint16_t pixel, const Channel& c) {
  return static_cast<uint16_t>((pixel & c.mask & ~(1u << c.shift)) >> c.shift);
}

// A channel's even part times 2^k.
template <int K, class Channel>
__attribute__((always_inline)) inline uint16_t Weighted(uint16_t pixel, const Channel& c) {
  return static_cast<uint16_t>(Even(pixel, c) << K);
}

// With the channel known when compiling, the two shifts fold into one.
template <int K, uint16_t Mask, uint16_t Shift>
__attribute__((always_inline)) inline uint16_t Weighted(uint16_t pixel, const FixedChannel<Mask, Shift>&) {
  constexpr uint16_t even = Mask & ~(1u << Shift);
  if constexpr (Shift >= K)
    return static_cast<uint16_t>((pixel & even) >> (Shift - K));
  else
    return static_cast<uint16_t>((pixel & even) << (K - Shift));
}

// A pixel's blurred channel is its eight neighbours halved into it one after another. That equals one sum of
// the neighbours' even parts weighted by powers of two, shifted down by 8 (each halving drops the neighbour's
// odd bit); only the left neighbour's term waits for the pixel just written. The rest is summed over whole rows
// at once, one channel at a time, so the compiler makes vector code of it.
// Always inlined, so that each build of the caller gets vector code of its own width.
template <class Channel>
__attribute__((always_inline)) inline void BlurSums(uint16_t* sums, const uint16_t* up, const uint16_t* row,
                                                    const uint16_t* down, int32_t n, const Channel& c) {
  for (int32_t i = 0; i < n; ++i)
    sums[i] =
        static_cast<uint16_t>(((row[i] & c.mask) >> c.shift) + Weighted<0>(up[i - 1], c) + Weighted<2>(down[i - 1], c) +
                              Weighted<3>(up[i], c) + Weighted<4>(down[i], c) + Weighted<5>(up[i + 1], c) +
                              Weighted<6>(row[i + 1], c) + Weighted<7>(down[i + 1], c));
}

template <class Format>
__attribute__((always_inline)) inline void BlurInterior(uint16_t* pixels, uint32_t width, uint32_t height,
                                                        const Format& f) {
  uint16_t sumRed[kBlurChunk], sumGreen[kBlurChunk], sumBlue[kBlurChunk];
  for (uint32_t y = 1; y + 1 < height; ++y) {
    const uint16_t* up = pixels + size_t(y - 1) * width;
    uint16_t* row = pixels + size_t(y) * width;
    const uint16_t* down = row + width;
    uint32_t leftRed = Even(row[0], f.red), leftGreen = Even(row[0], f.green), leftBlue = Even(row[0], f.blue);
    for (uint32_t x0 = 1; x0 + 1 < width; x0 += kBlurChunk) {
      int32_t n = static_cast<int32_t>(width - 1 - x0 < uint32_t(kBlurChunk) ? width - 1 - x0 : kBlurChunk);
      BlurSums(sumRed, up + x0, row + x0, down + x0, n, f.red);
      BlurSums(sumGreen, up + x0, row + x0, down + x0, n, f.green);
      BlurSums(sumBlue, up + x0, row + x0, down + x0, n, f.blue);
      for (int32_t i = 0; i < n; ++i) {
        uint32_t r = (sumRed[i] + (leftRed << 1)) >> 8;
        uint32_t g = (sumGreen[i] + (leftGreen << 1)) >> 8;
        uint32_t b = (sumBlue[i] + (leftBlue << 1)) >> 8;
        row[x0 + i] = static_cast<uint16_t>((r << f.red.shift) | (g << f.green.shift) | (b << f.blue.shift));
        leftRed = r & ~1u;
        leftGreen = g & ~1u;
        leftBlue = b & ~1u;
      }
    }
  }
}

// The usual format gets the build for wider vectors too.
WIDER_VECTOR_BUILD void BlurInterior565(uint16_t* pixels, uint32_t width, uint32_t height) {
  BlurInterior(pixels, width, height, Format565{});
}

}  // namespace

void Surface16Base::Blur() {
  if (!pixels || width < 3 || height < 3) return;
  DropOpaqueSpans();
  if (CurrentPixelFormatIs565())
    BlurInterior565(pixels, width, height);
  else
    WithPixelFormat([&](const auto& format) { BlurInterior(pixels, width, height, format); });
  memcpy(pixels, pixels + width, size_t(width) * sizeof(uint16_t));
  memcpy(pixels + size_t(height - 1) * width, pixels + size_t(height - 2) * width, size_t(width) * sizeof(uint16_t));
  for (uint32_t y = 0; y < height; ++y) {
    uint16_t* row = pixels + size_t(y) * width;
    row[0] = row[1];
    row[width - 1] = row[width - 2];
  }
}

bool MakeFadedCopy(Surface* target, Surface* source, const Rect* sourceRect) {
  if (!target || !source) return false;
  int64_t w = source->GetWidth(), h = source->GetHeight();
  if (sourceRect) {
    w = int64_t(sourceRect->right) - sourceRect->left;
    h = int64_t(sourceRect->bottom) - sourceRect->top;
  }
  if (w > target->GetWidth()) w = target->GetWidth();
  if (h > target->GetHeight()) h = target->GetHeight();
  if (w <= 0 || h <= 0) return false;

  target->BltGray(0, 0, source, sourceRect, true);
  Surface16Base* tinted = new (std::nothrow) Surface16Base(uint32_t(w), uint32_t(h));
  if (!tinted) return false;
  tinted->BltTinted(0, 0, source, 20, 20, 255, sourceRect, true);
  target->BltBlend(0, 0, tinted, nullptr, 60, true);
  tinted->Release();
  return true;
}

namespace {

uint32_t LowestBit(uint32_t mask) {
  uint32_t bit = 0;
  while (mask && !((mask >> bit) & 1)) ++bit;
  return bit;
}

}  // namespace

int32_t Surface16Base::BltToDDSurface(const PixelTarget* target, int32_t x, int32_t y, const Rect* sourceRect,
                                      bool skipBlack) {
  Rect from{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  if (sourceRect) {
    if (sourceRect->left < 0 || sourceRect->top < 0 || sourceRect->right > from.right ||
        sourceRect->bottom > from.bottom)
      return kResultInvalidArg;
    from = *sourceRect;
  }
  if (!target) return 1;
  int64_t left = x, top = y;
  int64_t right = left + (from.right - from.left), bottom = top + (from.bottom - from.top);
  if (left < 0) {
    from.left -= static_cast<int32_t>(left);
    left = 0;
  }
  if (top < 0) {
    from.top -= static_cast<int32_t>(top);
    top = 0;
  }
  if (right > target->width) right = target->width;
  if (bottom > target->height) bottom = target->height;
  if (!target->pixels) return kResultFail;
  if (target->bitsPerPixel == 8) return kResultInvalidArg;
  if (!pixels) return kResultOk;

  if (right <= left || bottom <= top) return kResultOk;
  int32_t w = static_cast<int32_t>(right - left), h = static_cast<int32_t>(bottom - top);
  // The usual case, a 16-bit back buffer, is one copy of the whole area.
  if ((target->bitsPerPixel == 15 || target->bitsPerPixel == 16) && skipBlack) {
    BlitArea area{
        pixels + size_t(from.top) * width + from.left,
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(target->pixels) + top * int64_t(target->pitch)) + left,
        width,
        uint32_t(target->pitch / 2),
        w,
        h,
        nullptr};
    CopyAreaKeyed(area, 0);
    return kResultOk;
  }
  const uint32_t* table32 = PixelTable32();
  uint32_t redByte = LowestBit(target->redMask) / 8, greenByte = LowestBit(target->greenMask) / 8,
           blueByte = LowestBit(target->blueMask) / 8;
  for (int32_t r = 0; r < h; ++r) {
    const uint16_t* s = pixels + size_t(from.top + r) * width + from.left;
    uint8_t* d = static_cast<uint8_t*>(target->pixels) + (top + r) * int64_t(target->pitch);
    switch (target->bitsPerPixel) {
      case 15:
      case 16: {
        memcpy(reinterpret_cast<uint16_t*>(d) + left, s, size_t(w) * sizeof(uint16_t));
        break;
      }
      case 24:
        if (redByte > 2 || greenByte > 2 || blueByte > 2) break;
        for (int32_t i = 0; i < w; ++i) {
          if (skipBlack && s[i] == 0) continue;
          uint8_t* p = d + (left + i) * 3;
          UnpackColor(s[i], p + redByte, p + greenByte, p + blueByte);
        }
        break;
      case 32:
        if (!table32) break;
        for (int32_t i = 0; i < w; ++i) {
          uint32_t* d32 = reinterpret_cast<uint32_t*>(d) + left;
          d32[i] = skipBlack && s[i] == 0 ? d32[i] : table32[s[i]];
        }
        break;
      default:
        break;
    }
  }
  return kResultOk;
}
