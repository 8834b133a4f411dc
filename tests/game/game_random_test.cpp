// The game's random numbers: the two ranges and seeding, by hand and from the calendar time.
#include "base/qv/game/game_random.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/platform/clock.h"

namespace {

// Alternates the two functions, so that one comparison of sequences covers both.
std::vector<int> Draws(int n) {
  std::vector<int> draws;
  for (int i = 0; i < n; ++i) draws.push_back(i % 2 ? Random15() : Random31());
  return draws;
}

}  // namespace

TEST(GameRandom, DrawsStayInTheirRangesAndReachTheirEnds) {
  SeedRandom(7);
  int low15 = 32767, high15 = 0;
  int high31 = 0;
  int above15Bits = 0;
  // Enough draws to meet each end of the 32768 values about 12 times, and the top 100000 values of
  // Random31 about 19 times.
  for (int i = 0; i < 400000; ++i) {
    int n = Random15();
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 32767);
    low15 = n < low15 ? n : low15;
    high15 = n > high15 ? n : high15;
    int m = Random31();
    ASSERT_GE(m, 0);
    high31 = m > high31 ? m : high31;
    above15Bits += m > 32767;
  }
  EXPECT_EQ(low15, 0);
  EXPECT_EQ(high15, 32767);
  EXPECT_GT(high31, 2147483647 - 100000);
  // Only about 6 of the 400000 draws should fit in 15 bits, since 32768 of the 2147483648 values
  // do.
  EXPECT_GT(above15Bits, 399000);
}

TEST(GameRandom, SeedsRepeatTheirSequence) {
  SeedRandom(12345);
  std::vector<int> first = Draws(50);
  SeedRandom(12346);
  std::vector<int> other = Draws(50);
  SeedRandom(12345);
  EXPECT_EQ(Draws(50), first);
  EXPECT_NE(other, first);

  platform::UseVirtualClock(0, 12345);
  SeedRandomFromCalendar();
  EXPECT_EQ(Draws(50), first) << "the calendar time is the seed";
}
