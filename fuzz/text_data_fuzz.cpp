// Fuzz target: the lenient text data parser, and the block writer on whatever it read.
#include <cstddef>
#include <cstdint>

#include "base/common/property_file.h"
#include "fuzz_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DropTheLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PropertyFile file(MiniString(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size)));
  for (uint32_t i = 0; i <= file.BlockCount(); ++i) {
    PropertyBlock block = file.GetBlock(i);
    for (uint32_t p = 0; p < block.PairCount(); ++p) {
      if (!block.Find(block.Pair(p).key.CStr())) __builtin_trap();
      ParseCharValue(block.Pair(p).value);
    }
    PropertyFile again(block.ToText());
    if (again.BlockCount() != 1) __builtin_trap();  // a written block reads back as one block
  }
  return 0;
}
