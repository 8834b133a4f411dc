// GameObject: the base of everything that lives in a level, with its kinds and life states.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

class Platform;
class PropertyBlock;

// The kind of an object; it indexes the collision tables, so it stays below GO_TYPE_COUNT.
enum GoType : uint32_t {
  GO_HERO = 1,
  GO_MONSTER = 2,
  GO_RAINBOW = 3,
  GO_BONUS = 5,
  GO_STAR = 6,
  GO_STAR_FIRE = 7,
  GO_PROTECTIVE_BALL = 8,
  GO_POPUP = 9,
  GO_LABEL = 10,
  GO_BUBBLE = 11,
  GO_WAND = 12,
  GO_GENERATOR = 13,
  GO_TYPE_COUNT = 14,
};

// Updated unless asleep or dead, collided only while active, drawn unless dead; other values act as
// VITAL_NO_COLLIDE.
enum VitalStatus : int {
  VITAL_ASLEEP = 0,
  VITAL_ACTIVE = 1,
  VITAL_NO_COLLIDE = 2,
  VITAL_DEAD = 3,
};

// The codes of "dir", saved as these numbers. A block's key gives only none, left or right; up and down are the
// hero's rise and fall, a flyer's vertical heading and a barrel's lack of a walking direction.
enum Direction : int {
  DIR_NONE = 0,
  DIR_LEFT = 1,
  DIR_RIGHT = 2,
  DIR_UP = 3,
  DIR_DOWN = 4,
};

class GameObject {
 public:
  // Reads the position, speed, facing, state, id, radius, life state and drawing priority from the block and
  // links the object at the end of the object list.
  explicit GameObject(const PropertyBlock& block);
  // Tells the generators, then leaves the object list. Only the object manager deletes objects.
  virtual ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  virtual bool Update() = 0;
  virtual bool Draw() = 0;
  virtual bool Hit() = 0;
  // Writes the base keys into the block under the object's name; classes add their own around it.
  virtual bool SaveProperties(PropertyBlock& block);
  virtual void UpdateAsleep();

  // Sprite frames from the game clock: rate in frames per second, offset by the object's phase.
  int CycleFrame(int first, int last, float rate);
  int PingPongFrame(int low, int high, float rate);
  int CycleFrameJitter(int first, int last, float rate);
  // True when there is no ground under (x, y + dy).
  bool IsFreeBelow(const Platform& map, float dy);

  uint32_t go_type = 0;
  uint32_t go_subtype = 0;
  int status = 0;
  int saved_status = 0;
  float x = 0;
  float y = 0;
  float prev_x = 0;
  float prev_y = 0;
  float r = 32;
  float speed = 1;     // 1.0 is 100 pixels per second
  int dir = DIR_NONE;  // a Direction
  int prev_dir = DIR_NONE;
  MiniString name;
  MiniVector<GameObject*> contacts;  // the objects touched in this pass; not owned
  int vital_status = VITAL_ASLEEP;
  uint32_t go_id = 0;
  uint32_t draw_priority = 10000;  // lower is drawn first
  float phase = 0;                 // animation phase in 0..10
};

// Test support: the object model as its initialisers left it (the id count, the frame time and the view from the
// start, both collision tables empty until the next object fills them), so tests sharing one process each start
// there. Call with no object alive.
void ResetObjectModule();
