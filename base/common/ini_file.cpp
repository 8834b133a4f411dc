// IniFile over the layer's profile reader and writer; numbers are read in the C locale, whatever the user's.
#include "base/common/ini_file.h"

#include <cmath>

#include "base/common/folders.h"
#include "base/common/text_numbers.h"
#include "base/platform/profile.h"

// Fixes a settings file's path at construction and then asks the profile layer on each call,
// holding no values in between. The numeric readers go through GetString with an empty default, so
// a missing key and an empty value both end in the caller's default.
IniFile::IniFile(const char* fileName, int inExeDir) {
  // Only the value 1 adds the folder; with another value the name is used as given.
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
  return TextToInt(value.CStr());
}

bool IniFile::WriteInt(const char* section, const char* key, int value) {
  return WriteString(section, key, StringFormat("%d", value).CStr());
}

float IniFile::GetFloat(const char* section, const char* key, float defaultValue) {
  MiniString value = GetString(section, key, "");
  if (value.Empty()) return defaultValue;
  float result = static_cast<float>(TextToDouble(value.CStr()));
  // Only plus infinity is replaced: 1e39 is beyond float and gives the default, while -1e39 comes
  // back as minus infinity.
  if (std::isinf(result) && result > 0) return defaultValue;
  return result;
}
