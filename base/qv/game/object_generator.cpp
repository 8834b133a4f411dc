// Generators: the list of them all, their children and the removal notices every object's end sends.
#include "base/qv/game/object_generator.h"

#include <algorithm>

// Generators enter a shared list when constructed and leave it when destroyed, so that a removal
// notice can walk the list and have each one drop the object's pointer from its children before
// that pointer goes stale.
MiniVector<GameObjectGen*> GeneratorList;

GameObjectGen::GameObjectGen(const PropertyBlock& block) : GameObject(block) {
  go_type = GO_GENERATOR;
  GeneratorList.PushBack(this);
}

GameObjectGen::~GameObjectGen() {
  for (GameObjectGen** entry = GeneratorList.begin(); entry != GeneratorList.end(); ++entry)
    if (*entry == this) {
      GeneratorList.Erase(entry);
      break;
    }
}

bool GameObjectGen::OnObjectRemoved(GameObject* object) {
  GameObject** kept = std::remove(children.begin(), children.end(), object);
  children.Erase(kept, children.end());
  return true;
}

GameObject* GameObjectGen::SpawnChild() {
  GameObject* child = Spawn();
  children.PushBack(child);
  return child;
}

bool NotifyGeneratorsOfRemoval(GameObject* object) {
  bool result = true;
  // The call stands left of &&, so a generator that returns false doesn't keep the later ones from
  // being told.
  for (size_t i = 0; i < GeneratorList.Size(); ++i) result = GeneratorList[i]->OnObjectRemoved(object) && result;
  return result;
}
