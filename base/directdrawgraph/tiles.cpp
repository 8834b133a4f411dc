// TilesImpl: the cells with their dirty, background and drawn flags, and the redraw that repaints only what
// was flagged, letting the display's background show through the tiles' transparent pixels.
#include <cstdint>
#include <cstring>
#include <new>

#include "base/common/fatal.h"
#include "base/common/mini_string.h"
#include "base/directdrawgraph/directdrawmain.h"
#include "base/directdrawgraph/graph_makers.h"
#include "base/directdrawgraph/picture_object.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"

namespace {

// The same touching rule as the display's view test, one axis at a time.
bool SpanMeets(int64_t low, int64_t high, int32_t viewLow, int32_t viewHigh) {
  auto clamp = [](int64_t v) {
    return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
  };
  return IntersectRects(nullptr, Rect{clamp(low), 0, clamp(high), 0}, Rect{viewLow, 0, viewHigh, 0});
}

class TilesImpl : public PictureObject<Tiles> {
 public:
  // The picture is this layer's own copy, not shared through the cache.
  TilesImpl(const char* pictureName, int32_t cols, int32_t rowCount, int32_t tw, int32_t th)
      : PictureObject(LoadSurface16(pictureName, false)),
        tileWidth(uint32_t(tw)),
        tileHeight(uint32_t(th)),
        columns(cols),
        rows(rowCount),
        name(pictureName) {
    if (columns > 0 && rows > 0) {
      cellCount = size_t(columns) * size_t(rows);
      // Cells, then the dirty, background and drawn flags, in one block.
      const size_t bytesPerCell = sizeof(int32_t) + 3;
      if (cellCount <= SIZE_MAX / bytesPerCell) block = static_cast<uint8_t*>(AllocateBytes(cellCount * bytesPerCell));
      if (!block) OutOfMemory("TilesImpl::TilesImpl: new data", "base\\directdrawgraph\\tiles", 91);
      cells = reinterpret_cast<int32_t*>(block);
      dirty = block + cellCount * sizeof(int32_t);
      background = dirty + cellCount;
      drawn = background + cellCount;
      memset(cells, 0, cellCount * sizeof(int32_t));
      memset(dirty, 1, cellCount);
      memset(background, 1, cellCount);
      memset(drawn, 0, cellCount);
    }
  }
  ~TilesImpl() override { FreeBytes(block); }

  bool Draw(int32_t x, int32_t y) override;

  void InvalidateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    if (!cells || tileWidth == 0 || tileHeight == 0) return;
    int64_t tw = tileWidth, th = tileHeight;
    // Widened by half a tile so that sprites straddling a cell edge repaint both sides; the ranges are kept to
    // the grid, which flags the same cells in bounded time.
    int64_t firstColumn = (left - tw / 2) / tw, endColumn = (right + tw + tw / 2) / tw;
    int64_t firstRow = (top - th / 2) / th, endRow = (bottom + th + th / 2) / th;
    if (firstColumn < 0) firstColumn = 0;
    if (firstRow < 0) firstRow = 0;
    if (endColumn > columns) endColumn = columns;
    if (endRow > rows) endRow = rows;
    for (int64_t row = firstRow; row < endRow; ++row)
      for (int64_t column = firstColumn; column < endColumn; ++column)
        InvalidateCell(static_cast<int32_t>(column), static_cast<int32_t>(row));
  }

  void InvalidateCell(int32_t column, int32_t row) override {
    if (InGrid(column, row)) dirty[Index(column, row)] = 1;
  }
  void InvalidateAll() override {
    if (cells) memset(dirty, 1, cellCount);
  }
  bool IsDrawn(int32_t column, int32_t row) override { return InGrid(column, row) && drawn[Index(column, row)]; }
  void ClearDrawn() override {
    if (cells) memset(drawn, 0, cellCount);
  }
  bool SetCells(const int32_t* indices) override {
    if (!indices || !cells) return false;
    memcpy(cells, indices, cellCount * sizeof(int32_t));
    return true;
  }
  bool SetCell(int32_t column, int32_t row, int32_t index) override {
    if (!InGrid(column, row)) return false;
    cells[Index(column, row)] = index;
    return true;
  }
  int32_t GetCell(int32_t column, int32_t row) override { return InGrid(column, row) ? cells[Index(column, row)] : 0; }
  int32_t GetCols() override { return columns; }
  int32_t GetRows() override { return rows; }
  uint32_t GetTileWidth() override { return tileWidth; }
  uint32_t GetTileHeight() override { return tileHeight; }

 private:
  bool InGrid(int32_t column, int32_t row) const {
    return cells && uint32_t(column) < uint32_t(columns) && uint32_t(row) < uint32_t(rows);
  }
  size_t Index(int32_t column, int32_t row) const { return size_t(row) * size_t(columns) + size_t(column); }

  // Where the tile of that index lies in the picture; false for an index the picture does not hold.
  bool TileRect(int32_t index, Rect& rect) const {
    if (index < 0) return false;
    int64_t offset = int64_t(index) * tileWidth, pictureWidth = image->GetWidth();
    int64_t left = offset % pictureWidth, top = offset / pictureWidth * tileHeight;
    if (top >= int64_t(image->GetHeight())) return false;
    rect = Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + tileWidth),
                static_cast<int32_t>(top + tileHeight)};
    return true;
  }

  // The part of a tile cut off by the picture's edge is not drawn.
  void PaintTile(Surface* screen, int32_t x, int32_t y, int32_t index, bool keyed) {
    Rect from;
    if (TileRect(index, from)) screen->Blt(x, y, image, &from, keyed);
  }

  bool fullRedraw = true;
  uint32_t tileWidth;
  uint32_t tileHeight;
  int32_t columns;
  int32_t rows;
  size_t cellCount = 0;
  uint8_t* block = nullptr;
  int32_t* cells = nullptr;
  MiniString name;
  uint8_t* dirty = nullptr;
  uint8_t* background = nullptr;  // the cell's area holds background painted under its tile by the last draw
  uint8_t* drawn = nullptr;
};

bool TilesImpl::Draw(int32_t x, int32_t y) {
  if (!image || !cells) return false;
  Display* display = GetGraph()->GetDisplay();
  Surface* screen = display ? display->GetScreen() : nullptr;
  if (!screen) return false;
  bool addBackOn = display->IsAddBackEnabled();
  DD_Display* withBackground = addBackOn ? dynamic_cast<DD_Display*>(display) : nullptr;
  if (image->GetWidth() == 0 || image->GetHeight() == 0 || tileWidth == 0 || tileHeight == 0) return false;

  if (fullRedraw) {
    // Every cell, seen or not; the dirty flags stay set, so the next draw repaints the visible ones again.
    memset(drawn, 1, cellCount);
    for (int32_t row = 0; row < rows; ++row)
      for (int32_t column = 0; column < columns; ++column)
        PaintTile(screen, static_cast<int32_t>(x + int64_t(column) * tileWidth),
                  static_cast<int32_t>(y + int64_t(row) * tileHeight), cells[Index(column, row)], false);
    fullRedraw = false;
    return true;
  }

  memset(drawn, 0, cellCount);
  Rect view;
  display->GetViewRect(&view);
  for (int32_t row = 0; row < rows; ++row) {
    int64_t top = y + int64_t(row) * tileHeight;
    if (!SpanMeets(top, top + tileHeight, view.top, view.bottom)) continue;
    for (int32_t column = 0; column < columns; ++column) {
      int64_t left = x + int64_t(column) * tileWidth;
      if (!SpanMeets(left, left + tileWidth, view.left, view.right)) continue;
      size_t i = Index(column, row);
      int32_t px = static_cast<int32_t>(left), py = static_cast<int32_t>(top);
      // Last frame's background under the tile goes; the plain tile comes back.
      if (background[i] && addBackOn) PaintTile(screen, px, py, cells[i], false);
      if (!dirty[i]) {
        if (addBackOn) background[i] = 0;
        continue;
      }
      if (addBackOn) {
        if (withBackground) withBackground->DrawAddBackAt(px, py);
        PaintTile(screen, px, py, cells[i], true);
        background[i] = 1;
      } else {
        PaintTile(screen, px, py, cells[i], false);
      }
      drawn[i] = 1;
      dirty[i] = 0;
    }
  }
  return true;
}

}  // namespace

Tiles* MakeTiles(const char* name, int32_t columns, int32_t rows, int32_t tileWidth, int32_t tileHeight) {
  return new (std::nothrow) TilesImpl(name, columns, rows, tileWidth, tileHeight);
}
