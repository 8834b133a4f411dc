// Sine, cosine, square root, absolute value and truncation of floats.
#include "base/framework/fast_math.h"

#include <climits>
#include <cmath>

namespace {
constexpr float kOutOfRange = 9.2233720368547758e18f;  // 2^63
}

// NaN needs its own test because its comparison with the limit is false.
float FastSin(float x) { return std::fabs(x) >= kOutOfRange || std::isnan(x) ? 0.0f : std::sin(x); }
float FastCos(float x) { return std::fabs(x) >= kOutOfRange || std::isnan(x) ? 0.0f : std::cos(x); }
float FastSqrt(float x) { return std::sqrt(x); }
float FastAbs(float x) { return std::fabs(x); }

int TruncToInt(float x) {
  // The negated test is also true for NaN. -2^31 itself leaves here too, and INT_MIN is exactly
  // its value.
  if (!(x > -2147483648.0f)) return INT_MIN;
  if (x >= 2147483648.0f) return INT_MAX;
  return static_cast<int>(x);
}
