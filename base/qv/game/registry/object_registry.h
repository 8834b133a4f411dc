// The object type registry: every object a level, a saved game or another object names is made here by name.
#pragma once
#include <cstdint>
#include <new>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

class GameObject;
class PropertyBlock;

struct ObjectType;

// Builds the object of a type from its block: allocates (through NewGameObject), constructs with the type's
// fixed values and sets what the type sets after construction. The registry's creator does the rest.
using ObjectConstructor = GameObject* (*)(const PropertyBlock& block, const ObjectType& type);

// One registered type: its name, what its objects are called and marked, and how they are built.
struct ObjectType {
  MiniString name;         // the registered type name
  MiniString object_name;  // what the object is called: an alias's main name, a score item's item name
  uint32_t go_type = 0;
  uint32_t go_subtype = 0;
  bool kind_from_class = false;  // the class sets go_type itself (the chest generator)
  ObjectConstructor construct = nullptr;
};

struct ObjectRegistryEntry {
  MiniString name;
  const ObjectType* type = nullptr;  // owned by the registry's type table, which lives as long as the registry
};

class ObjectRegistry {
 public:
  // The first entry whose name equals the given one byte for byte, or End() when none does.
  const ObjectRegistryEntry* Find(const char* name) const;
  void Insert(const ObjectRegistryEntry* position, const ObjectRegistryEntry& entry);
  const ObjectRegistryEntry* Begin() const { return entries.begin(); }
  const ObjectRegistryEntry* End() const { return entries.end(); }
  uint32_t Size() const { return static_cast<uint32_t>(entries.Size()); }
  const ObjectRegistryEntry& operator[](uint32_t i) const { return entries[i]; }
  void Clear() { entries.Clear(); }

 private:
  MiniVector<ObjectRegistryEntry> entries;
};

// The registry, filled by InitObjectTypes.
ObjectRegistry& GetObjectRegistry();

// Fills the registry with its 208 types and queues the 61 resource-folder pairs; runs once, later calls do
// nothing. The program calls it first thing in main, before anything can name an object type (C++ gives no order
// between the initialisers of different files); CreateObject also calls it, so the registry is never seen empty.
void InitObjectTypes();
// Empties the registry, the type table and the folder queue; the next InitObjectTypes fills them again.
void FreeObjectTypes();

// The new object of a registered type, or null for an unregistered name (no report). The name looked up and the
// block's own name need not be the same.
GameObject* CreateObject(const char* name, const PropertyBlock& block);
// The same from an empty block, its centre put at (x, y) in pixels before the creator's steps, so that the wake
// test looks at the place where it stands.
GameObject* CreateObjectAt(const char* name, float x, float y);

// The registry's creator for one type: construct, wake when a hero is near, mark the kind and subtype, name.
GameObject* GameObjectCreate(const ObjectType& type, const PropertyBlock& block);

// The creator's steps after construction, shared with objects that other objects make without the registry:
// wake when a hero is within 800 pixels, set go_type, go_subtype and name. Returns the object.
GameObject* FinishCreatedObject(GameObject* object, uint32_t goType, uint32_t goSubtype, const MiniString& name);

// A failed allocation of a game object ends the process with the "GameObjectCreate" out-of-memory report.
[[noreturn]] void GameObjectCreateFailed();

// Allocates and constructs a game object; a failed allocation ends the process with the creators' report.
template <class T, class... Args>
T* NewGameObject(Args&&... args) {
  T* object = new (std::nothrow) T(static_cast<Args&&>(args)...);
  if (!object) GameObjectCreateFailed();
  return object;
}

// The 57 score-item names, in registration order; empty until InitObjectTypes.
const MiniVector<MiniString>& ScoreItemNames();
