// Tiles: a layer of cells, each showing one tile of a tile picture, repainted where it was marked dirty.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/ref_counting.h"

class Tiles : public GraphObject {
 public:
  // Marks dirty every cell the rectangle, widened by half a tile, touches.
  virtual void InvalidateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
};
