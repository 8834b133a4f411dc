// Byte-wise scrambling of saved games and the high-score table: it hides their text, it protects nothing.
#pragma once
#include "base/common/mini_string.h"

// The build's 9-letter key word.
const char* ScrambleKey();

// Each output byte lies in 1-255; text of bytes 1-127 scrambled with a lower-case key lies in 97-248, so a
// scrambled text holds no line break and no zero byte. Unscrambling with the same key gives such text back.
MiniString ScrambleText(const MiniString& text, const char* key);
MiniString UnscrambleText(const MiniString& text, const char* key);
