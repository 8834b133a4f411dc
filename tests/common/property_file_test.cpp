// Whole text data files: blocks that do not nest, the title, the type, out-of-range blocks, loading, bad input.
#include "base/common/property_file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/common/text_files.h"
#include "support/test_folder.h"

namespace {

// Passes the length along, so texts with zero bytes arrive whole.
MiniString Bytes(const std::string& text) { return MiniString(text.data(), static_cast<uint32_t>(text.size())); }

// A block with an empty name shows as <>, which keeps it apart from no block at all.
std::string Names(const PropertyFile& file) {
  std::string out;
  for (uint32_t i = 0; i < file.BlockCount(); ++i) out += std::string("<") + file.GetBlock(i).Name().CStr() + ">";
  return out;
}

// Blocks, title and type are each searched for in the whole text, independently of one another. A
// block runs from an opening brace to the next closing one: "{ a { b } d }" gives one block with
// the text " a { b ", and the rest has no opening brace. The title search ignores braces, so two #
// in different blocks enclose the text between those blocks as well.
TEST(PropertyFile, FindsBlocksTitleAndType) {
  const struct {
    const char* why;
    std::string text;
    const char* blocks;
    const char* title;
    const char* type;
  } cases[] = {
      {"an empty block is skipped, a block of one space is not", "{}{ }", "<>", "", ""},
      {"braces do not nest", "{ a { b } d }", "<a>", "", ""},
      {"an open block without its end is dropped", "{a\nk=v\n}{b\nk=v\n", "<a>", "", ""},
      {"no blocks at all", "just words", "", "", ""},
      {"a closing brace before any opening one is ignored", "} {a\n}", "<a>", "", ""},
      {"the title lies between the first two #", "x#abc#y#z", "", "abc", ""},
      {"a single # gives no title", "x#abc", "", "", ""},
      {"# inside blocks counts too", "{a #t\n}{b#\n}", "<a><b#>", "t\n}{b", ""},
      {"the type is the lower-cased word after [", "[\nHI_SCORES\n]\n{params\nlast = 1\n}", "<params>", "",
       "hi_scores"},
      {"the type stops at a zero byte", std::string("[\0LEVEL", 7), "", "", ""},
      {"the type skips braces and separators", "[ {{ Level1 }", "<Level1>", "", "level1"},
      {"an empty title between adjacent #", "##", "", "", ""},
  };
  for (const auto& c : cases) {
    PropertyFile file(Bytes(c.text));
    EXPECT_EQ(Names(file), c.blocks) << c.why;
    EXPECT_STREQ(file.Title().CStr(), c.title) << c.why;
    EXPECT_STREQ(file.Type().CStr(), c.type) << c.why;
  }
}

TEST(PropertyFile, ALevelLikeFileKeepsOrderAndItsMap) {
  PropertyFile file(MiniString("[\nlevel\n]\n{hero\nx=2\ny=3\n}\n{bee\nx=5\n}\n{bee\nx=6\n}\n#\n0011\n1100\n#\n"));
  EXPECT_EQ(Names(file), "<hero><bee><bee>");
  EXPECT_STREQ(file.GetBlock(2).GetValue("x").CStr(), "6");
  // The line breaks next to the two # belong to the title, so code reading the map has to expect
  // one at each end.
  EXPECT_STREQ(file.Title().CStr(), "\n0011\n1100\n");
  EXPECT_STREQ(file.Type().CStr(), "level");

  // Parsing again replaces everything.
  file.Parse(MiniString("{other\n}"));
  // The second text has no # and no [, so a title or type left over from the first parse would
  // show below.
  EXPECT_EQ(Names(file), "<other>");
  EXPECT_TRUE(file.Title().Empty());
  EXPECT_TRUE(file.Type().Empty());
}

TEST(PropertyFile, BlocksOutOfRangeAreTheSharedEmptyBlock) {
  PropertyFile file(MiniString("{a\nk=v\n}"));
  const PropertyBlock& past = file.GetBlock(1);
  // Compares addresses: the result is a reference to one shared object, not a block made for the
  // call.
  EXPECT_EQ(&past, &EmptyPropertyBlock());
  // The largest index would wrap to 0 in a check that adds one to it before comparing.
  EXPECT_EQ(&file.GetBlock(0xFFFFFFFFu), &EmptyPropertyBlock());
  EXPECT_TRUE(past.GetValue("k").Empty());
  EXPECT_EQ(past.PairCount(), 0u);
  EXPECT_EQ(EmptyPropertyFile().BlockCount(), 0u);
}

TEST(PropertyFile, CopiesAreDeep) {
  PropertyFile file(MiniString("#t#{a\nk=v\n}"));
  PropertyFile copy(file);
  // Clearing the source after the copy exposes any blocks or title the two might still share.
  file.Clear();
  EXPECT_EQ(file.BlockCount(), 0u);
  EXPECT_EQ(Names(copy), "<a>");
  EXPECT_STREQ(copy.GetBlock(0).GetValue("k").CStr(), "v");
  EXPECT_STREQ(copy.Title().CStr(), "t");
}

TEST(PropertyFile, LoadReadsPlainAndScrambledFiles) {
  WriteTestFile("level.lev", "[\r\nlevel\r\n]\r\n{hero\r\nx=1\r\n}\r\n#\r\n01\r\n#\r\n");
  PropertyFile level;
  EXPECT_TRUE(level.Load("level.lev", 0));
  EXPECT_STREQ(level.GetBlock(0).GetValue("x").CStr(), "1");
  // The file has \r\n line ends, yet the title holds plain \n: Load reads in text mode.
  EXPECT_STREQ(level.Title().CStr(), "\n01\n");

  ASSERT_TRUE(WriteTextFile("1.sav", MiniString("[\nsave\n]\n{params\nlevel=4\n}\n"), kScrambledText));
  PropertyFile save;
  // The flag has to match the one the file was written with, as the text is stored scrambled.
  EXPECT_TRUE(save.Load("1.sav", kScrambledText));
  EXPECT_STREQ(save.Type().CStr(), "save");
  EXPECT_STREQ(save.GetBlock(0).GetValue("level").CStr(), "4");

  PropertyFile missing(MiniString("{a\n}"));
  // Load returns true even for a missing file and drops the block parsed before. A caller notices
  // the missing file by the block count of 0, not by the result.
  EXPECT_TRUE(missing.Load("no such file", 0));
  EXPECT_EQ(missing.BlockCount(), 0u);
}

TEST(PropertyFile, MalformedInputIsDroppedQuietly) {
  std::string longLine(100 * 1024, 'k');
  // Block a gets a key and a value of 102400 bytes each, and block b a line of that length without
  // a =. After them come a single #, five zero bytes and three braces that are never closed.
  std::string text = "{a\n" + longLine + "=" + longLine + "\n}{b\n" + longLine + "\n}#" + std::string(5, '\0') + "{{{";
  PropertyFile file(Bytes(text));
  EXPECT_EQ(Names(file), "<a><b>");
  EXPECT_EQ(file.GetBlock(0).GetValue(longLine.c_str()).Length(), longLine.size());
  // A line without a = makes no pair, however long it is.
  EXPECT_EQ(file.GetBlock(1).PairCount(), 0u);
  // One # alone does not open a title, even with text behind it.
  EXPECT_TRUE(file.Title().Empty());
}

}  // namespace
