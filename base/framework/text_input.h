// TextInput: the one-line editor behind the player's name entry.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

class TextInput {
 public:
  // The text (not the saved text) is cut to the maximum length.
  TextInput(const char* initialText, uint32_t maximumLength);
  virtual ~TextInput();

  // Edits by virtual key; false only for Backspace or Delete that had nothing to remove.
  bool OnKey(int virtualKey);
  // Inserts a printable character at the cursor; false below 32 or when the text is full.
  bool OnChar(char character);

  MiniString text;
  uint32_t maximumLength;
  int cursor = 0;
  bool done = false;
  MiniString savedText;
};
