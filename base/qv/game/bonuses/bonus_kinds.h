// The concrete bonuses: the plain one, the power-ups, rings, books and balls (one class over a table of presets),
// the star makers, the diamonds and the canes.
#pragma once
#include "base/common/mini_string.h"
#include "base/qv/game/bonuses/bonus.h"

struct ObjectType;

class BonusSimple : public Bonus {
 public:
  explicit BonusSimple(const PropertyBlock& block);
  bool Apply() override { return true; }
};

// What a preset bonus does to the hero who takes it.
enum class HeroEffect {
  kAddLife,
  kAcceleration,
  kAddRainbow,
  kFastRainbows,
  kStartMode,
  kFruitShower,
  kAllMonstersFallOut,
};

// A bonus of the preset table: type name, picture, points, sound, effect (with its mode) and note.
struct HeroEffectPreset {
  const char* type_name;
  const char* picture;
  int points;
  HeroEffect effect;
  int mode;           // for kStartMode
  const char* sound;  // of folder "default"
  bool shows_note;    // the power-ups show the hero's text for them
};

// "bonus_add_life" to "bonus_yellow_ball"; null for another name.
const HeroEffectPreset* FindHeroEffectPreset(const char* typeName);

class BonusHeroEffect : public Bonus {
 public:
  BonusHeroEffect(const PropertyBlock& block, const HeroEffectPreset& newPreset);
  // Dropped with its centre at (x, y).
  BonusHeroEffect(const HeroEffectPreset& newPreset, float atX, float atY);

  bool Apply() override;
  void ShowNote() override;

  const HeroEffectPreset& preset;
};

// Turns into a star of its type where it stands, in its first step.
class BonusAddStar : public Bonus {
 public:
  BonusAddStar(const PropertyBlock& block, int starType);
  BonusAddStar(int starType, float atX, float atY);

  bool Update() override;
  bool Apply() override;

  int star_type;
};

class BonusDiamond : public Bonus {
 public:
  BonusDiamond(const PropertyBlock& block, int newColour);
  BonusDiamond(int newColour, float atX, float atY);

  bool Apply() override;
  void ShowNote() override;

  int colour;  // 0..6, red to violet
};

// Makes the next rainbow leave its fruit.
class BonusCane : public Bonus {
 public:
  BonusCane(const PropertyBlock& block, int colour);
  // The hero's diamond reward.
  BonusCane(float atX, float atY, const char* pictureName, int newPoints, const char* itemName);

  bool Apply() override;

  MiniString item_name;
};

// The colour's picture name, type name and fruit; null outside 0..6.
const char* DiamondTypeName(int colour);
const char* CaneTypeName(int colour);
const char* CanePicture(int colour);
const char* CaneItemName(int colour);

// The registry's constructors.
GameObject* NewBonusSimple(const PropertyBlock& block, const ObjectType& type);
GameObject* NewBonusHeroEffect(const PropertyBlock& block, const ObjectType& type);
GameObject* NewBonusAddStar(const PropertyBlock& block, const ObjectType& type);
GameObject* NewBonusDiamond(const PropertyBlock& block, const ObjectType& type);
GameObject* NewBonusCane(const PropertyBlock& block, const ObjectType& type);
