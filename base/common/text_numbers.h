// Numbers written in text: decimal only, read in the C locale, stopping at the first byte that does not fit.
#pragma once

// The leading decimal integer ([blanks][sign]digits), saturated to 32 bits; 0 when there are no digits.
int TextToInt(const char* text);
// The same for a number written unsigned ("%u"): a value above the int range that fits 32 bits gives those
// bits, so a negative number written that way reads back as itself.
int TextToIntBits(const char* text);
// The leading decimal number ([blanks][sign]digits[.digits][e[sign]digits]); 0 when there is none. "inf",
// "nan" and hexadecimal are no decimal numbers; a number too large for a double gives plus or minus HUGE_VAL.
double TextToDouble(const char* text);
