// The process-wide 16-bit pixel format, its packing and unpacking, and the grey and 32-bit lookup tables.
#pragma once
#include <cstdint>

struct ChannelFormat16 {
  uint16_t mask;
  uint8_t shift;  // position of the mask's lowest set bit
  uint8_t width;  // number of set bits
};

struct PixelFormat16 {
  ChannelFormat16 red;
  ChannelFormat16 green;
  ChannelFormat16 blue;
  // Every channel's lowest bit cleared: halving a pixel with it never carries into the next channel.
  uint16_t halfMask;
};

// What the probe learns of the screen's primary surface.
struct PrimaryFormat {
  uint32_t bitsPerPixel;
  uint32_t redMask;
  uint32_t greenMask;
  uint32_t blueMask;
};

// The format in force; 565 until a probe says otherwise.
const PixelFormat16& CurrentPixelFormat();

// Takes the masks of a 15- or 16-bit primary, 565 for any other depth, and rebuilds the tables. Without a
// primary nothing changes.
void ProbePixelFormat(const PrimaryFormat* primary);

uint16_t PackColor(uint8_t red, uint8_t green, uint8_t blue);
// The low bits are not filled in: a 5-bit channel at its maximum unpacks to 248.
void UnpackColor(uint16_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue);

// 65,536 entries: each pixel's grey, the mean of its three unpacked channels.
const uint16_t* GrayTable();
// 65,536 entries for a 32-bit primary (null until one was probed): each pixel at the byte positions of the primary's
// masks.
const uint32_t* PixelTable32();
