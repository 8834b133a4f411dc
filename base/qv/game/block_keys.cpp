// Numbers from property blocks, by the data files' rules: decimal, C locale, stopping at the first bad byte.
#include "base/qv/game/block_keys.h"

#include <cmath>

#include "base/common/property_block.h"
#include "base/common/text_numbers.h"

// A missing or empty value leaves the field alone and returns false, so a default set beforehand
// survives. Finiteness is tested after narrowing, so a double too large for float also ends as 0.
bool ReadFloatKey(const PropertyBlock& block, const char* key, float* field) {
  const MiniString& value = block.GetValue(key);
  if (value.Empty()) return false;
  float number = static_cast<float>(TextToDouble(value.CStr()));
  *field = std::isfinite(number) ? number : 0.0f;
  return true;
}

// Only a value that was read is clamped, not a default already in the field. With low 1, a
// non-finite number becomes 0 and then 1.
bool ReadFloatKeyWithin(const PropertyBlock& block, const char* key, float low, float high, float* field) {
  if (!ReadFloatKey(block, key, field)) return false;
  *field = *field < low ? low : (*field > high ? high : *field);
  return true;
}

// Zero is a valid speed. With a default of 2, "-3" stores 2 and still returns true, because the
// key was present.
bool ReadSpeedKey(const PropertyBlock& block, const char* key, float defaultSpeed, float* field) {
  const MiniString& value = block.GetValue(key);
  if (value.Empty()) return false;
  float number = static_cast<float>(TextToDouble(value.CStr()));
  *field = std::isfinite(number) && number >= 0 ? number : defaultSpeed;
  return true;
}

bool ReadIntKey(const PropertyBlock& block, const char* key, int* field) {
  const MiniString& value = block.GetValue(key);
  if (value.Empty()) return false;
  *field = TextToInt(value.CStr());
  return true;
}

bool ReadIntBitsKey(const PropertyBlock& block, const char* key, int* field) {
  const MiniString& value = block.GetValue(key);
  if (value.Empty()) return false;
  *field = TextToIntBits(value.CStr());
  return true;
}

// The cast keeps the bit pattern, so an int of -1 is stored as 4294967295. The local keeps the
// field unchanged on failure.
bool ReadUIntKey(const PropertyBlock& block, const char* key, uint32_t* field) {
  int number = 0;
  if (!ReadIntBitsKey(block, key, &number)) return false;
  *field = static_cast<uint32_t>(number);
  return true;
}
