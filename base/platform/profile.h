// Settings files in the key=value form of options.ini, read and written with the classic profile rules.
#pragma once
#include <cstdint>

namespace platform {

// Copies the value of [section] key from the file into out (at most size - 1 bytes, always terminated) and
// returns the number of bytes copied. Section and key match case-insensitively, the first match wins, blanks
// around the value and one pair of enclosing quotes are dropped. A missing file, section or key copies the default.
uint32_t GetProfileString(const char* section, const char* key, const char* defaultValue, char* out, uint32_t size,
                          const char* programPath);

// Sets [section] key=value, editing the line in place and keeping every other line; a missing key is added at the
// end of its section, a missing section at the end of the file, a missing file is created. The file is replaced
// atomically; false when it could not be written.
bool WriteProfileString(const char* section, const char* key, const char* value, const char* programPath);

}  // namespace platform
