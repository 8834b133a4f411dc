// The back buffer, its present step and its BMP snapshot.
#include "base/platform/video.h"

#include <vector>

#include "base/platform/files.h"
#include "base/platform/sdl_window.h"

namespace platform {
namespace {

uint16_t backBuffer[kBackBufferWidth * kBackBufferHeight];
PresentFunction presentFunction = nullptr;

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

uint16_t* BackBuffer() { return backBuffer; }

void SetPresentFunction(PresentFunction present) { presentFunction = present; }

bool PresentBackBuffer() {
  // A render after the window was destroyed must not reach the window system.
  if (!presentFunction || !SdlWindow()) return false;
  return presentFunction(backBuffer);
}

bool SaveBackBufferBmp(const char* hostPath) {
  const uint32_t rowBytes = kBackBufferWidth * 3;  // already a multiple of four
  const uint32_t pixelBytes = rowBytes * kBackBufferHeight;
  std::vector<uint8_t> file;
  file.reserve(54 + pixelBytes);
  file.push_back('B');
  file.push_back('M');
  PutLittleEndian(file, 54 + pixelBytes, 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, 54, 4);           // offset of the pixels
  PutLittleEndian(file, 40, 4);           // info header size
  PutLittleEndian(file, kBackBufferWidth, 4);
  PutLittleEndian(file, kBackBufferHeight, 4);  // positive: bottom row first
  PutLittleEndian(file, 1, 2);            // planes
  PutLittleEndian(file, 24, 2);           // bits per pixel
  PutLittleEndian(file, 0, 4);            // no compression
  PutLittleEndian(file, pixelBytes, 4);
  PutLittleEndian(file, 2835, 4);         // 72 dpi
  PutLittleEndian(file, 2835, 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, 0, 4);
  for (int y = kBackBufferHeight - 1; y >= 0; --y) {
    const uint16_t* row = backBuffer + y * kBackBufferWidth;
    for (int x = 0; x < kBackBufferWidth; ++x) {
      // Each channel widened by repeating its top bits, so full intensity stays 255.
      uint32_t r = row[x] >> 11, g = (row[x] >> 5) & 0x3F, b = row[x] & 0x1F;
      file.push_back(static_cast<uint8_t>((b << 3) | (b >> 2)));
      file.push_back(static_cast<uint8_t>((g << 2) | (g >> 4)));
      file.push_back(static_cast<uint8_t>((r << 3) | (r >> 2)));
    }
  }
  return WriteFileAtomic(hostPath, file.data(), file.size());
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
