// The score items' points, pictures and taking.
#include "base/qv/game/bonuses/score_items.h"

#include "base/common/property_block.h"
#include "base/qv/game/registry/object_registry.h"

// Derives both the worth and the picture of a score item from its name, which the factories take
// from the registry type. The constructors parse the name once into points, and Apply hands that
// value to AddScorePopup at the item's place.
int ScoreItemPoints(const MiniString& itemName) {
  int points = 0;
  // Reading stops at the first character that is not a digit: "400_cherry" goes 4, 40, 400 and
  // ends at the "_". A name without a leading digit, or an empty one, is worth 0.
  for (uint32_t i = 0; i < itemName.Length() && itemName[i] >= '0' && itemName[i] <= '9'; ++i)
    points = points * 10 + (itemName[i] - '0');
  return points;
}

MiniString ScoreItemPicture(const MiniString& itemName) { return MiniString("bonuses\\scores\\") + itemName; }

// The base's own points stay 0, so the item's count once, through Apply.
BonusScore::BonusScore(const PropertyBlock& block, const MiniString& itemName)
    : Bonus(block, ScoreItemPicture(itemName).CStr(), 0, false), points(ScoreItemPoints(itemName)) {}

bool BonusScore::Apply() {
  AddScorePopup(x, y, points);
  return true;
}

BonusCasketScore::BonusCasketScore(const PropertyBlock& block, const MiniString& itemName)
    : BonusJumping(block, ScoreItemPicture(itemName).CStr()), points(ScoreItemPoints(itemName)) {}

bool BonusCasketScore::Apply() {
  AddScorePopup(x, y, points);
  return true;
}

GameObject* NewBonusScore(const PropertyBlock& block, const ObjectType& type) {
  return NewGameObject<BonusScore>(block, type.object_name);
}

GameObject* NewBonusCasketScore(const PropertyBlock& block, const ObjectType& type) {
  return NewGameObject<BonusCasketScore>(block, type.object_name);
}
