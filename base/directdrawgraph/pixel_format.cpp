// The pixel format and its tables, rebuilt by every probe.
#include "base/directdrawgraph/pixel_format.h"

#include "base/common/fatal.h"

namespace {

// Finds the shift by stepping up to the lowest set bit and the width by clearing one set bit per
// turn: 0x07E0 gives shift 5 and width 6. For a 32-bit mask the stored 16-bit mask is cut short,
// so BuildPixel32 reads only the shift.
ChannelFormat16 DescribeMask(uint32_t mask) {
  ChannelFormat16 channel{static_cast<uint16_t>(mask), 0, 0};
  // A zero mask has no set bit, so the shift loop below would never end.
  if (mask == 0) return channel;
  while (!((mask >> channel.shift) & 1)) ++channel.shift;
  for (uint32_t m = mask; m; m &= m - 1) ++channel.width;
  return channel;
}

PixelFormat16 MakeFormat(uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  PixelFormat16 format{DescribeMask(redMask), DescribeMask(greenMask), DescribeMask(blueMask), 0};
  // For 565 the lowest bits are 0x0800, 0x0020 and 0x0001, so the half mask becomes 0xF7DE.
  uint32_t lowBits = (1u << format.red.shift) | (1u << format.green.shift) | (1u << format.blue.shift);
  format.halfMask = static_cast<uint16_t>(~lowBits);
  return format;
}

struct Tables {
  PixelFormat16 format = MakeFormat(0xF800, 0x07E0, 0x001F);
  uint16_t gray[65536];
  uint32_t* pixel32 = nullptr;
};

// Scales a channel up to 8 bits by a left shift of 8 - width, so the width must not exceed 8;
// ProbePixelFormat keeps wider channels out.
uint8_t Unpack(uint32_t pixel, const ChannelFormat16& c) {
  return static_cast<uint8_t>(((pixel & c.mask) >> c.shift) << (8 - c.width));
}

uint16_t Pack(uint8_t value, const ChannelFormat16& c) {
  return static_cast<uint16_t>((value >> (8 - c.width)) << c.shift);
}

// The mean is cut down again to each channel's width, so the result can be a little darker: in
// 565, 0xFFFF unpacks to 248, 252, 248, whose mean 249 packs to 0xFFDF.
void BuildGray(Tables& t) {
  const PixelFormat16& f = t.format;
  for (uint32_t i = 0; i < 65536; ++i) {
    uint32_t g = (Unpack(i, f.red) + Unpack(i, f.green) + Unpack(i, f.blue)) / 3;
    uint8_t grey = static_cast<uint8_t>(g);
    t.gray[i] = static_cast<uint16_t>(Pack(grey, f.red) | Pack(grey, f.green) | Pack(grey, f.blue));
  }
}

void BuildPixel32(Tables& t, const PrimaryFormat& primary) {
  // Allocated by the first 32-bit probe and refilled in place by later ones, so a pointer from
  // PixelTable32 stays valid.
  if (!t.pixel32) t.pixel32 = static_cast<uint32_t*>(AllocateBytes(65536 * sizeof(uint32_t)));
  if (!t.pixel32) return;
  const PixelFormat16& f = t.format;
  const ChannelFormat16 channels[3] = {f.red, f.green, f.blue};
  const uint32_t masks32[3] = {primary.redMask, primary.greenMask, primary.blueMask};
  for (uint32_t i = 0; i < 65536; ++i) {
    uint32_t entry = 0;
    // The shift is rounded down to a whole byte: a mask of 0x00FF0000 has shift 16 and puts the
    // channel in bits 16 to 23.
    for (int c = 0; c < 3; ++c) entry |= uint32_t(Unpack(i, channels[c])) << (DescribeMask(masks32[c]).shift / 8 * 8);
    t.pixel32[i] = entry;
  }
}

Tables& CurrentTables() {
  static Tables* tables = [] {
    Tables* t = new Tables;  // kept for the whole run: surfaces may still draw while exit routines run
    BuildGray(*t);
    return t;
  }();
  return *tables;
}

}  // namespace

const PixelFormat16& CurrentPixelFormat() { return CurrentTables().format; }

void ProbePixelFormat(const PrimaryFormat* primary) {
  if (!primary) return;
  Tables& t = CurrentTables();
  // Back to 565 first, so that another depth or refused masks don't leave the previous probe's
  // format in force.
  t.format = MakeFormat(0xF800, 0x07E0, 0x001F);
  if (primary->bitsPerPixel == 15 || primary->bitsPerPixel == 16) {
    PixelFormat16 probed =
        MakeFormat(primary->redMask & 0xFFFF, primary->greenMask & 0xFFFF, primary->blueMask & 0xFFFF);
    // A channel wider than a byte cannot be unpacked to 8 bits; such a format is not taken.
    if (probed.red.width <= 8 && probed.green.width <= 8 && probed.blue.width <= 8) t.format = probed;
  }
  // Both tables are computed from the format, so they are built only once it is settled.
  BuildGray(t);
  if (primary->bitsPerPixel == 32) BuildPixel32(t, *primary);
}

uint16_t PackColor(uint8_t red, uint8_t green, uint8_t blue) {
  const PixelFormat16& f = CurrentPixelFormat();
  return static_cast<uint16_t>(Pack(red, f.red) | Pack(green, f.green) | Pack(blue, f.blue));
}

void UnpackColor(uint16_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) {
  const PixelFormat16& f = CurrentPixelFormat();
  if (red) *red = Unpack(pixel, f.red);
  if (green) *green = Unpack(pixel, f.green);
  if (blue) *blue = Unpack(pixel, f.blue);
}

const uint16_t* GrayTable() { return CurrentTables().gray; }

const uint32_t* PixelTable32() { return CurrentTables().pixel32; }
