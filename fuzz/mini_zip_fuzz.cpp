// Fuzz target: the zip directory walk; every entry found is read whole, so a bad offset shows under ASan.
#include <cstddef>
#include <cstdint>

#include "base/common/mini_zip.h"
#include "fuzz_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DropTheLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MiniZip zip(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
  volatile uint32_t sum = 0;
  for (uint32_t i = 0; i < zip.EntryCount(); ++i) {
    uint32_t entrySize = 0;
    const char* bytes = zip.Find(zip.Entry(i).name, &entrySize);
    if (!bytes || entrySize != zip.Entry(i).size) __builtin_trap();
    for (uint32_t b = 0; b < entrySize; ++b) sum = sum + static_cast<unsigned char>(bytes[b]);
  }
  return 0;
}
