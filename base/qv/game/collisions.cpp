// The two kind-pair tables and the collision pass: a sweep over the objects in view sorted by height.
#include "base/qv/game/collisions.h"

#include <algorithm>

#include "base/common/mini_vector.h"
#include "base/qv/game/object_manager.h"

CollisionFunction CollisionTests[GO_TYPE_COUNT][GO_TYPE_COUNT];
CollisionFunction CollisionResponses[GO_TYPE_COUNT][GO_TYPE_COUNT];

namespace {

// Objects further apart in height than this are never tested, however large their circles.
constexpr float kHeightCutOff = 200;

// Lives from pass to pass and only grows.
MiniVector<GameObject*> CollideList;

struct KindPair {
  GoType first;
  GoType second;
  CollisionFunction test;
};

// Registered in both orders, every one with AddContacts as its response. The wand's pair has a test for
// each order, so it is set apart.
const KindPair kTouchingKinds[] = {
    {GO_HERO, GO_MONSTER, CirclesOverlap},
    {GO_HERO, GO_RAINBOW, RainbowHit},
    {GO_HERO, GO_BONUS, CirclesOverlap},
    {GO_HERO, GO_STAR, CirclesOverlap},
    {GO_MONSTER, GO_RAINBOW, CirclesOverlap},
    {GO_MONSTER, GO_STAR_FIRE, CirclesOverlap},
    {GO_MONSTER, GO_PROTECTIVE_BALL, CirclesOverlap},
    {GO_RAINBOW, GO_BONUS, RainbowHit},
    {GO_RAINBOW, GO_STAR, RainbowHit},
};

}  // namespace

bool InitCollisionTests(CollisionFunction tests[GO_TYPE_COUNT][GO_TYPE_COUNT],
                        CollisionFunction responses[GO_TYPE_COUNT][GO_TYPE_COUNT]) {
  for (const KindPair& pair : kTouchingKinds) {
    tests[pair.first][pair.second] = pair.test;
    tests[pair.second][pair.first] = pair.test;
    responses[pair.first][pair.second] = AddContacts;
    responses[pair.second][pair.first] = AddContacts;
  }
  tests[GO_WAND][GO_RAINBOW] = WandRainbowTest;
  tests[GO_RAINBOW][GO_WAND] = RainbowWandTest;
  responses[GO_WAND][GO_RAINBOW] = AddContacts;
  responses[GO_RAINBOW][GO_WAND] = AddContacts;
  return true;
}

void ClearCollisionTables(CollisionFunction tests[GO_TYPE_COUNT][GO_TYPE_COUNT],
                          CollisionFunction responses[GO_TYPE_COUNT][GO_TYPE_COUNT]) {
  for (uint32_t a = 0; a < GO_TYPE_COUNT; ++a)
    for (uint32_t b = 0; b < GO_TYPE_COUNT; ++b) {
      tests[a][b] = nullptr;
      responses[a][b] = nullptr;
    }
}

bool CompareY(const GameObject* a, const GameObject* b) { return a->y < b->y; }

bool CirclesOverlap(GameObject* a, GameObject* b) {
  if (!a || !b || a == b) return false;
  float reach = a->r + b->r;
  float dx = a->x - b->x;
  float dy = a->y - b->y;
  return reach * reach > dx * dx + dy * dy;
}

bool AddContacts(GameObject* a, GameObject* b) {
  a->contacts.PushBack(b);
  b->contacts.PushBack(a);
  return true;
}

bool RainbowWandTest(GameObject* rainbow, GameObject* wand) { return WandRainbowTest(wand, rainbow); }

namespace {

// The positions in CollideList of the active objects of each kind, ascending; they live from pass to pass.
MiniVector<size_t> ActiveOfKind[GO_TYPE_COUNT];

// Where the scan of one kind stands for the object being tested: the next position of that kind, and the
// end of the kind's positions.
struct KindCursor {
  const size_t* next;
  const size_t* end;
};

void IndexActiveObjectsByKind() {
  for (MiniVector<size_t>& positions : ActiveOfKind) positions.Clear();
  for (size_t i = 0; i < CollideList.Size(); ++i) {
    const GameObject* object = CollideList[i];
    if (object->vital_status == VITAL_ACTIVE && object->go_type < GO_TYPE_COUNT)
      ActiveOfKind[object->go_type].PushBack(i);
  }
}

}  // namespace

// Only the kinds that have a test with A's kind are scanned, so a crowd of objects that cannot touch each
// other (a pile of bonuses) costs nothing among itself. The scans of those kinds are merged by position, so
// the tests run for the same pairs, in the same order, as a sweep over every later object would run them.
void CollideObjects() {
  for (GameObject* object : ObjectList) object->contacts.Clear();

  CollideList.Clear();
  CollideList.Reserve(ObjectList.Size());
  for (GameObject* object : ObjectList)
    if (IsInViewRect(object)) CollideList.PushBack(object);
  std::sort(CollideList.begin(), CollideList.end(), CompareY);
  IndexActiveObjectsByKind();

  // The kinds each kind has a test with; the tables may change between passes.
  uint32_t partners[GO_TYPE_COUNT][GO_TYPE_COUNT];
  int partnerCount[GO_TYPE_COUNT] = {};
  for (uint32_t first = 0; first < GO_TYPE_COUNT; ++first)
    for (uint32_t second = 0; second < GO_TYPE_COUNT; ++second)
      if (CollisionTests[first][second]) partners[first][partnerCount[first]++] = second;

  // How far each kind's positions have been passed; the objects tested come in ascending position.
  size_t passed[GO_TYPE_COUNT] = {};
  size_t count = CollideList.Size();
  for (size_t i = 0; i + 1 < count; ++i) {
    GameObject* a = CollideList[i];
    if (a->vital_status != VITAL_ACTIVE || a->go_type >= GO_TYPE_COUNT) continue;
    KindCursor cursors[GO_TYPE_COUNT];
    int kinds = 0;
    for (int p = 0; p < partnerCount[a->go_type]; ++p) {
      uint32_t kind = partners[a->go_type][p];
      const MiniVector<size_t>& positions = ActiveOfKind[kind];
      while (passed[kind] < positions.Size() && positions[passed[kind]] <= i) ++passed[kind];
      if (passed[kind] < positions.Size())
        cursors[kinds++] = KindCursor{positions.begin() + passed[kind], positions.end()};
    }
    while (kinds > 0) {
      int nearest = 0;
      for (int k = 1; k < kinds; ++k)
        if (*cursors[k].next < *cursors[nearest].next) nearest = k;
      GameObject* b = CollideList[*cursors[nearest].next];
      // The list is sorted by height: every later object of any kind is at least as far down.
      if (b->y - a->y > kHeightCutOff) break;
      if (++cursors[nearest].next == cursors[nearest].end) cursors[nearest] = cursors[--kinds];
      // As a full sweep would see it now: a response earlier in the pass may have ended the object.
      if (b->vital_status != VITAL_ACTIVE) continue;
      CollisionFunction test = CollisionTests[a->go_type][b->go_type];
      if (!test || !test(a, b)) continue;
      CollisionFunction response = CollisionResponses[a->go_type][b->go_type];
      if (response) response(a, b);
    }
  }
}
