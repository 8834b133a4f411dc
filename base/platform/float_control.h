// The floating-point environment of the process.
#pragma once

namespace platform {

// Clears the floating-point status and masks every floating-point exception, so that overflow, division by
// zero and invalid operations give infinities and NaNs instead of traps. Integer division by zero still traps.
void MaskFloatingPointExceptions();

}  // namespace platform
