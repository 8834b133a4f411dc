// The stand-in object of every type whose class is not built yet: it keeps its block so levels round-trip.
#pragma once

#include "base/common/property_block.h"
#include "base/qv/game/game_object.h"

struct ObjectType;

class PlaceholderObject : public GameObject {
 public:
  explicit PlaceholderObject(const PropertyBlock& block);
  ~PlaceholderObject() override;

  bool Update() override;
  // A box of the object's radius around its position with its name, when it is in the display's view.
  bool Draw() override;
  bool Hit() override;
  // The block as it was read, with the base keys written over it.
  bool SaveProperties(PropertyBlock& block) override;

  const PropertyBlock& KeptBlock() const { return kept; }

 private:
  PropertyBlock kept;
};

// The registry's constructor for a type without its class yet.
GameObject* NewPlaceholderObject(const PropertyBlock& block, const ObjectType& type);
