// Saved games and the high-score table read as the program reads them: unscrambled, and their blocks' values.
#pragma once
#include <cstdint>
#include <string>

#include "base/common/mini_string.h"
#include "base/common/scramble.h"
#include "support/test_folder.h"

// The file's text unscrambled; empty when there is none.
inline std::string Unscrambled(const std::string& path) {
  std::string scrambled = ReadTestFile(path);
  MiniString plain = UnscrambleText(MiniString(scrambled.c_str(), uint32_t(scrambled.size())), ScrambleKey());
  return std::string(plain.CStr(), plain.Length());
}

// The value of the first "key=" line after the first line that equals the block's name.
inline std::string SaveValue(const std::string& text, const std::string& block, const std::string& key) {
  size_t start = text.find("\n" + block + "\n");
  if (start == std::string::npos) return "";
  size_t end = text.find("\n}", start);
  size_t at = text.find("\n" + key + "=", start);
  if (at == std::string::npos || at > end) return "";
  at += key.size() + 2;
  return text.substr(at, text.find('\n', at) - at);
}
