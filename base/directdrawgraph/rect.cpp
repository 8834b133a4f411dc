// Rectangle intersection.
#include "base/directdrawgraph/rect.h"

#include <algorithm>

namespace {

// One axis: edges may come in either order. Of the four sorted coordinates the middle two are the overlap; the
// spans are apart only when a gap lies between them, so touching spans meet.
bool IntersectSpans(int32_t a1, int32_t a2, int32_t b1, int32_t b2, int32_t& low, int32_t& high) {
  int32_t aLow = std::min(a1, a2), aHigh = std::max(a1, a2);
  int32_t bLow = std::min(b1, b2), bHigh = std::max(b1, b2);
  low = std::max(aLow, bLow);
  high = std::min(aHigh, bHigh);
  return low <= high;
}

}  // namespace

bool IntersectRects(Rect* result, const Rect& a, const Rect& b) {
  Rect r;
  if (!IntersectSpans(a.left, a.right, b.left, b.right, r.left, r.right)) return false;
  if (!IntersectSpans(a.top, a.bottom, b.top, b.bottom, r.top, r.bottom)) return false;
  if (result) *result = r;
  return true;
}
