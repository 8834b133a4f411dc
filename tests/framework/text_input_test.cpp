// The line editor's keys and characters as one table of sequences.
#include "base/framework/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/key_state.h"

namespace {

// One step of a sequence: a key when key is set, else a character.
struct Step {
  // Zero marks a character step, so key code 0 cannot be put in a sequence.
  int key;
  char character;
};
Step Key(int key) { return {key, 0}; }
Step Char(char c) { return {0, c}; }

// One character step per byte, stopping at the terminator.
std::vector<Step> Letters(const char* text) {
  std::vector<Step> steps;
  for (const char* p = text; *p; ++p) steps.push_back(Char(*p));
  return steps;
}

}  // namespace

TEST(TextInput, KeyAndCharacterSequences) {
  using namespace platform;
  // The cursor is a byte position from 0 to the text's length, and lastResult is the answer to the
  // final step only.
  struct Case {
    const char* what;
    const char* initial;
    int startCursor;  // -1: leave it where construction put it
    std::vector<Step> steps;
    const char* text;
    int cursor;
    bool done;
    bool lastResult;
    const char* saved;
  } cases[] = {
      {"20 letters keep 16", "", -1, Letters("abcdefghijklmnopqrst"), "abcdefghijklmnop", 16, false, false, ""},
      {"a b Left x", "", -1, {Char('a'), Char('b'), Key(VK_LEFT), Char('x')}, "axb", 2, false, true, ""},
      {"Backspace at 0", "abc", 0, {Key(VK_BACK)}, "abc", 0, false, false, "abc"},
      {"Backspace on empty", "", -1, {Key(VK_BACK)}, "", 0, false, false, ""},
      {"Backspace in the middle", "abc", 2, {Key(VK_BACK)}, "ac", 1, false, true, "abc"},
      {"Delete on the last byte", "abc", 2, {Key(VK_DELETE)}, "ab", 1, false, true, "abc"},
      {"Delete at 0", "abc", 0, {Key(VK_DELETE)}, "bc", 0, false, true, "abc"},
      {"End then Delete", "abc", 0, {Key(VK_END), Key(VK_DELETE)}, "abc", 3, false, true, "abc"},
      {"Delete on empty", "", -1, {Key(VK_DELETE)}, "", 0, false, false, ""},
      {"Delete the only byte", "a", 0, {Key(VK_DELETE)}, "", 0, false, true, "a"},
      {"Right stops at the end", "ab", 0, {Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT)}, "ab", 2, false, true, "ab"},
      {"Left stops at 0", "ab", 0, {Key(VK_LEFT)}, "ab", 0, false, true, "ab"},
      {"Home", "ab", 2, {Key(VK_HOME)}, "ab", 0, false, true, "ab"},
      {"Tab is refused", "", -1, {Char('\t')}, "", 0, false, false, ""},
      {"high bytes are printable", "", -1, {Char('\xe9')}, "\xe9", 1, false, true, ""},
      {"Enter commits",
       "NONAME",
       0,
       {Key(VK_END), Key(VK_BACK), Char('X'), Key(VK_RETURN)},
       "NONAMX",
       6,
       true,
       true,
       "NONAMX"},
      {"Esc restores", "NONAME", 0, {Key(VK_HOME), Char('Z'), Key(VK_ESCAPE)}, "NONAME", 1, true, true, "NONAME"},
      {"F10 restores", "ab", 0, {Char('c'), Key(VK_F10)}, "ab", 1, true, true, "ab"},
      {"other keys do nothing", "ab", 1, {Key(VK_F1), Key(VK_SPACE)}, "ab", 1, false, true, "ab"},
  };
  for (const Case& c : cases) {
    TextInput input(c.initial, 16);
    // Set directly after construction; the rows with -1 all start from empty text.
    if (c.startCursor >= 0) input.cursor = c.startCursor;
    bool result = true;
    for (const Step& step : c.steps) result = step.key ? input.OnKey(step.key) : input.OnChar(step.character);
    EXPECT_STREQ(input.text.CStr(), c.text) << c.what;
    EXPECT_EQ(input.cursor, c.cursor) << c.what;
    EXPECT_EQ(input.done, c.done) << c.what;
    EXPECT_EQ(result, c.lastResult) << c.what;
    EXPECT_STREQ(input.savedText.CStr(), c.saved) << c.what;
  }
}

// The cut text already fills the limit, so one more character is refused.
TEST(TextInput, ALongInitialTextIsCutButSavedWhole) {
  TextInput input("abcdefghijklmnopqrstuvwxyz", 16);
  EXPECT_EQ(input.text.Length(), 16u);
  EXPECT_EQ(input.savedText.Length(), 26u);
  EXPECT_FALSE(input.OnChar('z'));
}
