// Collisions: the two kind-pair tables and the height-sorted sweep that fills every object's contacts.
#include "base/qv/game/collisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "base/qv/game/hero/rainbow.h"
#include "game/object_fixture.h"

namespace {

using KindSet = std::set<std::pair<uint32_t, uint32_t>>;

// The pairs of kinds that can touch, each in both orders, with the test that decides it.
struct Registered {
  uint32_t a, b;
  CollisionFunction test;
};
const Registered kRegistered[] = {
    {GO_HERO, GO_MONSTER, CirclesOverlap},
    {GO_MONSTER, GO_HERO, CirclesOverlap},
    {GO_HERO, GO_RAINBOW, RainbowHit},
    {GO_RAINBOW, GO_HERO, RainbowHit},
    {GO_HERO, GO_BONUS, CirclesOverlap},
    {GO_BONUS, GO_HERO, CirclesOverlap},
    {GO_HERO, GO_STAR, CirclesOverlap},
    {GO_STAR, GO_HERO, CirclesOverlap},
    {GO_MONSTER, GO_RAINBOW, CirclesOverlap},
    {GO_RAINBOW, GO_MONSTER, CirclesOverlap},
    {GO_MONSTER, GO_STAR_FIRE, CirclesOverlap},
    {GO_STAR_FIRE, GO_MONSTER, CirclesOverlap},
    {GO_MONSTER, GO_PROTECTIVE_BALL, CirclesOverlap},
    {GO_PROTECTIVE_BALL, GO_MONSTER, CirclesOverlap},
    {GO_RAINBOW, GO_BONUS, RainbowHit},
    {GO_BONUS, GO_RAINBOW, RainbowHit},
    {GO_RAINBOW, GO_STAR, RainbowHit},
    {GO_STAR, GO_RAINBOW, RainbowHit},
    {GO_WAND, GO_RAINBOW, WandRainbowTest},
    {GO_RAINBOW, GO_WAND, RainbowWandTest},
};

// Every call of a test cell, as (first id, second id).
std::vector<std::pair<uint32_t, uint32_t>>& Calls() {
  static std::vector<std::pair<uint32_t, uint32_t>> calls;
  return calls;
}

bool AlwaysTouch(GameObject* a, GameObject* b) {
  Calls().push_back({a->go_id, b->go_id});
  return true;
}

// Every cell of both tables answers through AlwaysTouch, so the sweep itself is what a test sees.
void TouchEverything() {
  // Call this after at least one object has been made: the first object of the process writes the
  // registered pairs into the tables and would replace some of these cells.
  for (uint32_t a = 0; a < GO_TYPE_COUNT; ++a)
    for (uint32_t b = 0; b < GO_TYPE_COUNT; ++b) {
      CollisionTests[a][b] = AlwaysTouch;
      CollisionResponses[a][b] = AddContacts;
    }
}

std::vector<uint32_t> ContactIds(const GameObject* object) {
  std::vector<uint32_t> ids;
  for (const GameObject* other : object->contacts) ids.push_back(other->go_id);
  return ids;
}

}  // namespace

class Collisions : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    Calls().clear();
  }
};

TEST_F(Collisions, TheFirstObjectFillsTheTablesWithTheRegisteredPairsOnly) {
  // The tables must still be empty here, so no object may have been made in the process before
  // this point.
  for (uint32_t a = 0; a < GO_TYPE_COUNT; ++a)
    for (uint32_t b = 0; b < GO_TYPE_COUNT; ++b) ASSERT_EQ(CollisionTests[a][b], nullptr);
  new TestObject();

  int filled = 0;
  for (uint32_t a = 0; a < GO_TYPE_COUNT; ++a)
    for (uint32_t b = 0; b < GO_TYPE_COUNT; ++b) {
      CollisionFunction expected = nullptr;
      for (const Registered& r : kRegistered)
        if (r.a == a && r.b == b) expected = r.test;
      EXPECT_EQ(CollisionTests[a][b], expected) << a << " " << b;
      EXPECT_EQ(CollisionResponses[a][b], expected ? AddContacts : nullptr) << a << " " << b;
      filled += expected != nullptr;
    }
  // Ten pairs in two orders. This counts cells, not entries, so a pair listed twice in kRegistered
  // would give fewer than 20.
  EXPECT_EQ(filled, 20);

  ClearCollisionTables(CollisionTests, CollisionResponses);
  new TestObject();
  EXPECT_EQ(CollisionTests[GO_HERO][GO_MONSTER], nullptr) << "only the first object of the process fills them";
}

TEST_F(Collisions, OverlappingCirclesTouchOnlyForTheirKinds) {
  // Two overlapping active objects of every pair of kinds, each pair far from the others.
  KindSet touched;
  // Pairs are placed 1000 pixels of height apart, well over the 200 within which the sweep
  // compares objects, so no pair can touch another.
  float y = -150;
  std::vector<std::pair<GameObject*, GameObject*>> pairs;
  // The arc test reads a rainbow's phase, so rainbows are real ones: asleep, their whole circle counts.
  auto make = [](float atX, float atY, uint32_t kind) -> GameObject* {
    if (kind != GO_RAINBOW) return MakeAt(atX, atY, kind);
    Rainbow* rainbow = new Rainbow(Block("rainbow\n"));
    rainbow->go_type = GO_RAINBOW;
    rainbow->Reset(atX, atY);
    rainbow->vital_status = VITAL_ACTIVE;
    return rainbow;
  };
  for (uint32_t a = 0; a < GO_TYPE_COUNT; ++a)
    for (uint32_t b = a; b < GO_TYPE_COUNT; ++b) {
      // b starts at a, so each pair of kinds is made once, equal kinds included. The second object
      // is 10 to the right and 5 lower, about 11 pixels away.
      pairs.push_back({make(100, y, a), make(110, y + 5, b)});
      y += 1000;
    }
  TestView() = GameRect{0, -1000, 640, 1000000};
  UpdateAllObjects(0.01f);

  KindSet expected;
  // The two wand cells are left out, so a wand and a rainbow placed like this must not touch.
  for (const Registered& r : kRegistered)
    if (r.test == CirclesOverlap || r.test == RainbowHit) expected.insert({r.a, r.b});
  for (const auto& pair : pairs) {
    std::vector<uint32_t> first = ContactIds(pair.first), second = ContactIds(pair.second);
    if (!first.empty()) {
      EXPECT_EQ(first, std::vector<uint32_t>{pair.second->go_id});
      EXPECT_EQ(second, std::vector<uint32_t>{pair.first->go_id});
      touched.insert({pair.first->go_type, pair.second->go_type});
      touched.insert({pair.second->go_type, pair.first->go_type});
    } else {
      EXPECT_TRUE(second.empty());
    }
  }
  EXPECT_EQ(touched, expected);
}

TEST_F(Collisions, TheSweepTestsEachPairOnceHigherFirstWithinTheCutOff) {
  // Listed low to high on the screen, so the sort matters.
  TestObject* low = MakeAt(100, 300);
  TestObject* middle = MakeAt(100, 101);
  TestObject* top = MakeAt(100, 100);  // exactly 200 above the low one
  TestObject* far = MakeAt(100, 501);  // 201 below the low one
  TouchEverything();
  UpdateAllObjects(0.01f);

  // By height the order is top at 100, middle at 101, low at 300, far at 501. Top and low are
  // exactly 200 apart and still meet; low and far are 201 apart and do not.
  std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {top->go_id, middle->go_id}, {top->go_id, low->go_id}, {middle->go_id, low->go_id}};
  EXPECT_EQ(Calls(), expected) << "201 pixels of height apart never meet, 200 do";
  EXPECT_EQ(ContactIds(middle), (std::vector<uint32_t>{top->go_id, low->go_id}));
  EXPECT_TRUE(far->contacts.Empty());

  // Contacts are refilled, not added to, on the next pass.
  Calls().clear();
  UpdateAllObjects(0.01f);
  EXPECT_EQ(ContactIds(middle).size(), 2u);
}

// The pairs a sweep over every later object within the cut-off tests, in its order: what the pass must keep,
// since the order of the contacts decides play.
std::vector<std::pair<uint32_t, uint32_t>> EveryLaterObjectSweep() {
  std::vector<GameObject*> list;
  for (GameObject* object : ObjectList)
    if (IsInViewRect(object)) list.push_back(object);
  std::sort(list.begin(), list.end(), CompareY);
  std::vector<std::pair<uint32_t, uint32_t>> calls;
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i]->vital_status != VITAL_ACTIVE) continue;
    for (size_t j = i + 1; j < list.size(); ++j) {
      if (list[j]->vital_status != VITAL_ACTIVE) continue;
      if (list[j]->y - list[i]->y > 200) break;
      if (CollisionTests[list[i]->go_type][list[j]->go_type]) calls.push_back({list[i]->go_id, list[j]->go_id});
    }
  }
  return calls;
}

TEST_F(Collisions, ACrowdIsTestedPairByPairInTheOrderOfAFullSweep) {
  // Many kinds on few heights (piles share one), some asleep, outside the view or dead, and a sparse table
  // with one-way cells: a pass that skipped a kind's scan out of order would change the calls.
  std::mt19937 random(7);
  for (int n = 0; n < 400; ++n) {
    int vital = random() % 6 == 0 ? VITAL_ASLEEP : VITAL_ACTIVE;
    TestObject* object = MakeAt(static_cast<float>(random() % 900) - 100, static_cast<float>(random() % 12) * 45,
                                static_cast<uint32_t>(random() % GO_TYPE_COUNT), vital);
    if (random() % 50 == 0) QueueRemoval(object);  // fewer than 11, so they wait on the kill list
  }
  TouchEverything();
  for (uint32_t a = 0; a < GO_TYPE_COUNT; ++a)
    for (uint32_t b = 0; b < GO_TYPE_COUNT; ++b)
      if (random() % 3 == 0) CollisionTests[a][b] = nullptr;
  UpdateAllObjects(0.01f);  // sets the view
  std::vector<std::pair<uint32_t, uint32_t>> expected = EveryLaterObjectSweep();
  ASSERT_GT(expected.size(), 1000u);

  Calls().clear();
  UpdateAllObjects(0.01f);
  EXPECT_TRUE(Calls() == expected) << Calls().size() << " calls, " << expected.size() << " expected";
  // Each object's contacts are its partners in the order the pairs were tested.
  for (GameObject* object : ObjectList) {
    std::vector<uint32_t> partners;
    for (const auto& call : expected) {
      if (call.first == object->go_id) partners.push_back(call.second);
      if (call.second == object->go_id) partners.push_back(call.first);
    }
    ASSERT_EQ(ContactIds(object), partners) << object->go_id;
  }
}

TEST_F(Collisions, OnlyActiveObjectsInViewTouch) {
  TestObject* active = MakeAt(100, 100);
  TestObject* asleep = MakeAt(100, 101, 0, VITAL_ASLEEP);
  TestObject* noCollide = MakeAt(100, 102, 0, VITAL_NO_COLLIDE);
  TestObject* dead = MakeAt(100, 103);
  QueueRemoval(dead);
  TestObject* outside = MakeAt(-201, 104);  // overlaps the others, but outside the grown view
  TestObject* partner = MakeAt(100, 105);
  outside->r = 1000;
  // This object takes no part in the sweep, yet its old contacts must still be cleared, or it
  // would keep pointing at objects that may have been deleted since.
  outside->contacts.PushBack(active);  // left over from an earlier pass
  TouchEverything();

  UpdateAllObjects(0.01f);
  // The two stand at heights 100 and 105 with skipped objects between them, so a skipped object
  // must not end the sweep.
  EXPECT_EQ(ContactIds(active), std::vector<uint32_t>{partner->go_id});
  EXPECT_EQ(ContactIds(partner), std::vector<uint32_t>{active->go_id});
  for (TestObject* object : {asleep, noCollide, dead, outside}) EXPECT_TRUE(object->contacts.Empty());
}

TEST_F(Collisions, NullCellsAreSkippedAndTheResponseNeedsAPassedTest) {
  TestObject* a = MakeAt(100, 100, GO_HERO);
  TestObject* b = MakeAt(100, 110, GO_MONSTER);
  TestObject* c = MakeAt(100, 120, GO_BONUS);
  TouchEverything();
  // From the top the order is hero, monster, bonus, so only three cells are used: one without a
  // test, one without a response and one whose test fails. The reverse cells still hold
  // AlwaysTouch and must not be reached.
  CollisionTests[GO_HERO][GO_MONSTER] = nullptr;
  CollisionResponses[GO_HERO][GO_BONUS] = nullptr;
  CollisionTests[GO_MONSTER][GO_BONUS] = [](GameObject*, GameObject*) { return false; };
  UpdateAllObjects(0.01f);
  for (TestObject* object : {a, b, c}) EXPECT_TRUE(object->contacts.Empty());
  // Hero and bonus pass their test, so the call is recorded, but with no response no contact is
  // added.
  EXPECT_EQ(Calls(), (std::vector<std::pair<uint32_t, uint32_t>>{{a->go_id, c->go_id}}));
}

TEST_F(Collisions, CirclesOverlapIsStrict) {
  TestObject* a = MakeAt(0, 0);
  TestObject* b = MakeAt(0, 0);
  a->r = 20;
  b->r = 30;
  // The radii add up to 50. At (50, 0) and (30, 40) the distance is exactly 50, which is no
  // overlap; (30, 39.9) gives about 49.92, which is one.
  struct Case {
    float bx, by;
    bool overlap;
  } cases[] = {{50, 0, false}, {49.9f, 0, true}, {30, 40, false}, {30, 39.9f, true}, {0, 0, true}};
  for (const Case& c : cases) {
    b->x = c.bx;
    b->y = c.by;
    EXPECT_EQ(CirclesOverlap(a, b), c.overlap) << c.bx << ", " << c.by;
    EXPECT_EQ(CirclesOverlap(b, a), c.overlap);
  }
  // An object does not overlap itself, though a different one at the same spot does, as the last
  // case shows. A null on either side gives false.
  EXPECT_FALSE(CirclesOverlap(a, a));
  EXPECT_FALSE(CirclesOverlap(a, nullptr));
  EXPECT_FALSE(CirclesOverlap(nullptr, b));
}

TEST_F(Collisions, HeightAloneKeepsWideCirclesApart) {
  TestObject* hero = MakeAt(100, 100, GO_HERO);
  TestObject* monster = MakeAt(100, 350, GO_MONSTER);
  // With radii of 1000 the circles overlap at both distances, so the height limit alone decides:
  // 350 - 100 = 250 keeps them apart, 300 - 100 = 200 lets them meet.
  hero->r = monster->r = 1000;
  UpdateAllObjects(0.01f);
  EXPECT_TRUE(hero->contacts.Empty());
  monster->y = 300;
  UpdateAllObjects(0.01f);
  EXPECT_EQ(ContactIds(hero), std::vector<uint32_t>{monster->go_id});
  EXPECT_EQ(ContactIds(monster), std::vector<uint32_t>{hero->go_id});
}
