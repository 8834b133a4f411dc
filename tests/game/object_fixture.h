// Shared fixture of the object model's tests: objects that record what the passes do to them, and a view.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/common/property_block.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/object_manager.h"

// A block from its text: the first line is the name, then key=value lines.
inline PropertyBlock Block(const std::string& text) { return PropertyBlock(MiniString(text.c_str())); }

// What happened to the test objects, in order: "update 3", "asleep 4", "draw 5", "delete 6".
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

inline int& Deletions() {
  static int deletions = 0;
  return deletions;
}

class TestObject : public GameObject {
 public:
  explicit TestObject(const PropertyBlock& block = Block("test\n"), uint32_t kind = 0) : GameObject(block) {
    go_type = kind;
  }
  ~TestObject() override {
    ++Deletions();
    Events().push_back("delete " + std::to_string(go_id));
  }
  bool Update() override {
    Events().push_back("update " + std::to_string(go_id));
    if (onUpdate) onUpdate(this);
    return updateResult;
  }
  bool Draw() override {
    Events().push_back("draw " + std::to_string(go_id));
    return drawResult;
  }
  bool Hit() override { return true; }
  void UpdateAsleep() override { Events().push_back("asleep " + std::to_string(go_id)); }

  std::function<void(TestObject*)> onUpdate;
  bool updateResult = true;
  bool drawResult = true;
};

// An active object of a kind at a pixel position.
inline TestObject* MakeAt(float x, float y, uint32_t kind = 0, int vital = VITAL_ACTIVE) {
  TestObject* object = new TestObject(Block("test\n"), kind);
  object->x = object->prev_x = x;
  object->y = object->prev_y = y;
  object->vital_status = vital;
  return object;
}

// The display's view as the running game would report it.
inline GameRect& TestView() {
  static GameRect view = {0, 0, 640, 413};
  return view;
}

inline bool ReadTestView(GameRect* view) {
  *view = TestView();
  return true;
}

// Every test ends with every object deleted, so the leak checker sees only real leaks.
class ObjectTest : public testing::Test {
 protected:
  // Each test starts as the first of its process would, whatever ran before it.
  void SetUp() override {
    ResetObjectModule();
    Events().clear();
    Deletions() = 0;
    TestView() = GameRect{0, 0, 640, 413};
    SetViewRectReader(ReadTestView);
  }
  void TearDown() override {
    DeleteAllObjects();
    SetViewRectReader(nullptr);
  }
};
