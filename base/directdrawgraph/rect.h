// Rectangles (right and bottom exclusive) and the intersection that blit clipping and view tests share.
#pragma once
#include <cstdint>

struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// True when the two rectangles meet; rectangles that only touch meet with an empty result. The result is written
// only when they meet and may be one of the inputs.
bool IntersectRects(Rect* result, const Rect& a, const Rect& b);
