// GameObjectGen: the base of the objects that spawn others and keep track of what they spawned.
#pragma once
#include "base/common/mini_vector.h"
#include "base/common/property_block.h"
#include "base/qv/game/game_object.h"

class GameObjectGen : public GameObject {
 public:
  // A generator of kind GO_GENERATOR, standing in the generator list; the subclasses fill the template.
  explicit GameObjectGen(const PropertyBlock& block);
  // Leaves the generator list first, so it is not told of its own end; the children live on.
  ~GameObjectGen() override;

  // Forgets a child that is being destroyed.
  virtual bool OnObjectRemoved(GameObject* object);
  // Makes one child from the template, or null.
  virtual GameObject* Spawn() = 0;

  // Spawns and records the result, a null one included.
  GameObject* SpawnChild();

  PropertyBlock template_block;  // the block children are made from ("template" is a keyword)
  // Not owned: every spawn in order, null results included, each until that child is destroyed.
  MiniVector<GameObject*> children;
};

// Every generator that exists, in creation order.
extern MiniVector<GameObjectGen*> GeneratorList;

// Tells every generator that the object goes; the destructor of every object calls it.
bool NotifyGeneratorsOfRemoval(GameObject* object);
