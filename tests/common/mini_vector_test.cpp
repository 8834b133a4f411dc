// MiniVector: its growth rules, inserts with and without room, erasing and assignment.
#include "base/common/mini_vector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/common/mini_string.h"

namespace {

template <class T>
std::vector<T> Items(const MiniVector<T>& v) {
  return std::vector<T>(v.begin(), v.end());
}

// Size and capacity are both n on return, so the next insert has to grow the buffer.
MiniVector<int> Full(int n) {
  MiniVector<int> v;
  v.Reserve(n);
  for (int i = 0; i < n; ++i) v.PushBack(i);
  return v;
}

}  // namespace

TEST(MiniVector, GrowthRules) {
  struct Case {
    const char* what;
    size_t capacity;
    size_t expected;
  };
  MiniVector<int> ints;
  ints.PushBack(1);
  MiniVector<MiniString> strings;
  strings.PushBack("a");
  MiniVector<int> doubled;
  // The first buffer holds 16 * sizeof(int) elements, a count and not bytes: 64 with a 4-byte int.
  // The <= makes 65 pushes, so the last one forces the growth to 128.
  for (size_t i = 0; i <= 16 * sizeof(int); ++i) doubled.PushBack(static_cast<int>(i));
  MiniVector<int> three = Full(3);
  // Growth takes the larger of twice the old capacity and the size needed: here 3 + 5 = 8 beats 2
  // * 3 = 6.
  three.Insert(three.end(), 5, 9);
  MiniVector<int> ten = Full(10);
  // Here doubling wins, since 2 * 10 = 20 is more than the 15 needed.
  ten.Insert(ten.begin(), 5, 9);
  MiniVector<int> copy(doubled);
  MiniVector<int> empty;
  empty.Insert(empty.end(), 0, 1);

  Case cases[] = {
      {"first insert of int", ints.Capacity(), 16 * sizeof(int)},
      {"first insert of MiniString", strings.Capacity(), 16 * sizeof(MiniString)},
      {"insert past the first buffer doubles", doubled.Capacity(), 2 * 16 * sizeof(int)},
      {"5 copies into a full 3", three.Capacity(), 8},
      {"5 copies into a full 10", ten.Capacity(), 20},
      {"copy has capacity = size", copy.Capacity(), doubled.Size()},
      {"0 copies allocate nothing", empty.Capacity(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.capacity, c.expected) << c.what;
  EXPECT_EQ(Items(three), (std::vector<int>{0, 1, 2, 9, 9, 9, 9, 9}));
  EXPECT_EQ(Items(ten), (std::vector<int>{9, 9, 9, 9, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(MiniVector, InsertsInPlaceWhenThereIsRoom) {
  MiniVector<int> v;
  // The test ends with 11 elements, so a capacity still at 20 shows that none of the inserts grew
  // the buffer.
  v.Reserve(20);
  for (int i = 0; i < 5; ++i) v.PushBack(i);
  v.Insert(v.begin() + 1, 7);
  EXPECT_EQ(Items(v), (std::vector<int>{0, 7, 1, 2, 3, 4}));
  v.Insert(v.begin() + 2, 2, 8);  // fewer copies than elements behind
  EXPECT_EQ(Items(v), (std::vector<int>{0, 7, 8, 8, 1, 2, 3, 4}));
  // The 4 moves from index 7 to 10 and the copies fill 7 to 9, past the old last element.
  v.Insert(v.end() - 1, 3, 6);  // more copies than elements behind
  EXPECT_EQ(Items(v), (std::vector<int>{0, 7, 8, 8, 1, 2, 3, 6, 6, 6, 4}));
  EXPECT_EQ(v.Capacity(), 20u);
}

TEST(MiniVector, InsertingAnElementOfTheSameArrayCopiesItFirst) {
  MiniVector<MiniString> v;
  v.PushBack("A");
  v.PushBack("B");
  // The argument refers to slot 1 of the array being shifted. Once A and B move up one place, slot
  // 1 holds A, so reading the value after the shift would insert A instead of B.
  v.Insert(v.begin(), v[1]);
  ASSERT_EQ(v.Size(), 3u);
  EXPECT_STREQ(v[0].CStr(), "B");
  EXPECT_STREQ(v[1].CStr(), "A");
  EXPECT_STREQ(v[2].CStr(), "B");
  v.Insert(v.begin(), 2, v[2]);
  EXPECT_STREQ(v[0].CStr(), "B");
  EXPECT_STREQ(v[1].CStr(), "B");
  EXPECT_STREQ(v[2].CStr(), "B");
  EXPECT_STREQ(v[3].CStr(), "A");
}

TEST(MiniVector, EraseResizeAndAssign) {
  MiniVector<MiniString> v;
  for (const char* s : {"a", "b", "c", "d", "e"}) v.PushBack(s);
  // The range is half-open: b and c go, d stays.
  v.Erase(v.begin() + 1, v.begin() + 3);
  ASSERT_EQ(v.Size(), 3u);
  EXPECT_STREQ(v[1].CStr(), "d");
  v.Erase(v.begin());
  EXPECT_STREQ(v[0].CStr(), "d");
  v.Resize(4, "z");
  EXPECT_EQ(v.Size(), 4u);
  EXPECT_STREQ(v[3].CStr(), "z");
  v.Resize(1);
  EXPECT_EQ(v.Size(), 1u);

  MiniVector<MiniString> small;
  small.PushBack("only");
  MiniVector<MiniString> big;
  // Doubling from 16 * sizeof(MiniString) keeps big's capacity a multiple of 16, which 300 is not,
  // so the capacity check below tells the source's size from its capacity.
  for (int i = 0; i < 300; ++i) big.PushBack(StringFormat("%d", i));
  small = big;  // not enough room: a buffer of exactly the source's size
  EXPECT_EQ(small.Size(), 300u);
  EXPECT_EQ(small.Capacity(), 300u);
  EXPECT_STREQ(small[299].CStr(), "299");
  MiniVector<MiniString> three;
  for (int i = 0; i < 3; ++i) three.PushBack("x");
  small = three;  // enough room: the surplus is destroyed, the buffer stays
  EXPECT_EQ(small.Size(), 3u);
  EXPECT_EQ(small.Capacity(), 300u);
  MiniVector<MiniString>& same = small;
  small = same;
  EXPECT_EQ(small.Size(), 3u);
}
