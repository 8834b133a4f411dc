// Decimal numbers in text, whatever the user's locale (the program never changes LC_NUMERIC).
#include "base/common/text_numbers.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "base/common/mini_string.h"

namespace {

// The cast matters where char is signed: isdigit is undefined for negative values other than EOF.
bool IsDigit(char c) { return isdigit(static_cast<unsigned char>(c)) != 0; }

// Length of the leading decimal number; 0 when the text has none.
uint32_t DecimalPrefix(const char* text) {
  uint32_t i = 0;
  while (text[i] == ' ' || text[i] == '\t') ++i;
  if (text[i] == '+' || text[i] == '-') ++i;
  uint32_t digits = 0;
  while (IsDigit(text[i])) ++i, ++digits;
  // Digits on either side of the point are enough: "5." and ".5" are numbers, a lone "." is not.
  if (text[i] == '.') {
    ++i;
    while (IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    uint32_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    // An exponent counts only with a digit behind it: "12e+3" gives 5, "12e+" gives 2.
    if (IsDigit(text[j])) {
      while (IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

int TextToInt(const char* text) {
  long long number = strtoll(text, nullptr, 10);
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

// Values from 2^31 to 2^32 - 1 keep their 32-bit pattern, so "4294967295" gives -1 where TextToInt
// gives INT_MAX.
int TextToIntBits(const char* text) {
  long long number = strtoll(text, nullptr, 10);
  if (number > INT_MAX && number <= static_cast<long long>(UINT32_MAX))
    return static_cast<int>(static_cast<uint32_t>(number));
  return TextToInt(text);
}

double TextToDouble(const char* text) {
  uint32_t n = DecimalPrefix(text);
  if (n == 0) return 0.0;
  // Passing only the prefix keeps strtod from reading forms such as hexadecimal: "0x1A" is cut to
  // "0".
  MiniString number(text, n);
  return strtod(number.CStr(), nullptr);
}
