// Fuzz target: an options.ini of any bytes reads without harm, and a write of a key reads back while every
// other key the program reads keeps its value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/common/ini_file.h"
#include "fuzz_log.h"

namespace {

struct Key {
  const char* section;
  const char* key;
};
const Key kKeys[] = {{"language", "folder"},    {"language", "text"},     {"joy", "enabled"},
                     {"joy", "sensitivity"},    {"music", "default"},     {"cursor", "sprite"},
                     {"cursor", "anim_type"},   {"game", "speed"},        {"screen", "fullscreen"},
                     {"audio", "music_volume"}, {"audio", "sound_volume"}};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// The values as the program reads them, the written key left out.
void ReadAll(IniFile& ini, size_t skip, MiniString* values) {
  for (size_t i = 0; i < kKeyCount; ++i) {
    if (i == skip) continue;
    values[i] = ini.GetString(kKeys[i].section, kKeys[i].key, "<none>");
    if (values[i].Length() > 255) abort();
    ini.GetInt(kKeys[i].section, kKeys[i].key, 7);
    ini.GetFloat(kKeys[i].section, kKeys[i].key, 7.0f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DropTheLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = fopen("options.ini", "wb");
  if (!file) return 0;
  fwrite(data, 1, size, file);
  fclose(file);

  IniFile ini("options.ini", 0);
  // The key written is the one the program writes most, chosen by the input so that each gets its turn.
  size_t written = size > 0 ? data[0] % kKeyCount : 0;
  MiniString before[kKeyCount], after[kKeyCount];
  ReadAll(ini, written, before);
  if (!ini.WriteInt(kKeys[written].section, kKeys[written].key, 1234)) return 0;
  if (ini.GetInt(kKeys[written].section, kKeys[written].key, 0) != 1234) abort();
  ReadAll(ini, written, after);
  for (size_t i = 0; i < kKeyCount; ++i)
    if (i != written && before[i] != after[i]) abort();
  return 0;
}
