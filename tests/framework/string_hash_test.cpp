// StringHash: signed bytes, wrapping arithmetic.
#include "base/framework/string_hash.h"

#include <gtest/gtest.h>

TEST(StringHash, SignedBytesAndWrapping) {
  struct Case {
    MiniString text;
    int32_t expected;
  } cases[] = {
      {"", 0},
      {"A", 65},
      {MiniString("\xff", 1), -1},
      {"AB", 65 * 5 + 66},
      {"zzzzzzzzzzzzzzzzzz", 0},  // filled in below: a long text wraps instead of overflowing
  };
  uint32_t h = 0;
  for (int i = 0; i < 18; ++i) h = h * 5u + 'z';
  cases[4].expected = static_cast<int32_t>(h);
  for (const Case& c : cases) EXPECT_EQ(StringHash(c.text), c.expected) << c.text.CStr();
}
