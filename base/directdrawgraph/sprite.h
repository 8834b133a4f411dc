// Sprite: a picture cut into a grid of equal frames.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/ref_counting.h"

class Sprite : public GraphObject {
 public:
  virtual void SetGrid(uint32_t columns, uint32_t rows) = 0;
};
