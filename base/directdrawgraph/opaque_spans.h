// OpaqueSpans: where each row of a picture holds pixels other than its colour key, found once when the picture
// is loaded, so that keyed copies move only what shows instead of testing every pixel.
#pragma once
#include <cstdint>

struct OpaqueSpan {
  uint32_t begin;  // first column not the key
  uint32_t end;    // one past the last
};

class OpaqueSpans {
 public:
  OpaqueSpans() = default;
  ~OpaqueSpans() { Clear(); }
  OpaqueSpans(const OpaqueSpans&) = delete;
  OpaqueSpans& operator=(const OpaqueSpans&) = delete;

  // Scans the pixels for the key. False, leaving no table, when its memory cannot be had.
  bool Build(const uint16_t* pixels, uint32_t width, uint32_t height, uint16_t key);
  void Clear();
  bool IsBuilt() const { return rowStart != nullptr; }
  uint16_t Key() const { return key; }

  // A row of many short spans is left to the per-pixel select, which then costs less than a copy per span;
  // such a row keeps no spans. Any other row lists its spans left to right (none when it is all key).
  bool IsSelectRow(uint32_t row) const { return selectRow[row] != 0; }
  // From the row's first opaque pixel to one past its last; begin equals end for a row that is all key.
  const OpaqueSpan& RowExtent(uint32_t row) const { return extents[row]; }
  const OpaqueSpan* RowBegin(uint32_t row) const { return spans + rowStart[row]; }
  const OpaqueSpan* RowEnd(uint32_t row) const { return spans + rowStart[row + 1]; }

 private:
  uint32_t* rowStart = nullptr;  // height + 1 offsets into spans; the one block of the table
  uint8_t* selectRow = nullptr;
  OpaqueSpan* extents = nullptr;  // height of them
  OpaqueSpan* spans = nullptr;
  uint16_t key = 0;
};
