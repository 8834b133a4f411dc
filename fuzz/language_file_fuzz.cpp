// Fuzz target: the language file reader, and every text the program formats filled in as the program does.
#include <cstddef>
#include <cstdint>

#include "base/framework/text_table.h"
#include "fuzz_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DropTheLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextTable table;
  ParseTextFile(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), table);
  KeepOnlySafeFormats(table);
  table.Sort();
  static TextTable builtIn = [] {
    TextTable t;
    LoadDefaultTexts(t);
    return t;
  }();
  for (uint32_t i = 0; i < builtIn.Count(); ++i) {
    const MiniString& key = builtIn.Entry(i).key;
    const MiniString* text = table.Find(key);
    // The callers pass at most two integers; a text that survived the check must take exactly those.
    if (text && IsFormatKey(key)) StringFormat(text->CStr(), 3, 4);
  }
  for (uint32_t i = 0; i < table.Count(); ++i)
    if (!table.Find(table.Entry(i).key)) __builtin_trap();
  return 0;
}
