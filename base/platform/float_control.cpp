// Masking floating-point exceptions through the C library, which sets both the x87 and the SSE control words.
#include "base/platform/float_control.h"

#include <fenv.h>

namespace platform {

void MaskFloatingPointExceptions() {
  feclearexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
}

}  // namespace platform
