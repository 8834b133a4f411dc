// Tiles: a layer of cells, each showing one tile of a tile picture, repainted where it was marked dirty.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/ref_counting.h"

// Columns and rows are compared as unsigned values, so negative ones lie outside the grid.
class Tiles : public GraphObject {
 public:
  // The first draw paints every cell; later ones repaint the dirty cells in the display's view.
  virtual bool Draw(int32_t x, int32_t y) = 0;
  // Marks dirty every cell the rectangle, widened by half a tile, touches.
  virtual void InvalidateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void InvalidateCell(int32_t column, int32_t row) = 0;
  virtual void InvalidateAll() = 0;
  // True when the latest draw painted the cell.
  virtual bool IsDrawn(int32_t column, int32_t row) = 0;
  virtual void ClearDrawn() = 0;
  // Columns x rows tile indices, row after row.
  virtual bool SetCells(const int32_t* cells) = 0;
  virtual bool SetCell(int32_t column, int32_t row, int32_t index) = 0;
  virtual int32_t GetCell(int32_t column, int32_t row) = 0;
  virtual int32_t GetCols() = 0;
  virtual int32_t GetRows() = 0;
  virtual uint32_t GetTileWidth() = 0;
  virtual uint32_t GetTileHeight() = 0;
};
