// Small floating-point routines of the game's movement code.
#pragma once

// Sine and cosine in radians; 0 when |x| is 2^63 or more, where the processor's instruction gave up.
float FastSin(float x);
float FastCos(float x);
float FastSqrt(float x);
float FastAbs(float x);
// Toward zero, saturated to the int range (NaN gives INT_MIN), so no position or clock overflows the conversion.
int TruncToInt(float x);
