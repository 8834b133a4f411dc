// Score items: the fruit, sweets, crowns and jewels worth the points before the first "_" of their name, lying in
// the level (BonusScore) or hopping out of the goal's chest (BonusCasketScore).
#pragma once
#include "base/common/mini_string.h"
#include "base/qv/game/bonuses/bonus.h"

struct ObjectType;

// The points of an item name ("400_cherry" is worth 400); its picture is "bonuses\scores\" + the name.
int ScoreItemPoints(const MiniString& itemName);
MiniString ScoreItemPicture(const MiniString& itemName);

class BonusScore : public Bonus {
 public:
  // Falls only when the block says so.
  BonusScore(const PropertyBlock& block, const MiniString& itemName);
  bool Apply() override;

  int points;
};

class BonusCasketScore : public BonusJumping {
 public:
  BonusCasketScore(const PropertyBlock& block, const MiniString& itemName);
  bool Apply() override;

  int points;
};

// The registry's constructors; the item's name is the type's object name.
GameObject* NewBonusScore(const PropertyBlock& block, const ObjectType& type);
GameObject* NewBonusCasketScore(const PropertyBlock& block, const ObjectType& type);
