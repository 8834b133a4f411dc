// The concrete bonuses' construction values and their effects on the hero who takes them.
#include "base/qv/game/bonuses/bonus_kinds.h"

#include <cstring>

#include "base/common/property_block.h"
#include "base/qv/game/effects/star.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// Turns type names into concrete bonuses and carries out what each does when taken. The registry
// functions at the end look up a preset or a colour by name and pass it to a constructor, which
// hands picture and points to Bonus. Taking then comes back through Apply and ShowNote, which act
// on the taker and have to allow for there being none. A second set of constructors builds the
// same bonuses from an empty block and places them by their centre, for drops made during play.
constexpr uint32_t kDiamondDrawPriority = 9000;
constexpr int kStarMakerPoints = 100;
constexpr int kCanePoints = 500;
constexpr int kFruitShowerCount = 10;
constexpr int kColourCount = 7;

// Each BonusHeroEffect keeps a reference into this table, so the entries must live as long as the
// program. The mode counts only for kStartMode entries. The type name is the lookup key and must
// be unique, because the first match wins.
const HeroEffectPreset kHeroEffectPresets[] = {
    {"bonus_add_life", "bonuses\\bonus_life", 100, HeroEffect::kAddLife, 0, "bonus", false},
    {"bonus_hero_accel", "bonuses\\bonus_hero_accel", 100, HeroEffect::kAcceleration, 0, "bonus", true},
    {"bonus_add_rainbow", "bonuses\\bonus_add_rainbow", 100, HeroEffect::kAddRainbow, 0, "bonus", true},
    {"bonus_fast_rainbows", "bonuses\\bonus_fast_rainbows", 100, HeroEffect::kFastRainbows, 0, "bonus", true},
    {"bonus_add_10p_step", "bonuses\\rings\\ring_cyan", 1000, HeroEffect::kStartMode, MODE_STEP_POINTS, "bonus", false},
    {"bonus_add_100p_rainbow", "bonuses\\rings\\ring_red", 1000, HeroEffect::kStartMode, MODE_RAINBOW_POINTS, "bonus",
     false},
    {"bonus_add_1000p_jump", "bonuses\\rings\\ring_purple", 1000, HeroEffect::kStartMode, MODE_JUMP_POINTS, "bonus",
     false},
    {"bonus_yellow_books", "bonuses\\books\\yellow_book", 1000, HeroEffect::kFruitShower, 0, "bonus", false},
    {"bonus_blue_books", "bonuses\\books\\blue_book", 1000, HeroEffect::kStartMode, MODE_FLIGHT, "bonus", false},
    {"bonus_red_ball", "bonuses\\balls\\red_ball", 1000, HeroEffect::kStartMode, MODE_INVULNERABLE, "bonus", false},
    {"bonus_green_ball", "bonuses\\balls\\green_ball", 1000, HeroEffect::kStartMode, MODE_PROTECTIVE_BALLS, "bonus",
     false},
    {"bonus_yellow_ball", "bonuses\\balls\\yellow_ball", 1000, HeroEffect::kAllMonstersFallOut, 0, "megabomb", false},
};

// A colour is an index shared by the four tables here, red 0 to violet 6, and also sets a
// diamond's points. Reordering one table alone would pair names with the wrong pictures or fruits.
const char* const kDiamondNames[kColourCount] = {"red_diamond",  "orange_diamond", "yellow_diamond", "green_diamond",
                                                 "blue_diamond", "indigo_diamond", "violet_diamond"};
const char* const kCaneNames[kColourCount] = {"bonus_red_cane",   "bonus_orange_cane", "bonus_yellow_cane",
                                              "bonus_green_cane", "bonus_blue_cane",   "bonus_indigo_cane",
                                              "bonus_violet_cane"};
const char* const kCanePictures[kColourCount] = {"bonuses\\staffs\\red_cane",    "bonuses\\staffs\\orange_cane",
                                                 "bonuses\\staffs\\yellow_cane", "bonuses\\staffs\\green_cane",
                                                 "bonuses\\staffs\\blue_cane",   "bonuses\\staffs\\indigo_cane",
                                                 "bonuses\\staffs\\violet_cane"};
const char* const kCaneItems[kColourCount] = {"400_cherry", "500_banana",        "600_apple_red", "700_chocolate",
                                              "800_burger", "900_cupkake_green", "1000_pineapple"};

// The bounds check serves callers with an unchecked colour: -1 or 7 gives null instead of reading
// outside the table.
const char* ColourEntry(const char* const* table, int colour) {
  return colour >= 0 && colour < kColourCount ? table[colour] : nullptr;
}

// The colour of a type name in a table of seven; 0 when it is not there.
int ColourOf(const char* const* table, const MiniString& typeName) {
  // An unknown name falls back to 0, red, so the result can index any of the seven-entry tables.
  for (int colour = 0; colour < kColourCount; ++colour)
    if (typeName == table[colour]) return colour;
  return 0;
}

// The index is not checked here, so the colour must already be 0 to 6.
MiniString DiamondPicture(int colour) { return MiniString("bonuses\\diamonds\\") + kDiamondNames[colour]; }

}  // namespace

const char* DiamondTypeName(int colour) { return ColourEntry(kDiamondNames, colour); }
const char* CaneTypeName(int colour) { return ColourEntry(kCaneNames, colour); }
const char* CanePicture(int colour) { return ColourEntry(kCanePictures, colour); }
const char* CaneItemName(int colour) { return ColourEntry(kCaneItems, colour); }

BonusSimple::BonusSimple(const PropertyBlock& block) : Bonus(block, "bonus00", 0, false) {}

// A linear search by exact text; the name must not be null. The pointer returned leads into the
// static table and is not to be freed.
const HeroEffectPreset* FindHeroEffectPreset(const char* typeName) {
  for (const HeroEffectPreset& preset : kHeroEffectPresets)
    if (std::strcmp(preset.type_name, typeName) == 0) return &preset;
  return nullptr;
}

BonusHeroEffect::BonusHeroEffect(const PropertyBlock& block, const HeroEffectPreset& newPreset)
    : Bonus(block, newPreset.picture, newPreset.points, false), preset(newPreset) {
  // The base constructor has set the common "bonus" sound; this puts the preset's own in its
  // place, which differs for the yellow ball with "megabomb".
  sound.Load(preset.sound, "default");
}

// Builds with no keys at all and then sets the centre, replacing the half-frame shift the base
// made from an empty position.
BonusHeroEffect::BonusHeroEffect(const HeroEffectPreset& newPreset, float atX, float atY)
    : BonusHeroEffect(EmptyPropertyBlock(), newPreset) {
  PlaceAt(atX, atY);
}

bool BonusHeroEffect::Apply() {
  // Without a taker nothing happens, and that includes the fruit shower and the falling monsters,
  // which do not use the hero themselves.
  if (!taker) return false;
  switch (preset.effect) {
    case HeroEffect::kAddLife:
      return taker->AddLife(1);
    case HeroEffect::kAcceleration:
      return taker->AddAcceleration();
    case HeroEffect::kAddRainbow:
      return taker->AddRainbowShot();
    case HeroEffect::kFastRainbows:
      return taker->SpeedUpRainbows();
    case HeroEffect::kStartMode:
      return taker->StartMode(preset.mode);
    case HeroEffect::kFruitShower:
      // The shower starts from the bonus's own centre in pixels, not from the hero.
      GetGameImpl()->GetBonusControlling().FruitShower(x, y, kFruitShowerCount);
      return true;
    case HeroEffect::kAllMonstersFallOut:
      ForAllMonsters(true);
      return true;
  }
  // Reached only if the effect holds a value outside the enumeration, as each named case returns.
  return false;
}

void BonusHeroEffect::ShowNote() {
  if (!preset.shows_note || !taker) return;
  // The last branch catches every other effect, so a new preset that shows a note needs a branch
  // of its own, or it would show the fast rainbows text.
  Hero::BonusTextKind kind = preset.effect == HeroEffect::kAcceleration ? Hero::BONUS_TEXT_ACCELERATION
                             : preset.effect == HeroEffect::kAddRainbow ? Hero::BONUS_TEXT_ADD_RAINBOW
                                                                        : Hero::BONUS_TEXT_FAST_RAINBOWS;
  ShowNoteText(taker->GetBonusText(kind));
}

// The empty picture name leaves the bonus without a sprite, so Bonus::Draw shows nothing for it.
BonusAddStar::BonusAddStar(const PropertyBlock& block, int starType)
    : Bonus(block, "", kStarMakerPoints, false), star_type(starType) {}

BonusAddStar::BonusAddStar(int starType, float atX, float atY) : BonusAddStar(EmptyPropertyBlock(), starType) {
  PlaceAt(atX, atY);
}

// Replaces the base step completely: no contact is needed and taker stays null. Hit still queues
// the removal, plays the sound and adds the 100 points, so the change into a star pays like a
// taking.
bool BonusAddStar::Update() {
  Hit();
  return true;
}

// The star is made from a fresh block, with the centre turned from pixels into tiles: x 80 becomes
// 2.5. The result is false when no star could be made.
bool BonusAddStar::Apply() {
  PropertyBlock block;
  block.SetName("star");
  block.SetFloat("x", x / 32);
  block.SetFloat("y", y / 32);
  block.SetInt("type", star_type);
  return CreateStar(block) != nullptr;
}

// Points grow with the colour: red, 0, gives 1000 and violet, 6, gives 7000. The colour must be 0
// to 6, since the picture name is looked up without a check. The temporary name lives until the
// base constructor returns, which is long enough to load the picture.
BonusDiamond::BonusDiamond(const PropertyBlock& block, int newColour)
    : Bonus(block, DiamondPicture(newColour).CStr(), 1000 * (newColour + 1), false), colour(newColour) {
  draw_priority = kDiamondDrawPriority;
}

BonusDiamond::BonusDiamond(int newColour, float atX, float atY) : BonusDiamond(EmptyPropertyBlock(), newColour) {
  PlaceAt(atX, atY);
}

// Without a taker the diamond is credited to nobody, but Hit still adds its points.
bool BonusDiamond::Apply() {
  if (taker) taker->AddDiamond(colour);
  return true;
}

void BonusDiamond::ShowNote() {
  if (taker) ShowNoteText(taker->GetDiamondText(colour));
}

// The colour indexes both tables unchecked and must be 0 to 6; ColourOf gives the registry
// function such a value.
BonusCane::BonusCane(const PropertyBlock& block, int colour)
    : Bonus(block, kCanePictures[colour], kCanePoints, false), item_name(kCaneItems[colour]) {}

// Takes picture, points and item straight from the caller, so none of the colour tables is
// involved.
BonusCane::BonusCane(float atX, float atY, const char* pictureName, int newPoints, const char* itemName)
    : Bonus(EmptyPropertyBlock(), pictureName, newPoints, false), item_name(itemName) {
  PlaceAt(atX, atY);
}

// Only the name of the hero's carried block is replaced; its other keys are left alone, and a
// second cane overwrites the first one's item.
bool BonusCane::Apply() {
  if (!taker) return false;
  taker->carried.SetName(item_name);
  return true;
}

GameObject* NewBonusSimple(const PropertyBlock& block, const ObjectType&) { return NewGameObject<BonusSimple>(block); }

// A registered type without a preset yields null rather than a bonus with no effect.
GameObject* NewBonusHeroEffect(const PropertyBlock& block, const ObjectType& type) {
  const HeroEffectPreset* preset = FindHeroEffectPreset(type.name.CStr());
  return preset ? NewGameObject<BonusHeroEffect>(block, *preset) : nullptr;
}

GameObject* NewBonusAddStar(const PropertyBlock& block, const ObjectType& type) {
  // "bonus_add_star_0" .. "bonus_add_star_3": the type is the last character.
  const MiniString& name = type.name;
  // "bonus_add_star_2" gives '2' - '0' = 2. An empty name, or an ending outside 0 to 3, becomes
  // type 0.
  int starType = name.Length() > 0 ? name[name.Length() - 1] - '0' : 0;
  return NewGameObject<BonusAddStar>(block, starType < 0 || starType > 3 ? 0 : starType);
}

GameObject* NewBonusDiamond(const PropertyBlock& block, const ObjectType& type) {
  return NewGameObject<BonusDiamond>(block, ColourOf(kDiamondNames, type.name));
}

GameObject* NewBonusCane(const PropertyBlock& block, const ObjectType& type) {
  return NewGameObject<BonusCane>(block, ColourOf(kCaneNames, type.name));
}
