// The line editor's keys and characters.
#include "base/framework/text_input.h"

#include "base/platform/key_state.h"

// The cursor starts at 0, so characters typed at once go in front of the initial text.
TextInput::TextInput(const char* initialText, uint32_t maximum)
    : text(initialText), maximumLength(maximum), savedText(initialText) {
  if (text.Length() > maximumLength) text.Resize(maximumLength);
}

TextInput::~TextInput() = default;

bool TextInput::OnKey(int virtualKey) {
  int length = static_cast<int>(text.Length());
  switch (virtualKey) {
    case platform::VK_BACK:
      if (length == 0 || cursor <= 0) return false;
      // The cursor moves first so that it indexes the byte to its left: in "abc" with the cursor
      // at 2, "b" goes and the cursor ends at 1.
      --cursor;
      text.Erase(static_cast<uint32_t>(cursor), 1);
      return true;
    case platform::VK_RETURN:
      done = true;
      // The accepted text becomes the one that a later Escape or F10 brings back.
      savedText = text;
      return true;
    case platform::VK_ESCAPE:
    case platform::VK_F10:
      done = true;
      text = savedText;
      return true;
    case platform::VK_LEFT:
      if (cursor > 0) --cursor;
      return true;
    case platform::VK_RIGHT:
      if (cursor < length) ++cursor;
      return true;
    case platform::VK_HOME:
      cursor = 0;
      return true;
    case platform::VK_END:
      cursor = length;
      return true;
    case platform::VK_DELETE:
      if (length == 0) return false;
      // Deleting the last character steps the cursor back onto the new last one: "abc" at 2
      // becomes "ab" at 1. Elsewhere the cursor stays and the following text moves up to it.
      if (cursor == length - 1) {
        text.Erase(static_cast<uint32_t>(cursor), 1);
        cursor = cursor > 0 ? cursor - 1 : 0;
      } else if (cursor >= 0 && cursor < length) {
        text.Erase(static_cast<uint32_t>(cursor), 1);
      }
      return true;
    default:
      return true;
  }
}

bool TextInput::OnChar(char character) {
  // The cast lets bytes from 128 up through; as a signed char they would be negative and be
  // refused as control characters.
  if (static_cast<unsigned char>(character) < 32) return false;
  if (text.Length() >= maximumLength) return false;
  if (text.Empty()) {
    text += character;
    cursor = 1;
    return true;
  }
  uint32_t at = cursor < 0 ? 0 : static_cast<uint32_t>(cursor);
  text.Insert(at, 1, character);
  // The length already counts the new character, so the cursor lands just after it: "ab" at 1 with
  // "x" gives "axb" at 2, and at 2 gives "abx" at 3.
  cursor = static_cast<int>(at > text.Length() - 1 ? text.Length() : at + 1);
  return true;
}
