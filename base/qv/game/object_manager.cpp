// The object list and the passes over it: update, draw, deletion of the dead, waking, sorting and look-ups.
#include "base/qv/game/object_manager.h"

#include <algorithm>

#include "base/framework/fast_math.h"
#include "base/qv/game/collisions.h"

MiniVector<GameObject*> ObjectList;
MiniVector<GameObject*> KillList;
uint32_t GoIdCounter = 1;
float FrameTime = 0.001f;
float FrameStep = 0;
GameRect ViewRect = {0, 0, 0, 0};

namespace {

// Lives from pass to pass and only grows, so a steady level allocates nothing per frame.
MiniVector<GameObject*> DrawList;

constexpr int kViewMargin = 200;
constexpr size_t kKillBatch = 10;

// A sort asked for in the middle of a walk would make the walk skip or repeat objects: it waits for the walk.
int walkDepth = 0;
bool sortWaiting = false;

// While DeleteAllObjects runs, a deleted object leaves a hole in its place instead of closing the gap, so that
// deleting them all costs one step each rather than moving the rest of the list every time. Objects still
// waiting their turn stay in place and can be looked up; the holes are closed when it ends.
bool deletingAll = false;
size_t deletingAt = 0;

void SortNow() {
  std::stable_sort(ObjectList.begin(), ObjectList.end(),
                   [](const GameObject* a, const GameObject* b) { return a->go_type > b->go_type; });
}

class ObjectListWalk {
 public:
  ObjectListWalk() { ++walkDepth; }
  ~ObjectListWalk() {
    if (--walkDepth == 0 && sortWaiting) {
      sortWaiting = false;
      SortNow();
    }
  }
  ObjectListWalk(const ObjectListWalk&) = delete;
  ObjectListWalk& operator=(const ObjectListWalk&) = delete;
};

bool CompareDrawOrder(const GameObject* a, const GameObject* b) {
  if (a->draw_priority != b->draw_priority) return a->draw_priority < b->draw_priority;
  return a->go_id < b->go_id;
}

// Truncated toward zero and saturated, so positions far outside any level are simply outside.
bool InSpan(float position, int low, int high) {
  int whole = TruncToInt(position);
  return low <= whole && whole <= high;
}

}  // namespace

bool IsInViewRect(const GameObject* object) {
  if (ViewRect.left >= ViewRect.right || ViewRect.top >= ViewRect.bottom) return false;
  return InSpan(object->x, ViewRect.left, ViewRect.right) && InSpan(object->y, ViewRect.top, ViewRect.bottom);
}

bool UpdateAllObjects(float dt) {
  // Without a display there is no view: objects still move but nothing collides or is drawn.
  GameRect view;
  if (GetGameViewRect(&view))
    ViewRect =
        GameRect{view.left - kViewMargin, view.top - kViewMargin, view.right + kViewMargin, view.bottom + kViewMargin};
  else
    ViewRect = GameRect{0, 0, 0, 0};
  CollideObjects();
  FrameTime = dt;
  FrameStep = dt * 100;

  bool result = true;
  {
    ObjectListWalk walk;
    // By index and re-reading the size: objects made by an update are appended and updated in this pass.
    for (size_t i = 0; i < ObjectList.Size(); ++i) {
      GameObject* object = ObjectList[i];
      if (object->vital_status == VITAL_DEAD) continue;
      if (object->vital_status == VITAL_ASLEEP)
        object->UpdateAsleep();
      else
        result = object->Update() && result;
    }
  }
  if (KillList.Size() > kKillBatch) FlushKillList();
  return result;
}

bool DrawAllObjects() {
  DrawList.Clear();
  DrawList.Reserve(ObjectList.Size());
  for (GameObject* object : ObjectList)
    if (IsInViewRect(object)) DrawList.PushBack(object);
  std::sort(DrawList.begin(), DrawList.end(), CompareDrawOrder);

  bool result = true;
  for (GameObject* object : DrawList)
    if (object->vital_status != VITAL_DEAD) result = object->Draw() && result;
  return result;
}

void QueueRemoval(GameObject* object) {
  if (object->vital_status == VITAL_DEAD) return;
  object->vital_status = VITAL_DEAD;
  KillList.PushBack(object);
}

void FlushKillList() {
  // A destructor may queue more objects (a hero takes its balls along); they go in the same flush.
  for (size_t i = 0; i < KillList.Size(); ++i) delete KillList[i];
  KillList.Clear();
}

void ForgetQueuedRemoval(GameObject* object) {
  // Holes rather than erasing: a flush under way keeps its places.
  for (GameObject*& queued : KillList)
    if (queued == object) queued = nullptr;
}

void DeleteAllObjects() {
  {
    // A sort asked for by a destructor waits until the holes are closed.
    ObjectListWalk walk;
    deletingAll = true;
    // Only the objects there at the start: what a destructor creates is appended behind them and lives on.
    // Objects a destructor queues are deleted in their own turn, which is why the kill list is only emptied.
    size_t count = ObjectList.Size();
    for (deletingAt = 0; deletingAt < count; ++deletingAt) delete ObjectList[deletingAt];
    deletingAll = false;
    ObjectList.Erase(std::remove(ObjectList.begin(), ObjectList.end(), nullptr), ObjectList.end());
  }
  KillList.Clear();
}

void UnlinkFromObjectList(GameObject* object) {
  if (deletingAll && deletingAt < ObjectList.Size() && ObjectList[deletingAt] == object) {
    ObjectList[deletingAt] = nullptr;
    return;
  }
  GameObject** entry = std::find(ObjectList.begin(), ObjectList.end(), object);
  if (entry == ObjectList.end()) return;
  if (deletingAll)
    *entry = nullptr;
  else
    ObjectList.Erase(entry);
}

void ForEachObject(void (*function)(GameObject* object, MiniString* text), MiniString* text) {
  ObjectListWalk walk;
  for (size_t i = 0; i < ObjectList.Size(); ++i)
    if (ObjectList[i]) function(ObjectList[i], text);
}

void ForEachObjectOfType(void (*function)(GameObject* object, int value), uint32_t kind, int value) {
  ObjectListWalk walk;
  for (size_t i = 0; i < ObjectList.Size(); ++i)
    if (ObjectList[i] && ObjectList[i]->go_type == kind) function(ObjectList[i], value);
}

void WakeObjectsNear(const GameObject* centre, int radius) {
  float reach = static_cast<float>(radius) * static_cast<float>(radius);
  for (GameObject* object : ObjectList) {
    if (!object || object->vital_status != VITAL_ASLEEP) continue;
    float dx = object->x - centre->x;
    float dy = object->y - centre->y;
    if (dx * dx + dy * dy <= reach) object->vital_status = VITAL_ACTIVE;
  }
}

void SortObjectsByType() {
  if (walkDepth > 0) {
    sortWaiting = true;
    return;
  }
  SortNow();
}

GameObject* FindObjectById(uint32_t id) {
  if (id == 0) return nullptr;
  for (GameObject* object : ObjectList)
    if (object && object->go_id == id) return object;
  return nullptr;
}
