// Collisions: which kinds of objects can touch, how touching is measured, and the pass that records contacts.
#pragma once
#include "base/qv/game/game_object.h"

// A test answers whether two objects touch; a response runs for a pair whose test passed.
using CollisionFunction = bool (*)(GameObject* a, GameObject* b);

// Indexed [kind of the first object][kind of the second]; a null cell means the kinds never touch.
extern CollisionFunction CollisionTests[GO_TYPE_COUNT][GO_TYPE_COUNT];
extern CollisionFunction CollisionResponses[GO_TYPE_COUNT][GO_TYPE_COUNT];

// Fills the registered pairs in both orders; the first object constructed in the process runs it.
bool InitCollisionTests(CollisionFunction tests[GO_TYPE_COUNT][GO_TYPE_COUNT],
                        CollisionFunction responses[GO_TYPE_COUNT][GO_TYPE_COUNT]);
void ClearCollisionTables(CollisionFunction tests[GO_TYPE_COUNT][GO_TYPE_COUNT],
                          CollisionFunction responses[GO_TYPE_COUNT][GO_TYPE_COUNT]);

// Empties every object's contacts and fills them anew for the active objects in view, each pair of them
// within 200 pixels of height tested once with the higher object first.
void CollideObjects();

bool CompareY(const GameObject* a, const GameObject* b);
// Strict: circles that only touch do not overlap.
bool CirclesOverlap(GameObject* a, GameObject* b);
// Each object of the pair records the other.
bool AddContacts(GameObject* a, GameObject* b);

// The rainbow's arc test, taking the rainbow as either argument.
bool RainbowHit(GameObject* a, GameObject* b);
// The wand's test, wand first; RainbowWandTest takes the rainbow first.
bool WandRainbowTest(GameObject* wand, GameObject* rainbow);
bool RainbowWandTest(GameObject* rainbow, GameObject* wand);
