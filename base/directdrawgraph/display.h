// Display: the screen, one per run, with the 16-bit screen surface everything is drawn into.
#pragma once
#include "base/directdrawgraph/ref_counting.h"

class Surface;

class Display : public RefObject {
 public:
  // The screen surface; no reference added.
  virtual Surface* GetScreen() = 0;
};
