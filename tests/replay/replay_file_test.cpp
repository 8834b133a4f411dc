// The replay text: what it keeps reads back the same, and a text that would play something else is refused.
#include <gtest/gtest.h>

#include <string>

#include "base/platform/key_state.h"
#include "tools/replay/replay_file.h"

namespace {

// The refusal test edits this text by searching for exact pieces of it, so changing a line here
// means changing its cases too.
const char* const kWhole =
    "# made for a test\n"
    "level 05.lev\n"
    "hero boy\n"
    "seed 42\n"
    "new_game 1500\n"
    "at 1501 key space down\n"
    "at 1502 key space up\n"
    "at 1502 key left down\n"
    "at 1600 key left up\n"
    "goal 1700\n"
    "kills 2\n"
    "bonuses 1\n";

TEST(ReplayFile, AWholeReplayReadsBackAndGivesTheScriptsKeyLines) {
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplay(kWhole, replay, error)) << error;
  EXPECT_EQ(replay.level, "05.lev");
  EXPECT_EQ(replay.hero, "boy");
  EXPECT_EQ(replay.seed, 42);
  EXPECT_EQ(replay.newGamePass, 1500);
  ASSERT_EQ(replay.keys.size(), 4u);
  EXPECT_EQ(replay.keys[2].pass, 1502);
  EXPECT_EQ(replay.keys[2].key, platform::VK_LEFT);
  EXPECT_TRUE(replay.keys[2].down);
  EXPECT_EQ(replay.goalPass, 1700);
  EXPECT_EQ(replay.kills, 2);
  EXPECT_EQ(replay.bonuses, 1);
  EXPECT_STREQ(HeroKeyName(replay), "y");

  // Compares the two written texts, not kWhole, whose comment line is not part of the replay.
  Replay again;
  ASSERT_TRUE(ReadReplay(ReplayText(replay), again, error)) << error;
  EXPECT_EQ(ReplayText(again), ReplayText(replay));
  // The second argument shifts each pass: 1501 + 10 gives 1511. Only key lines are written, and
  // the two at pass 1502 keep their order.
  EXPECT_EQ(ReplayScriptLines(replay, 10),
            "at 1511 key space down\nat 1512 key space up\nat 1512 key left down\nat 1610 key left up\n");
}

// Each case changes one thing in the valid text, so the refusal can only come from that. Key
// passes must be later than new_game, so 1500 itself is refused, and may not go backwards: 1400
// after 1502 is an error.
TEST(ReplayFile, TextsThatWouldPlaySomethingElseAreRefused) {
  const struct {
    const char* what;
    std::string from, to;
  } cases[] = {
      {"a key the game does not read", "at 1600 key left up", "at 1600 key f10 up"},
      {"a key before the game starts", "at 1501 key space down", "at 1500 key space down"},
      {"passes out of order", "at 1600 key left up", "at 1400 key left up"},
      {"a negative pass", "at 1600 key left up", "at -1600 key left up"},
      {"a key neither down nor up", "at 1600 key left up", "at 1600 key left press"},
      {"a third hero", "hero boy", "hero cat"},
      {"no goal", "goal 1700\n", ""},
      {"no level", "level 05.lev\n", ""},
      {"an unknown line", "kills 2", "lives 2"},
  };
  for (const auto& c : cases) {
    std::string text = kWhole;
    size_t at = text.find(c.from);
    // Without this, a stale search text would make replace throw std::out_of_range instead of
    // naming the case.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    Replay replay;
    std::string error;
    EXPECT_FALSE(ReadReplay(text, replay, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
