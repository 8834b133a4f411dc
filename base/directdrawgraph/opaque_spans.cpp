// OpaqueSpans: the scan of a picture into its rows' opaque spans, counted first so the table is one block.
#include "base/directdrawgraph/opaque_spans.h"

#include "base/common/fatal.h"

namespace {

// Below this average length a span costs more to start than the select spends on its row.
constexpr uint32_t kShortestSpanAverage = 12;

// Calls found(begin, end) for each run of pixels other than the key, left to right.
template <class Found>
void ScanRow(const uint16_t* row, uint32_t width, uint16_t key, Found found) {
  uint32_t x = 0;
  while (x < width) {
    while (x < width && row[x] == key) ++x;
    if (x == width) break;
    uint32_t begin = x;
    while (x < width && row[x] != key) ++x;
    found(begin, x);
  }
}

}  // namespace

bool OpaqueSpans::Build(const uint16_t* pixels, uint32_t width, uint32_t height, uint16_t spanKey) {
  Clear();
  if (!pixels || width == 0 || height == 0) return false;
  // First pass: which rows keep their spans, and how many there are in all.
  uint64_t kept = 0;
  for (uint32_t y = 0; y < height; ++y) {
    uint64_t count = 0, opaque = 0;
    ScanRow(pixels + uint64_t(y) * width, width, spanKey, [&](uint32_t begin, uint32_t end) {
      ++count;
      opaque += end - begin;
    });
    if (opaque >= count * kShortestSpanAverage) kept += count;
  }
  uint64_t bytes = (uint64_t(height) + 1) * sizeof(uint32_t) + (kept + height) * sizeof(OpaqueSpan) + height;
  if (kept > UINT32_MAX || bytes > (uint64_t(1) << 40)) return false;
  uint8_t* block = static_cast<uint8_t*>(AllocateBytes(static_cast<unsigned long>(bytes)));
  if (!block) return false;
  rowStart = reinterpret_cast<uint32_t*>(block);
  extents = reinterpret_cast<OpaqueSpan*>(block + (uint64_t(height) + 1) * sizeof(uint32_t));
  spans = extents + height;
  selectRow = reinterpret_cast<uint8_t*>(spans + kept);
  key = spanKey;

  // Second pass: the same decision per row, writing the spans of the rows that keep them.
  uint32_t next = 0;
  for (uint32_t y = 0; y < height; ++y) {
    const uint16_t* row = pixels + uint64_t(y) * width;
    rowStart[y] = next;
    uint64_t count = 0, opaque = 0;
    extents[y] = OpaqueSpan{0, 0};
    ScanRow(row, width, spanKey, [&](uint32_t begin, uint32_t end) {
      if (count++ == 0) extents[y].begin = begin;
      extents[y].end = end;
      opaque += end - begin;
    });
    selectRow[y] = opaque < count * kShortestSpanAverage;
    if (selectRow[y]) continue;
    ScanRow(row, width, spanKey, [&](uint32_t begin, uint32_t end) { spans[next++] = OpaqueSpan{begin, end}; });
  }
  rowStart[height] = next;
  return true;
}

void OpaqueSpans::Clear() {
  FreeBytes(rowStart);
  rowStart = nullptr;
  extents = nullptr;
  spans = nullptr;
  selectRow = nullptr;
}
