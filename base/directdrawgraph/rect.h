// Rectangles (right and bottom exclusive) and the intersection that blit clipping and view tests share.
#pragma once
#include <cstdint>

struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

namespace rect_detail {

// One axis: edges may come in either order. Of the four sorted coordinates the middle two are the overlap; the
// spans are apart only when a gap lies between them, so touching spans meet.
inline bool IntersectSpans(int32_t a1, int32_t a2, int32_t b1, int32_t b2, int32_t& low, int32_t& high) {
  int32_t aLow = a1 < a2 ? a1 : a2, aHigh = a1 < a2 ? a2 : a1;
  int32_t bLow = b1 < b2 ? b1 : b2, bHigh = b1 < b2 ? b2 : b1;
  low = aLow > bLow ? aLow : bLow;
  high = aHigh < bHigh ? aHigh : bHigh;
  return low <= high;
}

}  // namespace rect_detail

// True when the two rectangles meet; rectangles that only touch meet with an empty result. The result is written
// only when they meet and may be one of the inputs. Inline: every blit clips with it.
inline bool IntersectRects(Rect* result, const Rect& a, const Rect& b) {
  Rect r;
  if (!rect_detail::IntersectSpans(a.left, a.right, b.left, b.right, r.left, r.right)) return false;
  if (!rect_detail::IntersectSpans(a.top, a.bottom, b.top, b.bottom, r.top, r.bottom)) return false;
  if (result) *result = r;
  return true;
}
