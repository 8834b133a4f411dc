// MiniString: exact growth, positioned assignment, searching, erasing and comparing.
#include "base/common/mini_string.h"

#include <gtest/gtest.h>

#include <string>

TEST(MiniString, GrowsToExactlyWhatIsAsked) {
  MiniString empty;
  EXPECT_EQ(empty.Length(), 0u);
  // Even an empty string has a buffer of 128 bytes and a terminator to read.
  EXPECT_EQ(empty.Capacity(), 128u);
  EXPECT_EQ(empty.CStr()[0], '\0');

  MiniString text;
  text = std::string(200, 'x').c_str();
  // The capacity counts the terminator: 200 characters need 201 bytes, and one more character
  // makes it 202, with no spare room added.
  EXPECT_EQ(text.Capacity(), 201u);
  text += 'y';
  EXPECT_EQ(text.Capacity(), 202u);
  // Neither a smaller Reserve nor Clear gives memory back; the capacity stays at 202.
  text.Reserve(10);
  EXPECT_EQ(text.Capacity(), 202u);
  text.Clear();
  EXPECT_EQ(text.Capacity(), 202u);
  EXPECT_TRUE(text.Empty());
}

TEST(MiniString, FindCases) {
  // Positions count from the start of the text, not from the starting point: "ab" in "abab" from 1
  // is found at 2. An empty pattern is never found, unlike with std::string. In "aaab" the match
  // at 0 fails on its third character, so the search has to step back and try from 1.
  struct Case {
    const char* text;
    const char* pattern;
    uint32_t from;
    uint32_t expected;
  } cases[] = {
      {"aab", "ab", 0, 1},
      {"abab", "ab", 1, 2},
      {"abcdef", "", 0, MiniString::npos},
      {"", "a", 0, MiniString::npos},
      {"abcabd", "abd", 0, 3},
      {"hello world", "world", 0, 6},
      {"hello", "lo", 4, MiniString::npos},
      {"hello", "o", 4, 4},
      {"abc", "abcd", 0, MiniString::npos},
      {"abc", "a", 3, MiniString::npos},
      {"abc", "a", 100, MiniString::npos},  // a start past the length finds nothing
      {"aaab", "aab", 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MiniString(c.text).Find(c.pattern, c.from), c.expected) << c.text << " / " << c.pattern << " @" << c.from;
  EXPECT_EQ(MiniString("abc").FindChar('c'), 2u);
  EXPECT_EQ(MiniString("abc").FindChar('z'), MiniString::npos);
}

TEST(MiniString, EraseAndPositionedAssignment) {
  struct EraseCase {
    // A count past the end is cut to what is there, and a position equal to the length, 6 here,
    // erases nothing.
    uint32_t position, count;
    const char* expected;
  } erases[] = {{2, MiniString::npos, "ab"}, {1, 2, "adef"}, {6, 1, "abcdef"}, {0, 0, "abcdef"}, {3, 100, "abc"}};
  for (const EraseCase& c : erases) {
    MiniString text("abcdef");
    text.Erase(c.position, c.count);
    EXPECT_STREQ(text.CStr(), c.expected);
    EXPECT_EQ(text.Length(), strlen(c.expected));
  }

  MiniString hello("hello"), target("keep");
  // Starting exactly at the source's end leaves the target as it was instead of emptying it.
  target.Assign(hello, 5, MiniString::npos);
  EXPECT_STREQ(target.CStr(), "keep");
  target.Assign(hello, 1, MiniString::npos);
  EXPECT_STREQ(target.CStr(), "ello");
  target.Assign(hello, 1, 100);  // a count past the end is clamped
  EXPECT_STREQ(target.CStr(), "ello");
  // An empty source does empty the target when a character is asked for, but a count of 0, as
  // below, leaves it alone.
  target.Assign(MiniString(), 0, 1);
  EXPECT_TRUE(target.Empty());
  target = "keep";
  target.Assign(MiniString(), 0, 0);
  EXPECT_STREQ(target.CStr(), "keep");
  EXPECT_STREQ(MiniString(hello, 1, 3).CStr(), "ell");
}

TEST(MiniString, AppendInsertResize) {
  MiniString text("abc");
  // Adding a string to itself with += changes nothing, whereas Append below does copy from the
  // string's own buffer.
  text += text;
  EXPECT_STREQ(text.CStr(), "abc");
  text.Append(text.CStr() + 1, 2);  // bytes of its own buffer
  EXPECT_STREQ(text.CStr(), "abcbc");
  // An insert position past the end means the end.
  text.Insert(100, 1, 'x');
  EXPECT_STREQ(text.CStr(), "abcbcx");
  text.Insert(0, 2, '-');
  EXPECT_STREQ(text.CStr(), "--abcbcx");
  // Growing from 8 to 10 pads with spaces unless another character is given; shrinking just cuts,
  // and the fill character goes unused.
  text.Resize(10);
  EXPECT_STREQ(text.CStr(), "--abcbcx  ");
  text.Resize(3, '!');
  EXPECT_STREQ(text.CStr(), "--a");
  EXPECT_STREQ((MiniString("ab") + MiniString("cd")).CStr(), "abcd");
}

TEST(MiniString, ComparisonIsUnsignedAndEqualityUsesTheLength) {
  EXPECT_EQ(MiniString::Compare("a", "ab"), -1);
  // As signed bytes 0x80 would be -128 and sort first; compared as unsigned it is 128 and follows
  // 127.
  EXPECT_EQ(MiniString::Compare("\x80", "\x7f"), 1);
  EXPECT_EQ(MiniString::Compare("b", "b"), 0);
  EXPECT_TRUE(MiniString("a") < MiniString("b"));

  // The two differ only after an embedded zero byte. Equality looks at all five bytes and sees the
  // difference, while Compare stops at the zero and finds "ab" in both.
  MiniString one("ab\0cd", 5), two("ab\0ce", 5);
  EXPECT_FALSE(one == two);
  EXPECT_EQ(MiniString::Compare(one, two), 0);
  EXPECT_EQ(one.Length(), 5u);
}

TEST(MiniString, StringFormatCutsAt1023Bytes) {
  std::string big(2000, 'q');
  MiniString formatted = StringFormat("%s", big.c_str());
  // Of the 2000 characters asked for, 1023 are kept; the rest is dropped without an error.
  EXPECT_EQ(formatted.Length(), 1023u);
  EXPECT_STREQ(StringFormat("%d-%s", 7, "x").CStr(), "7-x");
}
