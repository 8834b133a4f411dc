// The object manager: the list of every object, the update and draw passes, deferred deletion and look-ups.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"

// Every object that exists, in creation order unless sorted by kind; dead ones stay until deleted.
extern MiniVector<GameObject*> ObjectList;
// The dead objects waiting for deletion, in the order in which they died.
extern MiniVector<GameObject*> KillList;
// Incremented before each use, never reset: the first object of the process gets id 2.
extern uint32_t GoIdCounter;
// Seconds of the current object step, and the pixels that speed 1.0 covers in it.
extern float FrameTime;
extern float FrameStep;
// The display's view grown by 200 pixels on every side; objects outside it are neither collided nor drawn.
extern GameRect ViewRect;

// One step of every object: collisions, then each object in list order, then the deletion of the dead once
// more than 10 wait. False when some Update returned false.
bool UpdateAllObjects(float dt);
// Draws the objects inside ViewRect by drawing priority, equal priorities by id.
bool DrawAllObjects();

// Takes an object out of play; it is deleted later, so pointers taken in this frame stay valid.
void QueueRemoval(GameObject* object);
void FlushKillList();
// For the one object other code deletes itself: its kill-list entries become holes, so no flush deletes it again.
void ForgetQueuedRemoval(GameObject* object);
// Deletes every object, in list order.
void DeleteAllObjects();
// Takes an object out of the list; only its destructor calls it.
void UnlinkFromObjectList(GameObject* object);

// Dead objects included.
void ForEachObject(void (*function)(GameObject* object, MiniString* text), MiniString* text);
void ForEachObjectOfType(void (*function)(GameObject* object, int value), uint32_t kind, int value);
// Wakes every sleeping object within radius pixels of the centre object.
void WakeObjectsNear(const GameObject* centre, int radius);
// Stable, highest kind first. Asked for while the list is being walked, it waits until the walk ends.
void SortObjectsByType();
// The first object with that id, dead ones included; null for 0 or an unknown id.
GameObject* FindObjectById(uint32_t id);

// The view test shared by the collision and draw passes: x and y truncated, borders included.
bool IsInViewRect(const GameObject* object);
