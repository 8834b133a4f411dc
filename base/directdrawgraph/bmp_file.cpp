// BMP files: our own reader of 8-bit paletted and 24-bit pictures, and the 24-bit writer behind SaveBmp.
#include <cstring>

#include "base/common/fatal.h"
#include "base/directdrawgraph/image_loaders.h"
#include "base/directdrawgraph/pixel_format.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/platform/files.h"

namespace {

// Turns BMP bytes into 16-bit pixels and back. ReadBmp checks the headers, palette and pixel range
// against the size of the data before it allocates the surface, so its row loop reads without
// further checks. SaveBmp builds the whole file in memory and hands it over in a single write.
// Both use the byte helpers below, which keep the little-endian layout independent of the machine.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened to unsigned first, because shifting it by 24 as an int could reach the
// sign bit.
uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

void Write16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Write32(uint8_t* p, uint32_t v) {
  Write16(p, v);
  Write16(p + 2, v >> 16);
}

}  // namespace

bool ReadBmp(Surface16Base& surface, const uint8_t* data, size_t size) {
  if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
  uint32_t pixelOffset = Read32(data + 10);
  uint32_t infoSize = Read32(data + 14);
  const uint8_t* info = data + kFileHeaderSize;
  int32_t width = static_cast<int32_t>(Read32(info + 4));
  int32_t storedHeight = static_cast<int32_t>(Read32(info + 8));
  uint32_t planes = Read16(info + 12), bits = Read16(info + 14), compression = Read32(info + 16);
  uint32_t colorsUsed = Read32(info + 32);
  // The subtraction cannot wrap, as size is already known to cover both headers; the palette
  // position below relies on this check.
  if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) return false;
  if (planes != 1 || compression != 0 || (bits != 8 && bits != 24)) return false;
  // A negative height means the rows are stored top-down.
  bool topDown = storedHeight < 0;
  // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart.
  int64_t height = topDown ? -int64_t(storedHeight) : storedHeight;
  if (width <= 0 || uint32_t(width) > kMaxImageSide || height <= 0 || height > kMaxImageSide) return false;

  uint16_t palette[256] = {};  // entries the file does not fill stay black
  if (bits == 8) {
    // A count of 0 stands for the full 256 entries.
    uint32_t count = colorsUsed ? colorsUsed : 256;
    size_t at = kFileHeaderSize + infoSize;
    if (count > 256 || size - at < size_t(count) * 4) return false;
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* entry = data + at + i * 4;  // blue, green, red, unused
      palette[i] = PackColor(entry[2], entry[1], entry[0]);
    }
  }
  size_t rowBytes = size_t(width) * (bits / 8);
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and a stride of
  // 16.
  size_t stride = (rowBytes + 3) & ~size_t(3);
  // The last row may come without its padding, so it counts with rowBytes instead of the stride.
  if (pixelOffset > size || size - pixelOffset < stride * size_t(height - 1) + rowBytes) return false;
  if (!surface.AllocateImage(uint32_t(width), uint32_t(height))) return false;

  for (int64_t r = 0; r < height; ++r) {
    // In a bottom-up file of height 3, output row 0 comes from stored row 2.
    const uint8_t* row = data + pixelOffset + stride * size_t(topDown ? r : height - 1 - r);
    uint16_t* out = surface.Pixels() + size_t(r) * uint32_t(width);
    if (bits == 8) {
      for (int32_t x = 0; x < width; ++x) out[x] = palette[row[x]];
    } else {
      for (int32_t x = 0; x < width; ++x) out[x] = PackColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
  }
  return true;
}

bool LoadBmp(Surface16Base& surface, const char* path) { return ReadImageFile(surface, path, ReadBmp); }

bool Surface16Base::SaveBmp(const char* path) {
  if (!path || !pixels) return false;
  size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
  size_t fileSize = kFileHeaderSize + kInfoHeaderSize + stride * height;
  // The header holds the file size in 32 bits.
  if (fileSize > UINT32_MAX) return false;
  uint8_t* file = static_cast<uint8_t*>(AllocateBytes(fileSize));
  if (!file) return false;
  // Zeroing supplies the row padding and the header fields not written below, among them
  // compression 0.
  memset(file, 0, fileSize);
  file[0] = 'B';
  file[1] = 'M';
  Write32(file + 2, uint32_t(fileSize));
  Write32(file + 10, kFileHeaderSize + kInfoHeaderSize);
  uint8_t* info = file + kFileHeaderSize;
  Write32(info, kInfoHeaderSize);
  Write32(info + 4, width);
  Write32(info + 8, height);
  Write16(info + 12, 1);
  Write16(info + 14, 24);
  for (uint32_t r = 0; r < height; ++r) {
    uint8_t* out = file + kFileHeaderSize + kInfoHeaderSize + stride * r;
    // A positive height in the header means bottom-up rows, so the last surface row is written
    // first.
    const uint16_t* row = pixels + size_t(height - 1 - r) * width;
    for (uint32_t x = 0; x < width; ++x) UnpackColor(row[x], out + 3 * x + 2, out + 3 * x + 1, out + 3 * x);
  }
  bool written = platform::WriteFileAtomic(path, file, fileSize);
  FreeBytes(file);
  return written;
}
