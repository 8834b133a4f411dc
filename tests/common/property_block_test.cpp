// Blocks of the text data format: the byte rules of the block parser, look-ups, setters and ToText.
#include "base/common/property_block.h"

#include <gtest/gtest.h>

#include <string>

#include "base/common/property_file.h"

namespace {

// "name|key=value|key=value" with each key and value in brackets, so spaces and empty texts show.
std::string Describe(const PropertyBlock& block) {
  // Built with explicit lengths, so a zero byte inside a name or value would show instead of
  // ending the text.
  std::string out = "[" + std::string(block.Name().CStr(), block.Name().Length()) + "]";
  for (uint32_t i = 0; i < block.PairCount(); ++i) {
    const PropertyPair& pair = block.Pair(i);
    out += "|[" + std::string(pair.key.CStr(), pair.key.Length()) + "]=[" +
           std::string(pair.value.CStr(), pair.value.Length()) + "]";
  }
  return out;
}

struct BlockCase {
  const char* why;
  std::string text;  // a whole file text
  const char* expected;
};

TEST(PropertyBlock, ParsesLinesByTheFormatsByteRules) {
  // The tests for dropping a line come before trimming: "=v" has nothing before its = and goes,
  // while "  =v" has spaces there and stays with an empty key. A control byte splits as a line
  // break does, so "k\t=v" becomes "k", which has no =, and "=v", and both are dropped.
  const BlockCase cases[] = {
      {"spaces around = are trimmed", "{obj\nx = 1\ny=2\n}", "[obj]|[x]=[1]|[y]=[2]"},
      {"the last line needs a line break", "{obj\nx=1}", "[obj]"},
      {"CR ends a line", "{obj\nx=1\r\n}", "[obj]|[x]=[1]"},
      {"TAB ends the key's line; the next line starts with =", "{obj\nk\t=v\n}", "[obj]"},
      {"a line splits at its last =", "{obj\na=b=c\n}", "[obj]|[a=b]=[c]"},
      {"an empty value drops the line", "{obj\nk=\n}", "[obj]"},
      {"a line starting with = is dropped", "{obj\n=v\n}", "[obj]"},
      {"a key of spaces becomes the empty key", "{obj\n  =v\n}", "[obj]|[]=[v]"},
      {"TAB inside a value ends the line there", "{obj\nk=a\tb=c\n}", "[obj]|[k]=[a]|[b]=[c]"},
      {"a = on an earlier line does not split a later one", "{obj\nx=1\nplain\n}", "[obj]|[x]=[1]"},
      {"only spaces are trimmed", "{obj\n\x7fk\x7f = v \n}", "[obj]|[\x7fk\x7f]=[v]"},
      {"a name line holding = is a pair too", "{x=1\ny=2\n}", "[x=1]|[x]=[1]|[y]=[2]"},
      {"the name skips leading separators", "{ \t\n obj rest\nk=v\n}", "[obj]|[k]=[v]"},
      {"a name ends at a byte of 0x80 or above", "{ob\xe9j\nk=v\n}", "[ob]|[k]=[v]"},
      {"bytes of 0x80 and above are printable inside lines", "{o\nk\xe9=v\xff\n}", "[o]|[k\xe9]=[v\xff]"},
      {"NUL ends a line like any control byte", std::string("{o\nk=v\0x=y\n}", 12), "[o]|[k]=[v]|[x]=[y]"},
      {"duplicate keys both stay", "{o\nk=1\nk=2\n}", "[o]|[k]=[1]|[k]=[2]"},
      {"a block of one space has the empty name", "{ }", "[]"},
  };
  for (const BlockCase& c : cases) {
    // The length is passed because one case holds a zero byte, where a plain C string would end.
    PropertyFile file(MiniString(c.text.data(), static_cast<uint32_t>(c.text.size())));
    ASSERT_EQ(file.BlockCount(), 1u) << c.why;
    EXPECT_EQ(Describe(file.GetBlock(0)), c.expected) << c.why;
  }
}

TEST(PropertyBlock, LooksUpTheFirstPairAndReadsAbsentKeysAsEmpty) {
  // The constructor takes the text between the braces, and its first word becomes the name.
  PropertyBlock block(MiniString("obj\nspeed=3\nSpeed=4\nspeed=5\n"));
  EXPECT_STREQ(block.GetValue("speed").CStr(), "3");
  EXPECT_STREQ(block.GetValue("Speed").CStr(), "4");
  // A shorter and a longer key are both tried, so a comparison of prefixes would fail here.
  EXPECT_TRUE(block.GetValue("spee").Empty());
  EXPECT_TRUE(block.GetValue("speed2").Empty());
  EXPECT_EQ(block.Find("missing"), nullptr);

  // Find returns a pointer to the pair inside the block, so writing through it changes later
  // look-ups. The other speed pair, at index 2, keeps its 5.
  block.Find("speed")->value = "9";
  EXPECT_STREQ(block.GetValue("speed").CStr(), "9");
  EXPECT_STREQ(block.Pair(2).value.CStr(), "5");
}

TEST(PropertyBlock, SettersReplaceTheFirstPairOrAppend) {
  PropertyBlock block(MiniString("record\nname=ann\nname=bob\n"));
  block.SetValue("name", "cid");
  block.SetInt("score", -10);
  // The largest 32-bit unsigned value, which would print as -1 if it passed through a signed int.
  block.SetUInt("big", 4294967295u);
  block.SetFloat("speed", 1.5);
  // The second name pair survives, since a setter touches the first match alone. Floats are
  // written with six decimals.
  EXPECT_EQ(Describe(block), "[record]|[name]=[cid]|[name]=[bob]|[score]=[-10]|[big]=[4294967295]|[speed]=[1.500000]");
}

TEST(PropertyBlock, ToTextWritesWhatTheParserReadsBack) {
  PropertyBlock block(MiniString("record\n"));
  block.SetValue("name", "ann");
  block.SetInt("score", 10);
  EXPECT_STREQ(block.ToText().CStr(), "{\nrecord\nname=ann\nscore=10\n}\n");

  PropertyBlock unnamed;
  unnamed.SetValue("k", "v");
  // An empty name writes no line of its own, not even a blank one.
  EXPECT_STREQ(unnamed.ToText().CStr(), "{\nk=v\n}\n");

  // A long value survives the round trip whole.
  std::string longValue(3000, 'm');
  block.SetValue("map", longValue.c_str());
  block.SetFloat("x", -0.25);
  // Parses the written text as a file, so braces, name line and pairs all have to suit the parser.
  // The -0.25 is compared as the text -0.250000.
  PropertyFile again(block.ToText());
  ASSERT_EQ(again.BlockCount(), 1u);
  EXPECT_EQ(Describe(again.GetBlock(0)), Describe(block));
  EXPECT_EQ(again.GetBlock(0).GetValue("map").Length(), 3000u);
}

TEST(PropertyBlock, CopiesTakeNameAndPairsButNotTheTextBuffer) {
  PropertyBlock block(MiniString("obj\nk=v\n"));
  // Fills the block's text buffer first, so the copies below are made from a block that has one.
  block.ToText();
  PropertyBlock copy(block);
  EXPECT_EQ(Describe(copy), Describe(block));
  PropertyBlock assigned;
  assigned = block;
  // Assigning through this reference is self-assignment, which must not clear the pairs before
  // they are copied.
  const PropertyBlock& same = assigned;
  assigned = same;
  EXPECT_EQ(Describe(assigned), "[obj]|[k]=[v]");
  assigned.SetValue("k", "changed");
  // The change above went through two steps of copying, and the source still has its own value.
  EXPECT_STREQ(block.GetValue("k").CStr(), "v");

  block.Clear();
  EXPECT_EQ(Describe(block), "[]");
  // The text made before Clear must not come back; ToText has to build it again from the emptied
  // block.
  EXPECT_STREQ(block.ToText().CStr(), "{\n}\n");
}

TEST(PropertyWords, TrimFirstTokenAndCharValues) {
  EXPECT_STREQ(TrimSpaces(MiniString("  a b  ")).CStr(), "a b");
  // The outer tabs are not spaces, so they stay and also protect the space between them.
  EXPECT_STREQ(TrimSpaces(MiniString("\ta \t")).CStr(), "\ta \t");
  EXPECT_STREQ(TrimSpaces(MiniString("   ")).CStr(), "");

  // Opening braces, blanks and line breaks are skipped before the word. Once it has begun, braces
  // belong to it, as the next check shows.
  EXPECT_STREQ(FirstToken(MiniString("{{ \n word next")).CStr(), "word");
  EXPECT_STREQ(FirstToken(MiniString("w{o}rd")).CStr(), "w{o}rd");
  EXPECT_STREQ(FirstToken(MiniString(" { {\t")).CStr(), "");
  EXPECT_STREQ(FirstToken(MiniString("\xa0word")).CStr(), "word");

  // The character after the first quote wins, so a'b gives b. When nothing follows the quote, as
  // in x' or a lone quote, the first character is taken, and text empty after trimming gives 0.
  const struct {
    const char* text;
    char expected;
  } chars[] = {{"  'q'  ", 'q'}, {"q", 'q'},  {"\"z\"", 'z'}, {"ab", 'a'}, {"", 0},
               {"   ", 0},       {"'", '\''}, {"x'", 'x'},    {"a'b", 'b'}};
  for (const auto& c : chars) EXPECT_EQ(ParseCharValue(MiniString(c.text)), c.expected) << c.text;
}

}  // namespace
