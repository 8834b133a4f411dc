// Feeds arbitrary bytes to the BMP reader: it must refuse or read them without touching memory it does not own.
#include <cstddef>
#include <cstdint>

#include "base/directdrawgraph/image_loaders.h"
#include "base/directdrawgraph/surface_16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One surface for the whole run: each read replaces its pixels, and no destructor writes to the log.
  static Surface16Base* surface = new Surface16Base(0u, 0u);
  ReadBmp(*surface, data, size);
  return 0;
}
