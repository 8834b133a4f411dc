// Hero parameters: defaults, the block text and its round trip, the table's exact look-up and stable records,
// and the bounds where stored values drive loops and divisions.
#include "base/qv/game/hero/hero_params.h"

#include <gtest/gtest.h>

#include <string>

#include "base/common/property_block.h"

namespace {

// Checks how hero parameters travel between property-block text and HeroParams, how unusable
// stored values are handled on reading or at use, and how HeroParamsTable keeps one record per
// name. Block turns text into a property block, Read fills a record from it, and the result is
// compared by field or as the text the record writes back. The table outlives a single test, so
// the table test relies on finding it empty.
PropertyBlock Block(const std::string& text) { return PropertyBlock(MiniString(text.c_str())); }

std::string Text(const HeroParams& params) {
  PropertyBlock block;
  params.Write(block);
  return block.ToText().CStr();
}

// Compared whole, so a key that is added, renamed, reordered or given another default in
// HeroParams fails the tests until this text follows.
const char kDefaultText[] =
    "{\nhero_params\nlife=3\nkills=0\ncount_acceleration=0\ncount_add_rainbow=0\ncount_fast_rainbows=0\n"
    "count_yellow_stars=0\ncount_red_stars=0\ncount_red_diamonds=0\ncount_orange_diamonds=0\n"
    "count_yellow_diamonds=0\ncount_green_diamonds=0\ncount_blue_diamonds=0\ncount_indigo_diamonds=0\n"
    "count_violet_diamonds=0\nduration_rainbow_create=0.400000\nadd_duration_rainbow_create=0.100000\n"
    "min_duration_rainbow_create=0.100000\nrainbow_shot_count=1\nrainbow_shot_max=3\nspeed=1.500000\n}\n";

TEST(HeroParams, BlocksReadOverTheDefaultsAndWriteTheSameTextBack) {
  const struct {
    const char* what;
    std::string block;
    std::string expectedText;  // empty: the written text of the block read must read back to itself
  } cases[] = {
      {"an empty block is the defaults", "hero_params\n", kDefaultText},
      {"empty values and other keys are ignored", "hero_params\nlife=\nspeed=\nname=hero\nbogus=9\n", kDefaultText},
      {"stored values stay as they are",
       "hero_params\nlife=-2\nkills=17\ncount_violet_diamonds=2\n"
       "rainbow_shot_count=1000000\nduration_rainbow_create=-1\nspeed=2.25\n",
       ""},
      {"floats keep their six decimals", "hero_params\nduration_rainbow_create=0.1234567\nspeed=1e2\n", ""},
      {"numbers stop at the first bad byte", "hero_params\nlife=7lives\nspeed=3.5x\n", ""},
      {"a negative counter is written unsigned", "hero_params\nkills=-1\n", ""},
  };
  for (const auto& c : cases) {
    HeroParams params;
    params.life = 99;  // reading starts from the defaults, not from what the record held
    EXPECT_TRUE(params.Read(Block(c.block))) << c.what;
    std::string once = Text(params);
    if (!c.expectedText.empty()) { EXPECT_EQ(once, c.expectedText) << c.what; }
    HeroParams again;
    // Cuts the opening and closing brace lines, two characters each, leaving the name and key
    // lines that the other blocks here are made from. Comparing text and not fields allows for
    // rounding in the first write: 0.1234567 becomes 0.123457 and then stays so.
    again.Read(PropertyBlock(MiniString(once.substr(2, once.size() - 4).c_str())));
    EXPECT_EQ(Text(again), once) << c.what;
  }

  HeroParams read;
  read.Read(Block("hero_params\nlife=7lives\nspeed=3.5x\nkills=-1\n"));
  EXPECT_EQ(read.life, 7);
  EXPECT_EQ(read.speed, 3.5f);
  // The counter is unsigned and 32 bits wide, so -1 wraps to 2^32 - 1.
  EXPECT_NE(Text(read).find("kills=4294967295\n"), std::string::npos);
}

TEST(HeroParams, NonNumbersAndOutOfRangeTextsReadAsZeroOrSaturate) {
  HeroParams params;
  params.Read(
      Block("hero_params\nspeed=nan\nduration_rainbow_create=inf\nlife=99999999999\n"
            "add_duration_rainbow_create=1e39\n"));
  EXPECT_EQ(params.speed, 0.0f);
  EXPECT_EQ(params.duration_rainbow_create, 0.0f);
  // 1e39 does not fit a float and gives 0 here, while speed has its own rule that turns the same
  // text into 1.5. A speed of nan reads as 0, which is kept.
  EXPECT_EQ(params.add_duration_rainbow_create, 0.0f);
  EXPECT_EQ(params.life, 2147483647);
}

// The carried speed from a saved game: negative or too large for a float reads as the default walking speed.
TEST(HeroParams, NegativeOrNonFiniteSpeedReadsAsTheDefault) {
  const struct {
    const char* value;
    float speed;
  } cases[] = {{"-2", 1.5f}, {"-1e30", 1.5f}, {"1e39", 1.5f}, {"-1e39", 1.5f}, {"0", 0}, {"2.5", 2.5f}, {"", 1.5f}};
  for (const auto& c : cases) {
    HeroParams params;
    params.speed = 9;
    params.Read(Block((std::string("hero_params\nspeed=") + c.value + "\n").c_str()));
    EXPECT_EQ(params.speed, c.speed) << c.value;
  }
}

TEST(HeroParams, ThrowsAndGrowingTimesAreBoundedWhereTheyAreUsed) {
  const struct {
    int stored;
    int thrown;
  } throws[] = {{1, 1}, {3, 3}, {32, 32}, {33, 32}, {1000000, 32}, {0, 0}, {-5, 0}};
  for (const auto& t : throws) {
    HeroParams params;
    params.rainbow_shot_count = t.stored;
    EXPECT_EQ(params.RainbowsPerThrow(), t.thrown) << t.stored;
    EXPECT_EQ(params.rainbow_shot_count, t.stored) << "the stored value stays";
  }
  // NaN has its own row because it compares false with any number, so a bare test for below zero
  // would let it through.
  const struct {
    float stored;
    float used;
  } durations[] = {{0.4f, 0.4f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {__builtin_nanf(""), 0.0f}};
  for (const auto& d : durations) {
    HeroParams params;
    params.duration_rainbow_create = d.stored;
    EXPECT_EQ(params.RainbowCreateDuration(), d.used) << d.stored;
  }
}

TEST(HeroParamsTable, FindIsExactAndSetKeepsEachRecordInPlace) {
  // Needs an empty table: entries left by another test in this process could break this and the
  // count of 3002 below.
  EXPECT_EQ(HeroParamsTable::Find("hero"), nullptr);
  HeroParams* hero = HeroParamsTable::CreateDefault("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(Text(*hero), kDefaultText);
  EXPECT_EQ(HeroParamsTable::Find("hero"), hero);
  EXPECT_EQ(HeroParamsTable::Find("Hero"), nullptr);
  EXPECT_EQ(HeroParamsTable::Find("hero "), nullptr);
  EXPECT_EQ(HeroParamsTable::Find(""), nullptr);

  // Many more entries: the first record never moves.
  for (int i = 0; i < 3000; ++i) HeroParamsTable::CreateDefault(("other" + std::to_string(i)).c_str());
  HeroParams seven;
  seven.life = 7;
  // Set overwrites the record at its old address, which matters because a hero holds a pointer to
  // its parameters.
  EXPECT_EQ(HeroParamsTable::Set("hero", seven), hero);
  EXPECT_EQ(hero->life, 7);
  // CreateDefault on a name already present resets that record in place, taking life from 7 back
  // to 3.
  EXPECT_EQ(HeroParamsTable::CreateDefault("hero"), hero);
  EXPECT_EQ(hero->life, 3);

  // A block without "name" is kept under the empty name and leaves "hero" alone.
  HeroParams* unnamed = HeroParamsTable::Set("", seven);
  EXPECT_NE(unnamed, hero);
  EXPECT_EQ(HeroParamsTable::Find(""), unnamed);
  EXPECT_EQ(hero->life, 3);
  // That is "hero", the 3000 others and the unnamed record; entries keep the order they were added
  // in, so the first and last sit at 0 and 3001.
  ASSERT_EQ(HeroParamsTable::Count(), 3002u);
  EXPECT_STREQ(HeroParamsTable::NameAt(0).CStr(), "hero");
  EXPECT_STREQ(HeroParamsTable::NameAt(3001).CStr(), "");
  EXPECT_EQ(HeroParamsTable::ParamsAt(0), hero);
}

}  // namespace
