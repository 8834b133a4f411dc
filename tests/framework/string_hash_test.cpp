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
      {MiniString("\x80"
                  "a",
                  2),
       -128 * 5 + 97},
      // Worked out by hand (Python's arithmetic modulo 2^32): long texts wrap instead of overflowing.
      {"zzzzzzzzzzzzzzzzzz", 1897520188},
      {MiniString("toffeeden\xe9level", 15), -1552379071},
  };
  for (const Case& c : cases) EXPECT_EQ(StringHash(c.text), c.expected) << c.text.CStr();
}
