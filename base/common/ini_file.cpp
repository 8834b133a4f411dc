// IniFile over the layer's profile reader and writer; numbers are read in the C locale, whatever the user's.
#include "base/common/ini_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/common/folders.h"
#include "base/platform/profile.h"

IniFile::IniFile(const char* fileName, int inExeDir) {
  if (inExeDir == 1) file = GetExeDir();
  file += fileName;
}

IniFile::~IniFile() = default;

MiniString IniFile::GetString(const char* section, const char* key, const char* defaultValue) {
  char value[256];
  uint32_t n = platform::GetProfileString(section, key, "", value, sizeof value, file.CStr());
  if (n == 0) return MiniString(defaultValue);
  return MiniString(value, n);
}

bool IniFile::WriteString(const char* section, const char* key, const char* value) {
  return platform::WriteProfileString(section, key, value, file.CStr());
}

int IniFile::GetInt(const char* section, const char* key, int defaultValue) {
  MiniString value = GetString(section, key, "");
  if (value.Empty()) return defaultValue;
  // Integers are 32-bit: a longer run of digits saturates instead of wrapping.
  long long number = strtoll(value.CStr(), nullptr, 10);
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

bool IniFile::WriteInt(const char* section, const char* key, int value) {
  return WriteString(section, key, StringFormat("%d", value).CStr());
}

namespace {

// Length of the leading decimal number ([blanks][sign]digits[.digits][e[sign]digits]); "inf", "nan" and hex
// are no decimal numbers.
size_t DecimalPrefix(const char* text) {
  size_t i = 0;
  while (text[i] == ' ' || text[i] == '\t') ++i;
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t digits = 0;
  while (isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (text[i] == '.') {
    ++i;
    while (isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    if (isdigit(static_cast<unsigned char>(text[j]))) {
      while (isdigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

float IniFile::GetFloat(const char* section, const char* key, float defaultValue) {
  MiniString value = GetString(section, key, "");
  if (value.Empty()) return defaultValue;
  size_t n = DecimalPrefix(value.CStr());
  if (n == 0) return 0.0f;
  MiniString number(value.CStr(), static_cast<uint32_t>(n));
  float result = static_cast<float>(strtod(number.CStr(), nullptr));  // the program never changes LC_NUMERIC
  if (std::isinf(result) && result > 0) return defaultValue;
  return result;
}
