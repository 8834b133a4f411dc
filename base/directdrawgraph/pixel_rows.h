// What the per-pixel loops share: the pixel format as compile-time constants where it is the usual 565 (so
// shifts and masks fold into the vector code) or as values otherwise, and the keyed row copy.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/pixel_format.h"

struct Channel16 {
  uint16_t mask;
  uint16_t shift;
};

// A channel known at compile time; loops take their channels as template arguments so either kind fits.
template <uint16_t Mask, uint16_t Shift>
struct FixedChannel {
  static constexpr uint16_t mask = Mask;
  static constexpr uint16_t shift = Shift;
};

struct Format565 {
  static constexpr FixedChannel<0xF800, 11> red{};
  static constexpr FixedChannel<0x07E0, 5> green{};
  static constexpr FixedChannel<0x001F, 0> blue{};
  static constexpr uint16_t halfMask = 0xF7DE;
};

struct FormatAny {
  Channel16 red;
  Channel16 green;
  Channel16 blue;
  uint16_t halfMask;
};

inline bool CurrentPixelFormatIs565() {
  const PixelFormat16& f = CurrentPixelFormat();
  return f.red.mask == 0xF800 && f.green.mask == 0x07E0 && f.blue.mask == 0x001F;
}

// Runs the loop with the format in force: run(Format565{}) or run(FormatAny{...}).
template <class Loop>
void WithPixelFormat(Loop loop) {
  const PixelFormat16& f = CurrentPixelFormat();
  if (CurrentPixelFormatIs565()) {
    loop(Format565{});
    return;
  }
  loop(FormatAny{{f.red.mask, f.red.shift}, {f.green.mask, f.green.shift}, {f.blue.mask, f.blue.shift}, f.halfMask});
}

// On x86 the loops that matter most get a second build for processors with wider vectors, picked when the
// program starts.
#if defined(__x86_64__)
#define WIDER_VECTOR_BUILD __attribute__((target_clones("avx2", "default")))
#else
#define WIDER_VECTOR_BUILD
#endif

// Copies the row, leaving the target where the source pixel equals the key; a select per pixel, so it vectorises.
// Always inlined, so that each build of the caller gets vector code of its own width.
__attribute__((always_inline)) inline void CopyRowKeyed(uint16_t* target, const uint16_t* source, int32_t n,
                                                        uint16_t key) {
  for (int32_t i = 0; i < n; ++i) {
    uint16_t s = source[i];
    target[i] = s == key ? target[i] : s;
  }
}

struct BlitArea;
// The keyed copy of a whole area between two different pixel blocks, in vector blocks (the wider build where
// the processor has it).
void CopyAreaKeyed(const BlitArea& area, uint16_t key);
