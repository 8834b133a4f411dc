// The rainbow's phases, its arc geometry and collision test, the standing limit and the shared growth frames.
#include "base/qv/game/hero/rainbow.h"

#include <cmath>

#include "base/common/text_numbers.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/collisions.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

// Runs each rainbow as a state machine on one countdown: Update lowers timer, and a change of
// state loads it with the next phase's duration. Both constructors end in FinishConstruction,
// which enters the object in RainbowList, and the destructor takes it out again. The growth
// pictures are shared: LoadRainbowFrames fills RainbowFrames, and a rainbow copies the pointers
// when it is built, without taking a reference. Collision and arc queries treat x, y and r as the
// centre and radius of a circle.
MiniVector<Rainbow*> RainbowList;
Surface* RainbowFrames[kRainbowFrameCount] = {};

namespace {

int ClampAlpha(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

}  // namespace

Rainbow::Rainbow(const PropertyBlock& block) : GameObject(block), sound("rainbow", "default") {
  // FinishConstruction puts status back to sleep, so saved_status is what keeps the phase named by
  // the block, and only when the block has one.
  if (ReadIntBitsKey(block, "status", &status)) saved_status = status;
  ReadFloatKey(block, "duration", &timer);
  ReadFloatKey(block, "duration_of_sleep", &duration_of_sleep);
  ReadFloatKey(block, "duration_of_creation", &duration_of_creation);
  ReadFloatKey(block, "duration_of_run", &duration_of_run);
  ReadFloatKey(block, "duration_of_destroy", &duration_of_destroy);
  ReadFloatKey(block, "draw_alpha_count", &draw_alpha_count);
  ReadFloatKey(block, "draw_alpha_sign", &draw_alpha_sign);
  FinishConstruction();
}

Rainbow::Rainbow(float atX, float atY, int side, const Hero* hero, float sleep, float creation)
    : GameObject(EmptyPropertyBlock()), sound("rainbow", "default") {
  x = prev_x = atX;
  y = prev_y = atY;
  owner_id = hero ? hero->go_id : 0;
  duration_of_sleep = sleep;
  duration_of_creation = creation;
  // A draw of 0 starts the wobble at -20 and 32767 at 20, so rainbows thrown together need not
  // pulse in step.
  draw_alpha_count = 40.0f * static_cast<float>(Random15()) / 32767.0f - 20.0f;
  saved_status = 0;
  vital_status = VITAL_ACTIVE;
  dir = side;
  FinishConstruction();
}

// x and y must be set before this call, because Reset takes them as the start position. The frames
// are copied first since the radius is half the first picture's width; without pictures r keeps
// its earlier value.
void Rainbow::FinishConstruction() {
  RainbowList.PushBack(this);
  for (int i = 0; i < kRainbowFrameCount; ++i) growth_frames[i] = RainbowFrames[i];
  if (growth_frames[0]) r = static_cast<float>(growth_frames[0]->GetWidth()) * 0.5f;
  Reset(x, y);
}

Rainbow::~Rainbow() {
  for (Rainbow** it = RainbowList.begin(); it != RainbowList.end(); ++it)
    if (*it == this) {
      // An object is entered once, so the loop ends at the first match and does not step on
      // through a list it has just changed.
      RainbowList.Erase(it);
      break;
    }
}

void Rainbow::Reset(float atX, float atY) {
  x = prev_x = atX;
  y = prev_y = atY;
  status = RAINBOW_SLEEP;
  timer = duration_of_sleep;
}

bool Rainbow::Update() {
  timer -= FrameTime;
  switch (status) {
    case RAINBOW_SLEEP:
      frame = 0;
      if (timer <= 0) {
        sound.PlayAt(x, y);
        if (duration_of_creation <= 0) {
          // Nothing to grow over: the growth formula would divide by the creation time.
          status = RAINBOW_RUN;
          timer = duration_of_run;
        } else {
          status = RAINBOW_CREATION;
          timer = duration_of_creation;
        }
      }
      return true;
    case RAINBOW_CREATION: {
      // The last growing step overshoots the last quarter; a long step would index past the five frames.
      int grown = TruncToInt((duration_of_creation - timer) / (duration_of_creation * 0.25f));
      // With a creation time of 0.1 and 0.04 left, 0.06 / 0.025 gives 2.4, so frame 2. If a long
      // step leaves the timer at -0.03, the quotient is 5.2 and the clamp makes it 4.
      frame = grown < 0 ? 0 : (grown > kRainbowFrameCount - 1 ? kRainbowFrameCount - 1 : grown);
      if (timer <= 0) {
        status = RAINBOW_RUN;
        timer = duration_of_run;
      }
      return true;
    }
    case RAINBOW_RUN:
      // Hit changes status and timer, but the rest of this case still runs for the current step;
      // the fall begins with the next Update.
      if (timer <= 0) Hit();
      // The wobble turns at 20 and -20 and moves 100 units a second, so alpha swings between about
      // 160 and 200, 0.4 seconds each way.
      if (draw_alpha_count >= 20) draw_alpha_sign = -1;
      if (draw_alpha_count <= -20) draw_alpha_sign = 1;
      draw_alpha_count += FrameTime * draw_alpha_sign * 100;
      // A block may give any wobble; the blend takes a byte.
      alpha = ClampAlpha(TruncToInt(draw_alpha_count + 180));
      frame = kRainbowFrameCount - 1;
      return true;
    case RAINBOW_DESTROY:
    case RAINBOW_SPENT:
      // Testing the timer first also protects the division below: a collapse with a duration of 0
      // goes straight to removal.
      if (timer <= 0) {
        QueueRemoval(this);
      } else {
        y += 200 * FrameTime;
        // The fade follows the time left: half of duration_of_destroy remaining gives alpha 100.
        alpha = ClampAlpha(TruncToInt(timer / duration_of_destroy * 200));
      }
      return true;
    default:
      return false;
  }
}

bool Rainbow::Draw() {
  if (!growth_frames[0] || vital_status == VITAL_NO_COLLIDE || status == RAINBOW_SLEEP) return false;
  GameImpl* game = GetGameImpl();
  Display* display = game->graph ? game->graph->GetDisplay() : nullptr;
  Surface* screen = display ? display->GetScreen() : nullptr;
  if (!screen) return false;
  // A saved frame number is not trusted to index the five frames.
  if (frame < 0 || frame >= kRainbowFrameCount || !growth_frames[frame]) return false;

  Surface* picture = growth_frames[frame];
  int32_t width = static_cast<int32_t>(picture->GetWidth());
  int32_t half = static_cast<int32_t>(picture->GetHeight() / 2);
  Rect source = {0, 0, width, half};
  // The picture holds two arcs, one above the other: the upper half is drawn for a rainbow growing
  // right, the lower for one growing left.
  if (dir == DIR_LEFT) source = {0, half, width, 2 * half};
  int32_t left = TruncToInt(x - r);
  // The 80 is fixed while the left edge uses r, so the picture's top meets the top of the circle
  // only when r is 80, a picture 160 wide.
  int32_t top = TruncToInt(y - 80);
  if (!display->IsVisible(left, top, width, half)) return false;
  screen->BltBlend(left, top, picture, &source, static_cast<uint8_t>(ClampAlpha(alpha)), true);
  return true;
}

bool Rainbow::Hit() {
  // A second hit changes nothing, so the carried object is created once and the fall is not
  // started again.
  if (status == RAINBOW_DESTROY || status == RAINBOW_SPENT) return false;
  status = RAINBOW_DESTROY;
  timer = duration_of_destroy;
  if (carried.PairCount() > 0) CreateObject(carried.Name().CStr(), carried);
  return true;
}

bool Rainbow::SaveProperties(PropertyBlock& block) {
  GameObject::SaveProperties(block);
  // The key names must match those the block constructor reads. This one holds the time left in
  // the current phase, not a full duration.
  block.SetFloat("duration", timer);
  block.SetFloat("duration_of_sleep", duration_of_sleep);
  block.SetFloat("duration_of_creation", duration_of_creation);
  block.SetFloat("duration_of_run", duration_of_run);
  block.SetFloat("duration_of_destroy", duration_of_destroy);
  block.SetFloat("draw_alpha_count", draw_alpha_count);
  block.SetFloat("draw_alpha_sign", draw_alpha_sign);
  return block.PairCount() > 0;
}

float Rainbow::HeightAt(float px, float offset) const {
  if (status == RAINBOW_SPENT) return -1;
  float radius = r + offset;
  // Leaving here beside the circle also keeps the square root's argument from going negative. With
  // centre (100, 200), radius 80 and px 148, the result is 200 - 64 = 136.
  if (px < x - radius || px > x + radius) return -1;
  float dx = x - px;
  return y - std::sqrt(radius * radius - dx * dx);
}

bool Rainbow::PushOut(float* px, float* py, float offset) const {
  float radius = r + offset;
  float dx = *px - x;
  float dy = *py - y;
  float d = std::sqrt(dx * dx + dy * dy);
  if (d > radius) return false;
  // The centre has no direction to push along and would divide by zero, so the point goes to the
  // right end. Elsewhere the offset is stretched: (30, 40) from the centre with radius 80 becomes
  // (48, 64).
  if (d == 0) {
    *px = x + radius;
    return true;
  }
  *px = x + radius / d * dx;
  *py = y + radius / d * dy;
  return true;
}

bool RainbowHit(GameObject* a, GameObject* b) {
  GameObject* rainbowObject = nullptr;
  GameObject* other = nullptr;
  // The pair may come in either order. When both are rainbows, a is the one whose growth is
  // examined. The cast below relies on go_type alone.
  if (a && a->go_type == GO_RAINBOW) {
    rainbowObject = a;
    other = b;
  } else if (b && b->go_type == GO_RAINBOW) {
    rainbowObject = b;
    other = a;
  }
  if (!rainbowObject || !other) return false;
  Rainbow* rainbow = static_cast<Rainbow*>(rainbowObject);

  float reach = rainbow->r + other->r;
  float dx = rainbow->x - other->x;
  float dy = rainbow->y - other->y;
  // Squares are compared to spare the root. This test takes the whole circle, lower half included,
  // and for any phase but creation it decides alone.
  if (reach * reach < dx * dx + dy * dy) return false;
  if (rainbow->status != RAINBOW_CREATION) return true;

  // Only the part grown so far counts: a quarter of the diameter per frame, from the end it was thrown from.
  float grown = static_cast<float>(rainbow->frame + 1) * rainbow->r / 2;
  float leftEnd = rainbow->x - rainbow->r;
  float rightEnd = rainbow->x + rainbow->r;
  float otherLeft = other->x - other->r;
  float otherRight = other->x + other->r;
  // With x 100, r 80 and frame 1, grown is 80: a left-growing rainbow covers 100 to 180, a
  // right-growing one 20 to 100. Edges that merely touch do not count.
  if (rainbow->dir == DIR_LEFT) return otherRight > rightEnd - grown && otherLeft < rightEnd;
  if (rainbow->dir == DIR_RIGHT) return otherRight > leftEnd && otherLeft < leftEnd + grown;
  return false;
}

void LimitRainbows() {
  // A cheap way out: fewer than five rainbows cannot have more than four standing.
  if (RainbowList.Size() < 5) return;
  size_t standing = 0;
  for (Rainbow* rainbow : RainbowList)
    if (rainbow->status == RAINBOW_RUN) ++standing;
  if (standing <= 4) return;
  for (Rainbow* rainbow : RainbowList)
    if (rainbow->status == RAINBOW_RUN) {
      // One rainbow falls per call. Returning at once matters, because Hit may create the carried
      // object and so change the list being walked.
      rainbow->Hit();
      return;
    }
}

void ReleaseRainbowFrames() {
  for (Surface*& picture : RainbowFrames)
    if (picture) {
      picture->Release();
      picture = nullptr;
    }
}

void LoadRainbowFrames() {
  // Dropping the old references first lets this be called again, for a new game, a restart or
  // another hero's prefix.
  ReleaseRainbowFrames();
  const MiniString& prefix = GetGameImpl()->rainbow_prefix;
  for (int i = 0; i < kRainbowFrameCount; ++i) {
    // With the prefix "r" the names run from r0000 to r0004.
    MiniString name = prefix + StringFormat("%04d", i);
    RainbowFrames[i] = GameResources::Get()->LoadSurface(name.CStr(), true);
  }
}

GameObject* NewRainbow(const PropertyBlock& block, const ObjectType&) { return NewGameObject<Rainbow>(block); }
