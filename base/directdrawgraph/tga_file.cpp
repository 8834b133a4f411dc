// TGA files: uncompressed and run-length true colour, 24 or 32 bits, either row order.

#include "base/directdrawgraph/image_loaders.h"
#include "base/directdrawgraph/pixel_format.h"
#include "base/directdrawgraph/surface_16.h"

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kTopDown = 0x20;

struct TgaReader {
  const uint8_t* data;
  size_t size;
  size_t at;
  uint32_t bytesPerPixel;

  bool Has(size_t n) const { return size - at >= n; }
  // Blue, green, red, then an alpha byte at 32 bits that is not used.
  uint16_t Pixel() {
    const uint8_t* p = data + at;
    at += bytesPerPixel;
    return PackColor(p[2], p[1], p[0]);
  }
};

// One row of run-length packets. A packet never carries over into the next row: what would run past the row's
// end is read and dropped.
bool ReadPackedRow(TgaReader& in, uint16_t* row, uint32_t width) {
  for (uint32_t x = 0; x < width;) {
    if (!in.Has(1)) return false;
    uint8_t header = in.data[in.at++];
    uint32_t count = (header & 0x7F) + 1u;
    uint32_t used = count < width - x ? count : width - x;
    if (header & 0x80) {
      if (!in.Has(in.bytesPerPixel)) return false;
      uint16_t pixel = in.Pixel();
      for (uint32_t i = 0; i < used; ++i) row[x + i] = pixel;
    } else {
      if (!in.Has(size_t(count) * in.bytesPerPixel)) return false;
      for (uint32_t i = 0; i < used; ++i) row[x + i] = in.Pixel();
      in.at += size_t(count - used) * in.bytesPerPixel;
    }
    x += used;
  }
  return true;
}

}  // namespace

bool ReadTga(Surface16Base& surface, const uint8_t* data, size_t size) {
  if (size < kHeaderSize) return false;
  uint8_t idLength = data[0], colorMapType = data[1], imageType = data[2];
  if (colorMapType != 0 || (imageType != 2 && imageType != 10)) return false;
  uint32_t width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
  uint8_t depth = data[16], descriptor = data[17];
  // Other depths hold pixels of another layout, which would read as garbage.
  if (depth != 24 && depth != 32) return false;
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;

  TgaReader in{data, size, kHeaderSize + idLength, depth / 8u};
  if (in.at > size) return false;
  // A file too short to hold the picture is refused before anything is allocated: raw pixels need all their
  // bytes, packed rows at least one pixel packet per 128 columns.
  size_t least = imageType == 2 ? size_t(width) * height * in.bytesPerPixel
                                : size_t(height) * ((width + 127) / 128) * (1 + in.bytesPerPixel);
  if (!in.Has(least)) return false;
  if (!surface.AllocateImage(width, height)) return false;

  for (uint32_t b = 0; b < height; ++b) {
    uint16_t* row = surface.Pixels() + size_t((descriptor & kTopDown) ? b : height - 1 - b) * width;
    if (imageType == 2) {
      for (uint32_t x = 0; x < width; ++x) row[x] = in.Pixel();
    } else if (!ReadPackedRow(in, row, width)) {
      return false;
    }
  }
  return true;
}

bool LoadTga(Surface16Base& surface, const char* path) { return ReadImageFile(surface, path, ReadTga); }
