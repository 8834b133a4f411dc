// StringHash over the bytes of a text, each taken as a signed 8-bit value whatever char is on this machine.
#include "base/framework/string_hash.h"

int32_t StringHash(const MiniString& text) {
  uint32_t h = 0;
  for (uint32_t i = 0; i < text.Length(); ++i)
    h = h * 5u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(text[i])));
  return static_cast<int32_t>(h);
}
