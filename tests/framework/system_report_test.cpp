// The start-up report's lines and the small framework helpers beside it.
#include "base/framework/system_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "base/framework/fast_math.h"
#include "base/framework/key_press.h"
#include "base/framework/singleton.h"
#include "base/platform/key_state.h"

// regex_match has to cover the whole report, so an extra line or a lost newline fails too. A dot
// does not match a newline, which keeps the free text after the build number on its own line.
TEST(SystemReport, HasEveryLineInItsFormat) {
  std::string report = DescribeSystem().CStr();
  std::regex shape(
      "OS [^ ]+ version \\d+\\.\\d+  build = \\d+:.*\\n"
      "Memory Load \\d+% \\n"
      "physical memory \\d+ Kb\\.  free - \\d+ Kb\\. \\n"
      "paging file \\d+ Kb\\.  free - \\d+ Kb\\. \\n"
      "(CPU ~ [0-9.]+ Mh\\.|Not Support RDTSC)\\n"
      "processor : (.{12} \\d+\\.\\d+\\.\\d+|Not Support CPUID)\\n");
  EXPECT_TRUE(std::regex_match(report, shape)) << report;
}

// The version text has no newline at its end, while the failure text brings its own.
TEST(SystemReport, FileVersion) {
  EXPECT_TRUE(std::regex_match(std::string(FileVersionText("").CStr()),
                               std::regex("file version = \\d+\\.\\d+\\.\\d+\\.\\d+")));
  EXPECT_STREQ(FileVersionText("some_other_file").CStr(), "not read file version info\n");
}

// Near 1e20 neighbouring floats are about 8.8e12 apart, so no angle within a turn is left to
// compute; the cosine gives zero as well, not one.
TEST(FastMath, OutOfRangeGivesZero) {
  EXPECT_EQ(FastSin(1e20f), 0.0f);
  EXPECT_EQ(FastCos(-1e20f), 0.0f);
  EXPECT_NEAR(FastSin(1.5707963f), 1.0f, 1e-6);
  EXPECT_NEAR(FastCos(0.0f), 1.0f, 1e-6);
  EXPECT_EQ(FastSqrt(9.0f), 3.0f);
  EXPECT_EQ(FastAbs(-2.5f), 2.5f);
}

TEST(IsAnyKeyPressed, OnlyTheWaitEndingKeys) {
  EXPECT_FALSE(IsAnyKeyPressed());
  struct Case {
    int key;
    bool ends;
  } cases[] = {{platform::VK_RETURN, true},
               {platform::VK_SPACE, true},
               {platform::VK_ESCAPE, true},
               {platform::VK_LBUTTON, true},
               {platform::VK_RBUTTON, true},
               {platform::VK_MBUTTON, false},
               {platform::VK_UP, true},
               {'0', true},
               {'9', true},
               {'A', true},
               {'Z', true},
               {platform::VK_F1, false},
               {platform::VK_SHIFT, false}};
  for (const Case& c : cases) {
    platform::SetKeyDown(c.key, true);
    EXPECT_EQ(IsAnyKeyPressed(), c.ends) << c.key;
    // Without this a key that ends the wait would stay down, and a later row expecting false, such
    // as the middle button after the right one, would fail.
    platform::ReleaseAllKeys();
  }
}

namespace {
// Counts constructions, so a second object would show even if the pointers compared equal.
struct Counted {
  Counted() { ++made; }
  static int made;
};
int Counted::made = 0;
}  // namespace

// Exists has to be asked before the first Get, because Get is what makes the object.
TEST(Singleton, MadeOnceOnFirstUse) {
  EXPECT_FALSE(Singleton<Counted>::Exists());
  Counted* first = Singleton<Counted>::Get();
  EXPECT_EQ(Singleton<Counted>::Get(), first);
  EXPECT_EQ(Counted::made, 1);
}
