// The object manager: ids and look-up, deferred deletion, the update and draw passes, sorting and waking.
#include "base/qv/game/object_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/object_fixture.h"

namespace {

// Picks the events that start with the prefix, in the order they happened. The result is a copy,
// so a later Events().clear() does not change it.
std::vector<std::string> Only(const std::string& prefix) {
  std::vector<std::string> picked;
  for (const std::string& event : Events())
    if (event.compare(0, prefix.size(), prefix) == 0) picked.push_back(event);
  return picked;
}

// Takes the ids in the order of ObjectList, not in rising order, so a sort shows in the result.
// Dead objects that still wait for deletion are included.
std::vector<uint32_t> ListIds() {
  std::vector<uint32_t> ids;
  for (GameObject* object : ObjectList) ids.push_back(object->go_id);
  return ids;
}

// Takes another object along when it goes, as a hero takes its protective balls.
struct Owner : TestObject {
  GameObject* ball = nullptr;
  // Runs while the manager is already deleting, so the ball joins KillList in the middle of a
  // flush. The flush has to pick up such late entries.
  ~Owner() override { QueueRemoval(ball); }
};

}  // namespace

using ObjectManager = ObjectTest;

TEST_F(ObjectManager, IdsCountOnAcrossLevelsAndBlocksMayReuseThem) {
  TestObject* first = new TestObject();
  TestObject* second = new TestObject();
  TestObject* keeps = new TestObject(Block("saved\ngo_id=3\n"));
  TestObject* after = new TestObject();
  // SetUp resets the module, so the first id handed out is 2. The third object uses up 4 although
  // its block gives it 3, and the fourth therefore gets 5.
  EXPECT_EQ(first->go_id, 2u);
  EXPECT_EQ(second->go_id, 3u);
  EXPECT_EQ(keeps->go_id, 3u);
  EXPECT_EQ(after->go_id, 5u) << "the counter advances for a block that brings its own id";

  // Two objects carry id 3 here, and the look-up returns the one made earlier. Id 4 was counted
  // but belongs to no object, so it finds nothing, as 0 and 99 do.
  struct Case {
    uint32_t id;
    GameObject* expected;
  } cases[] = {{0, nullptr}, {2, first}, {3, second}, {5, after}, {4, nullptr}, {99, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(FindObjectById(c.id), c.expected) << "id " << c.id;

  QueueRemoval(first);
  EXPECT_EQ(FindObjectById(2), first) << "the dead are found until they are deleted";

  DeleteAllObjects();
  EXPECT_TRUE(ObjectList.Empty());
  EXPECT_TRUE(KillList.Empty());
  EXPECT_EQ(FindObjectById(2), nullptr);
  // Four objects used the numbers 2 to 5, so the next is 6. The counter goes back to 2 through the
  // reset in SetUp, not through DeleteAllObjects.
  EXPECT_EQ((new TestObject())->go_id, 6u) << "a new level does not restart the count";
}

TEST_F(ObjectManager, TheDeadAreDeletedInBatchesOfMoreThanTen) {
  std::vector<TestObject*> objects;
  // The object at index i gets id i + 2, so the ids run from 2 to 13. The first ten are queued
  // below, which leaves 12 and 13 alive. They are updated although (5000, 5000) is far outside the
  // view.
  for (int i = 0; i < 12; ++i) objects.push_back(MakeAt(5000, 5000));

  for (int i = 0; i < 10; ++i) QueueRemoval(objects[i]);
  QueueRemoval(objects[0]);
  EXPECT_EQ(KillList.Size(), 10u) << "a dead object never stands twice on the list";
  UpdateAllObjects(0.01f);
  EXPECT_EQ(Deletions(), 0) << "ten waiting are not enough";
  EXPECT_EQ(ObjectList.Size(), 12u);
  EXPECT_EQ(Only("update"), (std::vector<std::string>{"update 12", "update 13"})) << "the dead are not updated";

  // The eleventh dies during a pass: all eleven go at its end, after every update has run.
  objects[10]->onUpdate = [](TestObject* self) { QueueRemoval(self); };
  // Drops the events of the first pass, so that the comparison below covers the order within the
  // second pass alone.
  Events().clear();
  UpdateAllObjects(0.01f);
  EXPECT_EQ(Deletions(), 11);
  EXPECT_EQ(ObjectList.Size(), 1u);
  EXPECT_TRUE(KillList.Empty());
  std::vector<std::string> expected = {"update 12", "update 13"};
  // Ids 2 to 11 were queued before the pass and 12 queued itself during it, so 12 is deleted last.
  // Object 13 is the survivor.
  for (int id = 2; id <= 12; ++id) expected.push_back("delete " + std::to_string(id));
  EXPECT_EQ(Events(), expected) << "deleted in the order in which they died";
}

// The ball is not on KillList when the flush starts; it is put there by the owner's destructor. A
// flush that walked only the entries present at its start would leave the ball behind and count
// one deletion.
TEST_F(ObjectManager, FlushTakesAlongWhatDestructorsQueue) {
  Owner* owner = new Owner();
  TestObject* ball = new TestObject();
  owner->ball = ball;
  QueueRemoval(owner);
  FlushKillList();
  EXPECT_EQ(Deletions(), 2);
  EXPECT_TRUE(ObjectList.Empty());
  EXPECT_TRUE(KillList.Empty());
}

// Two objects can be reached in two ways: the dead one stands on both lists, and the ball is in
// ObjectList and is also queued by its owner. A count above 3 would mean a double deletion.
TEST_F(ObjectManager, DeleteAllObjectsDeletesEachObjectOnce) {
  TestObject* dead = new TestObject();
  Owner* owner = new Owner();
  owner->ball = new TestObject();
  QueueRemoval(dead);
  DeleteAllObjects();
  EXPECT_EQ(Deletions(), 3) << "the waiting dead and what destructors queue are deleted through the list";
  EXPECT_TRUE(ObjectList.Empty());
  EXPECT_TRUE(KillList.Empty());
}

// What a destructor sees and does while every object is being deleted.
struct Leaving : TestObject {
  explicit Leaving(uint32_t kind) : TestObject(Block("test\n"), kind) {}
  std::function<void()> onDelete;
  // The callback runs before the destructors of the base classes, so the object is still in
  // ObjectList and its own members are usable. Its "delete" event is recorded after the callback,
  // by ~TestObject.
  ~Leaving() override {
    if (onDelete) onDelete();
  }
};

TEST_F(ObjectManager, DeleteAllObjectsGoesInListOrderWhileTheRestStayInTheList) {
  Leaving* hero = new Leaving(GO_HERO);            // 2
  Leaving* generator = new Leaving(GO_GENERATOR);  // 3
  Leaving* bonus = new Leaving(GO_BONUS);          // 4
  SortObjectsByType();

  // The generator goes first: the others are still there to be found and walked, and a sort it asks for
  // waits; the bonus makes an object, which is not one of those being deleted.
  static std::vector<std::string> seen;
  // The vector is static so that callbacks without captures can reach it. It outlives the test
  // body, so it is emptied before use.
  seen.clear();
  // The walk sees 3, 4, 2: the sorted order, with the generator itself still listed while its
  // destructor runs.
  generator->onDelete = [] {
    SortObjectsByType();
    seen.push_back(FindObjectById(2) ? "hero found" : "hero missing");
    ForEachObject([](GameObject* object, MiniString*) { seen.push_back(std::to_string(object->go_id)); }, nullptr);
  };
  bonus->onDelete = [] {
    seen.push_back(FindObjectById(3) ? "generator found" : "generator gone");
    new Leaving(GO_MONSTER);
  };
  // The object that the bonus made has the same block text as the hero, so both stand at the same
  // position, well within the 800 pixels.
  hero->onDelete = [hero] { WakeObjectsNear(hero, 800); };
  DeleteAllObjects();

  EXPECT_EQ(Only("delete"), (std::vector<std::string>{"delete 3", "delete 4", "delete 2"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"hero found", "3", "4", "2", "generator gone"}));
  ASSERT_EQ(ListIds(), std::vector<uint32_t>{5}) << "an object made by a destructor lives on";
  EXPECT_EQ(ObjectList[0]->vital_status, VITAL_ACTIVE) << "and the hero's last act could wake it";
  EXPECT_TRUE(KillList.Empty());
}

TEST_F(ObjectManager, UpdatePassVisitsEveryObjectInListOrder) {
  MakeAt(0, 0, 0, VITAL_ASLEEP);
  TestObject* active = MakeAt(0, 0, 0, VITAL_ACTIVE);
  TestObject* noCollide = MakeAt(0, 0, 0, VITAL_NO_COLLIDE);
  MakeAt(0, 0, 0, 7);  // an unknown state acts as no-collide
  TestObject* dead = MakeAt(0, 0, 0, VITAL_ACTIVE);
  QueueRemoval(dead);
  // A value that no step has, so the check at the end also fails if the callback never ran.
  float seenStep = -1;
  active->onUpdate = [&seenStep](TestObject*) {
    seenStep = FrameStep;
    // Made during the pass: appended, and updated in this very pass.
    TestObject* child = MakeAt(0, 0, 0, VITAL_ACTIVE);
    // The child stands at (0, 0) like the others, yet it must have no contacts when its first
    // update runs in the pass that made it.
    child->onUpdate = [](TestObject* self) { EXPECT_TRUE(self->contacts.Empty()); };
  };
  // Object 4 returns false, and 5 and 7 are still updated after it: a false is remembered for the
  // result but does not end the pass.
  noCollide->updateResult = false;

  EXPECT_FALSE(UpdateAllObjects(0.02f)) << "one update's false is the pass's result";
  // Id 6 is absent because that object is dead. Id 7 is the child made by object 3 during the
  // pass.
  EXPECT_EQ(Events(), (std::vector<std::string>{"asleep 2", "update 3", "update 4", "update 5", "update 7"}));
  EXPECT_FLOAT_EQ(FrameTime, 0.02f);
  EXPECT_FLOAT_EQ(seenStep, 2.0f) << "the step is set before the objects move";
}

TEST_F(ObjectManager, DrawPassOrdersByPriorityThenIdAndCullsToTheView) {
  // The view (0, 0, 640, 413) grows by 200 on every side: (-200, -200, 840, 613), borders included.
  struct Case {
    const char* block;
    float x, y;
    bool drawn;
  } cases[] = {
      {"a\ngo_id=40\ndraw_priority=10000\n", 100, 100, true},
      {"b\ngo_id=30\ndraw_priority=10000\n", 100, 100, true},
      {"c\ngo_id=50\ndraw_priority=9500\n", -200, -200, true},    // on the top left border
      {"d\ngo_id=60\ndraw_priority=11000\n", 840, 613, true},     // on the bottom right border
      {"e\ngo_id=61\ndraw_priority=0\n", -200.9f, 613.9f, true},  // truncated toward zero onto the border
      {"f\ngo_id=62\ndraw_priority=0\n", -201, 100, false},
      {"g\ngo_id=63\ndraw_priority=0\n", 100, 614, false},
      {"h\ngo_id=64\ndraw_priority=0\n", 841, 100, false},
      {"i\ngo_id=65\ndraw_priority=9000\nvital_status=0\n", 0, 0, true},  // asleep and still drawn
      {"j\ngo_id=66\ndraw_priority=0\n", 0, 0, false},                    // killed below
  };
  for (const Case& c : cases) {
    // The position is set after construction because a block gives x and y in tiles of 32 pixels,
    // while these cases need exact pixels, even fractions.
    TestObject* object = new TestObject(Block(c.block));
    object->x = c.x;
    object->y = c.y;
  }
  QueueRemoval(FindObjectById(66));

  EXPECT_TRUE(DrawAllObjects());
  EXPECT_TRUE(Events().empty()) << "before the first update pass the view is empty";

  // The update pass takes over the view that the draw pass culls against, so drawing needs at
  // least one update before it. The events of the updates are cleared afterwards, which leaves the
  // draws alone.
  UpdateAllObjects(0.01f);
  Events().clear();
  EXPECT_TRUE(DrawAllObjects());
  EXPECT_EQ(Events(), (std::vector<std::string>{"draw 61", "draw 65", "draw 50", "draw 30", "draw 40", "draw 60"}));

  // No update runs between the move and the draw. Object 30 drops out, which turns six draws into
  // five, and object 60 is still drawn after 40 returned false.
  FindObjectById(30)->x = 5000;
  static_cast<TestObject*>(FindObjectById(40))->drawResult = false;
  Events().clear();
  EXPECT_FALSE(DrawAllObjects()) << "one draw's false is the pass's result";
  EXPECT_EQ(Events().size(), 5u) << "objects are culled by where they are now";
}

TEST_F(ObjectManager, NoViewMeansNothingCollidesOrIsDrawn) {
  struct ViewCase {
    const char* what;
    bool hasView;
    GameRect view;
  } cases[] = {
      {"no display", false, {0, 0, 640, 413}},
      {"zero width after growing", true, {300, 0, -100, 413}},
      {"zero height after growing", true, {0, 300, 640, -100}},
  };
  // Growing by 200 turns the second view's left edge 300 and right edge -100 both into 100. The
  // object at (100, 100) lies exactly on that line, so a border test alone would accept it. The
  // third case does the same with top and bottom.
  for (const ViewCase& c : cases) {
    TestView() = c.view;
    SetViewRectReader(c.hasView ? ReadTestView : nullptr);
    MakeAt(100, 100);
    UpdateAllObjects(0.01f);
    Events().clear();
    DrawAllObjects();
    EXPECT_TRUE(Events().empty()) << c.what;
    DeleteAllObjects();
  }
}

TEST_F(ObjectManager, SortByTypeIsStableAndWaitsForARunningWalk) {
  uint32_t kinds[] = {GO_MONSTER, GO_HERO, GO_GENERATOR, GO_MONSTER, GO_BONUS, GO_GENERATOR, 0};
  for (uint32_t kind : kinds) MakeAt(0, 0, kind);
  SortObjectsByType();
  // Higher kinds come first: generators 4 and 7, bonus 6, monsters 2 and 5, hero 3, then kind 0.
  // Within a kind the order of creation stays.
  EXPECT_EQ(ListIds(), (std::vector<uint32_t>{4, 7, 6, 2, 5, 3, 8}));

  // Long enough that an unstable sort would mix up objects of one kind.
  DeleteAllObjects();
  // Stepping by 5 modulo 7 visits the kinds at 0, 5, 3, 1, 6, 4, 2 and repeats, so equal kinds
  // start out far apart.
  for (int i = 0; i < 100; ++i) MakeAt(0, 0, kinds[(i * 5) % 7]);
  SortObjectsByType();
  for (size_t i = 1; i < ObjectList.Size(); ++i) {
    const GameObject* before = ObjectList[i - 1];
    const GameObject* after = ObjectList[i];
    ASSERT_GE(before->go_type, after->go_type) << i;
    if (before->go_type == after->go_type) { ASSERT_LT(before->go_id, after->go_id) << i; }
  }

  // A sort asked for by an update must not make the pass skip or repeat objects; it happens after the walk.
  DeleteAllObjects();
  for (uint32_t kind : kinds) MakeAt(0, 0, kind);
  // Object 109 is first in the list and belongs at index 3. If the sort ran at once, the walk
  // would go on at index 1 with 114, skip 111 and meet 109 again.
  static_cast<TestObject*>(ObjectList[0])->onUpdate = [](TestObject*) { SortObjectsByType(); };
  Events().clear();
  UpdateAllObjects(0.01f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"update 109", "update 110", "update 111", "update 112", "update 113",
                                                "update 114", "update 115"}));
  EXPECT_EQ(ListIds(), (std::vector<uint32_t>{111, 114, 113, 109, 112, 110, 115}));
}

TEST_F(ObjectManager, WalksVisitTheDeadAndWakingTouchesOnlySleepers) {
  TestObject* centre = MakeAt(1000, 1000, GO_HERO);
  // The distance is straight-line and the limit counts as near: 480 squared plus 640 squared is
  // 640000, which is 800 squared.
  struct Case {
    float x, y;
    int vital;
    int expected;
  } cases[] = {
      {1800, 1000, VITAL_ASLEEP, VITAL_ACTIVE},          // exactly 800 away
      {1000, 1800.1f, VITAL_ASLEEP, VITAL_ASLEEP},       // just beyond
      {1480, 1640, VITAL_ASLEEP, VITAL_ACTIVE},          // 480, 640: 800 on the diagonal
      {1000, 1000, VITAL_NO_COLLIDE, VITAL_NO_COLLIDE},  // awake already
      {1000, 1000, VITAL_DEAD, VITAL_DEAD},
  };
  std::vector<TestObject*> objects;
  for (const Case& c : cases) objects.push_back(MakeAt(c.x, c.y, GO_MONSTER, c.vital));
  WakeObjectsNear(centre, 800);
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->vital_status, cases[i].expected) << i;

  // Dead objects stay visible to the walks until they are deleted.
  QueueRemoval(objects[0]);
  MiniString seen;
  ForEachObject([](GameObject* object, MiniString* text) { *text += StringFormat("%u ", object->go_id); }, &seen);
  EXPECT_STREQ(seen.CStr(), "2 3 4 5 6 7 ");
  static std::vector<uint32_t> monsters;
  // The last argument reaches the callback as its value, so id 3 is recorded as 103. The centre is
  // missing from the result because it is a hero, while the dead 3 and 7 are in it.
  ForEachObjectOfType([](GameObject* object, int value) { monsters.push_back(object->go_id + value); }, GO_MONSTER,
                      100);
  EXPECT_EQ(monsters, (std::vector<uint32_t>{103, 104, 105, 106, 107}));
}
