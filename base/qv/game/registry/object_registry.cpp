// The registry's look-up and its creators' shared steps.
#include "base/qv/game/registry/object_registry.h"

#include <cstring>

#include "base/common/fatal.h"
#include "base/common/property_block.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"

// Walks the entries in order and stops at the first match. Lengths are compared first, so "star"
// does not match "star0" and memcmp stays inside both names. The name must not be null; FindType
// turns null away before it gets here.
const ObjectRegistryEntry* ObjectRegistry::Find(const char* name) const {
  uint32_t length = static_cast<uint32_t>(std::strlen(name));
  for (const ObjectRegistryEntry& entry : entries)
    if (entry.name.Length() == length && std::memcmp(entry.name.CStr(), name, length) == 0) return &entry;
  return entries.end();
}

// The position may be anything from Begin() to End(), the latter appending. Callers hold const
// pointers, so the place is worked out again as an index from the vector's own begin().
void ObjectRegistry::Insert(const ObjectRegistryEntry* position, const ObjectRegistryEntry& entry) {
  entries.Insert(entries.begin() + (position - entries.begin()), entry);
}

ObjectRegistry& GetObjectRegistry() {
  static ObjectRegistry registry;
  return registry;
}

namespace {

const ObjectType* FindType(const char* name) {
  if (!name) return nullptr;
  InitObjectTypes();  // main fills the registry first; this keeps a program or test that did not from finding none
  const ObjectRegistry& registry = GetObjectRegistry();
  const ObjectRegistryEntry* entry = registry.Find(name);
  return entry == registry.End() ? nullptr : entry->type;
}

GameObject* Construct(const ObjectType& type, const PropertyBlock& block) {
  GameObject* object = type.construct(block, type);
  if (!object) GameObjectCreateFailed();
  return object;
}

// For a kind_from_class type the object's own go_type is handed back, so the write in
// FinishCreatedObject leaves it unchanged. Subtype and name come from the type either way.
GameObject* Finish(GameObject* object, const ObjectType& type) {
  uint32_t goType = type.kind_from_class ? object->go_type : type.go_type;
  return FinishCreatedObject(object, goType, type.go_subtype, type.object_name);
}

}  // namespace

GameObject* CreateObject(const char* name, const PropertyBlock& block) {
  const ObjectType* type = FindType(name);
  return type ? GameObjectCreate(*type, block) : nullptr;
}

GameObject* CreateObjectAt(const char* name, float x, float y) {
  const ObjectType* type = FindType(name);
  if (!type) return nullptr;
  GameObject* object = Construct(*type, PropertyBlock());
  // The previous position is set too, so the object starts with no displacement between the two.
  object->x = object->prev_x = x;
  object->y = object->prev_y = y;
  return Finish(object, *type);
}

// Construct hands on its pointer after this call without another test, so it must not return.
void GameObjectCreateFailed() { OutOfMemory("GameObjectCreate", "base\\qv\\game\\game_object.h", 419); }

GameObject* GameObjectCreate(const ObjectType& type, const PropertyBlock& block) {
  return Finish(Construct(type, block), type);
}

GameObject* FinishCreatedObject(GameObject* object, uint32_t goType, uint32_t goSubtype, const MiniString& name) {
  WakeIfNearHero(object);
  object->go_type = goType;
  object->go_subtype = goSubtype;
  object->name = name;
  return object;
}
