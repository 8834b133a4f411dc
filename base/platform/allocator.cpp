// The allocator setting of the program, made once.
#include "base/platform/allocator.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemoryForReuse() {
#ifdef M_TRIM_THRESHOLD
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

}  // namespace platform
