// The back buffer, the presented frame kept in either texture format, the conversion, and BMP pictures.
#include "base/platform/video.h"

#include <cstring>
#include <vector>

#include "base/platform/files.h"
#include "base/platform/sdl_video.h"

namespace platform {
namespace {

uint16_t backBuffer[kBackBufferPixels];
// The presented frame in the two formats; a present keeps one, and the other is made when it is asked for.
uint32_t presentedFrame[kBackBufferPixels];
uint16_t presentedFrame565[kBackBufferPixels];
bool hasFrame = true;
bool hasFrame565 = true;
uint64_t conversions = 0;

// The opposite of the widening: the top bits of each channel, which the widening kept as they were.
void NarrowFrame(const uint32_t* source, uint16_t* target) {
  for (int i = 0; i < kBackBufferPixels; ++i) {
    uint32_t p = source[i];
    target[i] = static_cast<uint16_t>((p >> 8 & 0xF800) | (p >> 5 & 0x07E0) | (p >> 3 & 0x001F));
  }
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

uint16_t* BackBuffer() { return backBuffer; }

const void* KeepPresentedFrame(TextureFormat format) {
  if (format == TextureFormat::kRgb565) {
    memcpy(presentedFrame565, backBuffer, sizeof backBuffer);
    hasFrame565 = true;
    hasFrame = false;
    return presentedFrame565;
  }
  ConvertBackBuffer(backBuffer, presentedFrame);
  ++conversions;
  hasFrame = true;
  hasFrame565 = false;
  return presentedFrame;
}

uint64_t PresentConversions() { return conversions; }

const uint32_t* PresentedFrame() {
  if (!hasFrame) ConvertBackBuffer(presentedFrame565, presentedFrame);
  hasFrame = true;
  return presentedFrame;
}

const void* PresentedPixels(TextureFormat format) {
  if (format == TextureFormat::kXrgb8888) return PresentedFrame();
  if (!hasFrame565) NarrowFrame(presentedFrame, presentedFrame565);
  hasFrame565 = true;
  return presentedFrame565;
}

void ClearPresentedFrame() {
  memset(presentedFrame, 0, sizeof presentedFrame);
  memset(presentedFrame565, 0, sizeof presentedFrame565);
  hasFrame = hasFrame565 = true;
}

// On x86 a second build for processors with wider vectors is picked when the program starts.
#if defined(__x86_64__)
#define WIDER_VECTOR_BUILD __attribute__((target_clones("avx2", "default")))
#else
#define WIDER_VECTOR_BUILD
#endif

// Plain arithmetic over a fixed count with no aliasing, so even the cheapest vectoriser setting takes it. The
// channels are worked out in 16-bit lanes (red in the high half, green and blue in the low one), which packs
// twice the pixels into each vector step as 32-bit arithmetic would.
WIDER_VECTOR_BUILD void ConvertBackBuffer(const uint16_t* __restrict source, uint32_t* __restrict target) {
  for (int i = 0; i < kBackBufferPixels; ++i) {
    uint16_t p = source[i];
    uint16_t r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
    uint16_t high = static_cast<uint16_t>(r << 3 | r >> 2);
    uint16_t low = static_cast<uint16_t>(static_cast<uint16_t>((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2));
    target[i] = uint32_t(high) << 16 | low;
  }
}

bool SaveXrgbBmp(const char* hostPath, const uint32_t* pixels, int32_t width, int32_t height) {
  if (!pixels || width <= 0 || height <= 0) return false;
  const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * uint32_t(height);
  std::vector<uint8_t> file;
  file.reserve(54 + pixelBytes);
  file.push_back('B');
  file.push_back('M');
  PutLittleEndian(file, 54 + pixelBytes, 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, 54, 4);  // offset of the pixels
  PutLittleEndian(file, 40, 4);  // info header size
  PutLittleEndian(file, uint32_t(width), 4);
  PutLittleEndian(file, uint32_t(height), 4);  // positive: bottom row first
  PutLittleEndian(file, 1, 2);                 // planes
  PutLittleEndian(file, 24, 2);                // bits per pixel
  PutLittleEndian(file, 0, 4);                 // no compression
  PutLittleEndian(file, pixelBytes, 4);
  PutLittleEndian(file, 2835, 4);  // 72 dpi
  PutLittleEndian(file, 2835, 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, 0, 4);
  for (int32_t y = height - 1; y >= 0; --y) {
    const uint32_t* row = pixels + size_t(y) * uint32_t(width);
    for (int32_t x = 0; x < width; ++x) PutLittleEndian(file, row[x], 3);  // blue, green, red
    for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; ++pad) file.push_back(0);
  }
  return WriteFileAtomic(hostPath, file.data(), file.size());
}

bool SavePresentedFrameBmp(const char* hostPath) {
  return SaveXrgbBmp(hostPath, PresentedFrame(), kBackBufferWidth, kBackBufferHeight);
}

WindowRect LetterboxRect(int32_t outputWidth, int32_t outputHeight) {
  WindowRect rect;
  int64_t w = outputWidth, h = outputHeight;
  if (w * kBackBufferHeight > h * kBackBufferWidth) {
    w = h * kBackBufferWidth / kBackBufferHeight;
  } else {
    h = w * kBackBufferHeight / kBackBufferWidth;
  }
  rect.left = static_cast<int32_t>((outputWidth - w) / 2);
  rect.top = static_cast<int32_t>((outputHeight - h) / 2);
  rect.right = rect.left + static_cast<int32_t>(w);
  rect.bottom = rect.top + static_cast<int32_t>(h);
  return rect;
}

}  // namespace platform
