// GameObject's construction from a property block, its saved keys and its place in the object list.
#include "base/qv/game/game_object.h"

#include "base/common/property_block.h"
#include "base/common/text_numbers.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/collisions.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/object_generator.h"
#include "base/qv/game/object_manager.h"

namespace {

constexpr float kTile = 32;
// Pixel positions and radii become int pixels in the cell and drawing code; beyond the int range (or not finite
// once scaled: "x=1e38" is infinite in pixels) a block's value counts as missing.
constexpr float kPixelRange = 2147483648.0f;

bool InPixelRange(float pixels) { return pixels > -kPixelRange && pixels < kPixelRange; }

// A key read in its unit and scaled to pixels; the field stays as it is when the scaled value is out of range.
void ReadPixelKey(const PropertyBlock& block, const char* key, float scale, float* field) {
  float value = 0;
  if (ReadFloatKey(block, key, &value) && InPixelRange(value * scale)) *field = value * scale;
}

bool collisionTablesFilled = false;

// "left" or 1 faces left, "right" or 2 faces right; any other value is no facing.
int ReadDirection(const MiniString& value) {
  if (value == "left" || TextToInt(value.CStr()) == DIR_LEFT) return DIR_LEFT;
  if (value == "right" || TextToInt(value.CStr()) == DIR_RIGHT) return DIR_RIGHT;
  return DIR_NONE;
}

}  // namespace

GameObject::GameObject(const PropertyBlock& block) {
  phase = 10.0f * static_cast<float>(Random15()) / 32767.0f;
  go_id = ++GoIdCounter;
  ObjectList.PushBack(this);
  r = 32;
  if (!collisionTablesFilled) {
    collisionTablesFilled = true;
    InitCollisionTests(CollisionTests, CollisionResponses);
  }

  ReadPixelKey(block, "x", kTile, &x);
  prev_x = x;
  ReadPixelKey(block, "y", kTile, &y);
  prev_y = y;
  ReadFloatKey(block, "speed", &speed);
  dir = ReadDirection(block.GetValue("dir"));
  prev_dir = dir;
  ReadIntBitsKey(block, "status", &status);
  ReadUIntKey(block, "go_id", &go_id);
  ReadPixelKey(block, "r", 1, &r);
  ReadIntBitsKey(block, "vital_status", &vital_status);
  ReadUIntKey(block, "draw_priority", &draw_priority);
  name = block.Name();
}

void ResetObjectModule() {
  GoIdCounter = 1;
  FrameTime = 0.001f;
  FrameStep = 0;
  ViewRect = GameRect{0, 0, 0, 0};
  ClearCollisionTables(CollisionTests, CollisionResponses);
  collisionTablesFilled = false;
}

GameObject::~GameObject() {
  NotifyGeneratorsOfRemoval(this);
  UnlinkFromObjectList(this);
}

bool GameObject::SaveProperties(PropertyBlock& block) {
  block.SetName(name);
  block.SetUInt("go_type", go_type);
  block.SetUInt("go_subtype", go_subtype);
  block.SetUInt("status", static_cast<uint32_t>(status));
  block.SetUInt("go_id", go_id);
  block.SetFloat("x", x / kTile);
  block.SetFloat("y", y / kTile);
  block.SetUInt("dir", static_cast<uint32_t>(dir));
  block.SetFloat("r", r);
  block.SetFloat("speed", speed);
  block.SetUInt("vital_status", static_cast<uint32_t>(vital_status));
  block.SetUInt("draw_priority", draw_priority);
  return true;
}

void GameObject::UpdateAsleep() {}
