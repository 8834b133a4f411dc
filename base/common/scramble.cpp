// Scrambling with a repeating key word; the arithmetic takes bytes as signed, as the files in use were made.
#include "base/common/scramble.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kKey[] = TOFFEEDEN_SCRAMBLE_KEY;

constexpr bool IsLowerCaseWord(const char* word, int length) {
  for (int i = 0; i < length; ++i)
    if (word[i] < 'a' || word[i] > 'z') return false;
  return word[length] == '\0';
}
static_assert(IsLowerCaseWord(kKey, 9), "the scramble key is a word of 9 lower-case letters");

// sign is +1 to scramble, -1 to unscramble. A negative sum wraps to 2^32 + sum, and 2^32 mod 255 = 1, which is
// why unscrambling still inverts scrambling for bytes 1-127.
MiniString Combine(const MiniString& text, const char* key, int sign) {
  uint32_t keyLength = key ? static_cast<uint32_t>(strlen(key)) : 0;
  if (keyLength == 0) return text;
  MiniString result;
  result.Resize(text.Length());
  for (uint32_t i = 0; i < text.Length(); ++i) {
    int32_t t = static_cast<int8_t>(text[i]);
    int32_t k = static_cast<int8_t>(key[i % keyLength]);
    uint32_t sum = static_cast<uint32_t>((t - 1) + sign * (k - 1));
    result[i] = static_cast<char>(sum % 255 + 1);
  }
  return result;
}

}  // namespace

const char* ScrambleKey() { return kKey; }

MiniString ScrambleText(const MiniString& text, const char* key) { return Combine(text, key, +1); }

MiniString UnscrambleText(const MiniString& text, const char* key) { return Combine(text, key, -1); }
