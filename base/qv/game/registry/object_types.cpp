// The 208 registered object types in their order, with their kinds and subtypes, and the folder pairs.
#include "base/qv/game/bonuses/bonus_generators.h"
#include "base/qv/game/bonuses/bonus_kinds.h"
#include "base/qv/game/bonuses/score_items.h"
#include "base/qv/game/effects/bubble.h"
#include "base/qv/game/effects/popup_hint.h"
#include "base/qv/game/effects/show_label.h"
#include "base/qv/game/effects/star.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/monsters/bosses.h"
#include "base/qv/game/monsters/cocoon.h"
#include "base/qv/game/monsters/flying_monsters.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/monsters/runner_monsters.h"
#include "base/qv/game/monsters/shooting_monsters.h"
#include "base/qv/game/monsters/walking_monsters.h"
#include "base/qv/game/monsters/wand.h"
#include "base/qv/game/registry/object_registry.h"
#include "base/qv/game/registry/resource_folders.h"

namespace {

// One row of the table. A null object name is the type's own name; the aliases carry their main row's name.
struct TypeRow {
  // The key CreateObject looks up. It has to differ from every other registered name: a later row
  // with the same name still lands in the type table but gets no registry entry, so it can never
  // be created by name.
  const char* name;
  // "bird" makes objects called "monster_bird", so code that compares object names sees one name
  // for both rows. Nothing else is taken over from the main row, so an alias repeats its kind,
  // subtype and constructor.
  const char* object_name;
  uint32_t go_type;
  // Not a key to the class: "monster_flight" and "bee" both carry 3 but build different classes.
  // It is written out in each row, so moving a row does not change it.
  uint32_t go_subtype;
  // Receives the ObjectType made from this row, which lets one function serve many rows:
  // NewBonusHeroEffect stands in the twelve rows with subtypes 47 to 58.
  ObjectConstructor construct;
  // When true, Finish keeps the go_type that the class gave the object, and the row's go_type is
  // stored in the type without being written to the object. Only "bf_casket" sets it.
  bool kind_from_class;
};

// These 80 rows are registered first, then two types for each of the 57 score items, then the 14
// trailing rows: 80 + 114 + 14 = 208. Row order becomes registry order, which is also the order in
// which Find searches.
const TypeRow kLeadingTypes[] = {
    {"hero", nullptr, GO_HERO, 0, NewHero, false},
    {"rainbow", nullptr, GO_RAINBOW, 0, NewRainbow, false},
    {"monster", nullptr, GO_MONSTER, 0, NewMonster, false},
    {"evil_cpillar", nullptr, GO_MONSTER, 1, NewMonsterOf<MonsterEvilCpillar>, false},
    {"cpillar", nullptr, GO_MONSTER, 2, NewMonsterOf<MonsterCpillar>, false},
    {"monster_flight", nullptr, GO_MONSTER, 3, NewMonsterOf<MonsterFlight>, false},
    {"bee", nullptr, GO_MONSTER, 3, NewMonsterOf<MonsterBee>, false},
    {"monster_bird", nullptr, GO_MONSTER, 4, NewMonsterOf<MonsterBird>, false},
    {"bird", "monster_bird", GO_MONSTER, 4, NewMonsterOf<MonsterBird>, false},
    {"monster_spider", nullptr, GO_MONSTER, 5, NewMonsterOf<MonsterSpider>, false},
    {"spider", "monster_spider", GO_MONSTER, 5, NewMonsterOf<MonsterSpider>, false},
    {"monster_bug", nullptr, GO_MONSTER, 6, NewMonsterOf<MonsterBug>, false},
    {"bug", "monster_bug", GO_MONSTER, 6, NewMonsterOf<MonsterBug>, false},
    {"monster_boss_spider", nullptr, GO_MONSTER, 7, NewMonsterBossSpider, false},
    {"boss_spider", "monster_boss_spider", GO_MONSTER, 7, NewMonsterBossSpider, false},
    {"cocon", nullptr, GO_GENERATOR, 45, NewMonsterCoconGen, false},
    {"cocon_scarab", nullptr, GO_GENERATOR, 46, NewMonsterCoconScarabGen, false},
    {"star", nullptr, GO_STAR, 0, NewStar, false},
    {"star0", nullptr, GO_STAR, 0, NewStar, false},
    {"star1", nullptr, GO_STAR, 0, NewStar, false},
    {"star2", nullptr, GO_STAR, 0, NewStar, false},
    {"star3", nullptr, GO_STAR, 0, NewStar, false},
    {"star_fire", nullptr, GO_STAR_FIRE, 0, NewStarFire, false},
    {"popup_hints", nullptr, GO_POPUP, 0, NewPopupHint, false},
    {"bubble", nullptr, GO_BUBBLE, 0, NewBubble, false},
    {"show_label", nullptr, GO_LABEL, 0, NewShowLabel, false},
    {"gull", nullptr, GO_MONSTER, 8, NewMonsterOf<MonsterGull>, false},
    {"barrel", nullptr, GO_MONSTER, 9, NewMonsterOf<MonsterBarrel>, false},
    {"parrot", nullptr, GO_MONSTER, 10, NewMonsterOf<MonsterParrot>, false},
    {"mouse", nullptr, GO_MONSTER, 11, NewMonsterOf<MonsterMouse>, false},
    {"fort", nullptr, GO_MONSTER, 12, NewMonsterOf<MonsterFort>, false},
    {"dynamite", nullptr, GO_MONSTER, 13, NewMonsterOf<MonsterDynamite>, false},
    {"dynamite_splinters", nullptr, GO_MONSTER, 14, NewMonsterOf<MonsterSplinter>, false},
    {"seaman", nullptr, GO_MONSTER, 16, NewMonsterOf<MonsterSeaworm>, false},
    {"gun", nullptr, GO_MONSTER, 17, NewMonsterOf<MonsterGun>, false},
    {"gun_kernel", nullptr, GO_MONSTER, 18, NewMonsterOf<MonsterGunKernel>, false},
    {"gun_kernel_splinters", nullptr, GO_MONSTER, 19, NewMonsterOf<MonsterGunKernelSplinters>, false},
    {"monkey", nullptr, GO_MONSTER, 20, NewMonsterOf<MonsterMonkey>, false},
    {"horizontal_shot", nullptr, GO_MONSTER, 21, NewMonsterOf<MonsterHorizontalShot>, false},
    {"boss_piratic", nullptr, GO_MONSTER, 22, NewMonsterBossPiratic, false},
    {"amoeba", nullptr, GO_MONSTER, 23, NewMonsterOf<MonsterAmoeba>, false},
    {"scarab", nullptr, GO_MONSTER, 24, NewMonsterOf<MonsterScarab>, false},
    {"golem", nullptr, GO_MONSTER, 25, NewMonsterOf<MonsterGolem>, false},
    {"mummy", nullptr, GO_MONSTER, 26, NewMonsterOf<MonsterMummy>, false},
    {"fierball", nullptr, GO_MONSTER, 27, NewMonsterOf<MonsterFierball>, false},
    {"fierball_splinters", nullptr, GO_MONSTER, 28, NewMonsterOf<MonsterFierballSplinters>, false},
    {"bomber_scull", nullptr, GO_MONSTER, 29, NewMonsterOf<MonsterBomber>, false},
    {"scull_bomb", nullptr, GO_MONSTER, 30, NewMonsterOf<MonsterScullBomb>, false},
    {"scull_bomb_splinters", nullptr, GO_MONSTER, 31, NewMonsterOf<MonsterScullBombSplinters>, false},
    {"bomber_met", nullptr, GO_MONSTER, 32, NewMonsterOf<MonsterBomberMet>, false},
    {"necroarch", nullptr, GO_MONSTER, 33, NewMonsterNecroarch, false},
    {"mm", nullptr, GO_MONSTER, 34, NewMonsterOf<MonsterMm>, false},
    {"gum", nullptr, GO_MONSTER, 35, NewMonsterOf<MonsterGum>, false},
    {"angel", nullptr, GO_MONSTER, 36, NewMonsterOf<MonsterAngel>, false},
    {"angel_milk", nullptr, GO_MONSTER, 41, NewMonsterOf<MonsterAngelMilk>, false},
    {"angel_milk_drops", nullptr, GO_MONSTER, 42, NewMonsterOf<MonsterAngelMilkDrops>, false},
    {"caramel_head", nullptr, GO_MONSTER, 37, NewMonsterOf<MonsterCaramelHead>, false},
    {"caramel", nullptr, GO_MONSTER, 38, NewMonsterOf<MonsterCaramel>, false},
    {"bear", nullptr, GO_MONSTER, 39, NewMonsterOf<MonsterBear>, false},
    {"wand", nullptr, GO_WAND, 0, NewWand, false},
    {"wand_left", nullptr, GO_WAND, 0, NewWandLeft, false},
    {"boss_caramel", nullptr, GO_MONSTER, 40, NewMonsterBossCaramel, false},
    {"bonus", nullptr, GO_BONUS, 0, NewBonusSimple, false},
    {"bonus_add_life", nullptr, GO_BONUS, 47, NewBonusHeroEffect, false},
    {"bonus_hero_accel", nullptr, GO_BONUS, 48, NewBonusHeroEffect, false},
    {"bonus_add_rainbow", nullptr, GO_BONUS, 49, NewBonusHeroEffect, false},
    {"bonus_fast_rainbows", nullptr, GO_BONUS, 50, NewBonusHeroEffect, false},
    {"bonus_add_10p_step", nullptr, GO_BONUS, 51, NewBonusHeroEffect, false},
    {"bonus_add_100p_rainbow", nullptr, GO_BONUS, 52, NewBonusHeroEffect, false},
    {"bonus_add_1000p_jump", nullptr, GO_BONUS, 53, NewBonusHeroEffect, false},
    {"bonus_yellow_books", nullptr, GO_BONUS, 54, NewBonusHeroEffect, false},
    {"bonus_blue_books", nullptr, GO_BONUS, 55, NewBonusHeroEffect, false},
    {"bonus_red_ball", nullptr, GO_BONUS, 56, NewBonusHeroEffect, false},
    {"bonus_green_ball", nullptr, GO_BONUS, 57, NewBonusHeroEffect, false},
    {"bonus_yellow_ball", nullptr, GO_BONUS, 58, NewBonusHeroEffect, false},
    {"bonus_add_star_0", nullptr, GO_BONUS, 59, NewBonusAddStar, false},
    {"bonus_add_star_1", nullptr, GO_BONUS, 60, NewBonusAddStar, false},
    {"bonus_add_star_2", nullptr, GO_BONUS, 61, NewBonusAddStar, false},
    {"bonus_add_star_3", nullptr, GO_BONUS, 62, NewBonusAddStar, false},
    // The generator base marks the chest itself.
    {"bf_casket", nullptr, GO_GENERATOR, 44, NewBonusCasketGen, true},
};

// The score items register twice each, plain and as a chest's "casket_" item; both carry the item's name, which
// their constructors read from the type's object_name.
constexpr uint32_t kScoreItemSubtype = 63;
// The subtype is what tells the two forms apart once they are built: "60_turnip" and
// "casket_60_turnip" both give a GO_BONUS object called "60_turnip", the first with subtype 63 and
// the second with 64.
constexpr uint32_t kCasketScoreItemSubtype = 64;
ObjectConstructor const kScoreItemConstruct = NewBonusScore;
ObjectConstructor const kCasketScoreItemConstruct = NewBonusCasketScore;

// In registration order, which is not plain byte order ("_" counts below digits and letters).
const char* const kScoreItems[] = {
    "10_green_pepper",
    "100_light_kebab",
    "100_mushroom",
    "100_red_flower",
    "1000_donut",
    "1000_free",
    "1000_pineapple",
    "10000_crown_cross_gold",
    "10000_crown_gold",
    "10000_money_bag",
    "150_corn_cob",
    "20_aubergine",
    "200_dark_kebab",
    "200_fried_egg",
    "200_orange_flower",
    "2000_bigmac",
    "2000_cake_red",
    "30_carrot",
    "300_apple_green",
    "3000_cola",
    "3000_cupkake_red",
    "350_lemon",
    "40_onion",
    "400_cherry",
    "400_orange",
    "4000_caramel_blue",
    "4000_grape_green",
    "50_beetroot",
    "500_banana",
    "5000_cake_green",
    "5000_caramel_green",
    "60_turnip",
    "600_apple_red",
    "600_ice_stick_yellow",
    "6000_caramel_orange",
    "6000_grape_purple",
    "6000_necklace_purple",
    "650_ice_stick_chocolate",
    "70_parsnip",
    "700_chocolate",
    "700_ice_stick_blue",
    "700_red_tulip",
    "7000_caramel_red",
    "7000_necklace_blue",
    "80_marrow",
    "800_burger",
    "8000_caramel_rainbow",
    "8000_crown_cross_red",
    "8000_crown_red",
    "8000_necklace_orange",
    "90_pea_pod",
    "900_cupkake_green",
    "900_strawberry",
    "9000_crown_blue",
    "9000_crown_cross_blue",
    "9000_necklace_green",
    "950_icecream",
};

// Registered after the score items. The seven diamonds share subtype 65 and one constructor, so
// only the name separates them, while each cane has a subtype of its own, 66 to 72.
const TypeRow kTrailingTypes[] = {
    {"red_diamond", nullptr, GO_BONUS, 65, NewBonusDiamond, false},
    {"orange_diamond", nullptr, GO_BONUS, 65, NewBonusDiamond, false},
    {"yellow_diamond", nullptr, GO_BONUS, 65, NewBonusDiamond, false},
    {"green_diamond", nullptr, GO_BONUS, 65, NewBonusDiamond, false},
    {"blue_diamond", nullptr, GO_BONUS, 65, NewBonusDiamond, false},
    {"indigo_diamond", nullptr, GO_BONUS, 65, NewBonusDiamond, false},
    {"violet_diamond", nullptr, GO_BONUS, 65, NewBonusDiamond, false},
    {"bonus_red_cane", nullptr, GO_BONUS, 66, NewBonusCane, false},
    {"bonus_orange_cane", nullptr, GO_BONUS, 67, NewBonusCane, false},
    {"bonus_yellow_cane", nullptr, GO_BONUS, 68, NewBonusCane, false},
    {"bonus_green_cane", nullptr, GO_BONUS, 69, NewBonusCane, false},
    {"bonus_blue_cane", nullptr, GO_BONUS, 70, NewBonusCane, false},
    {"bonus_indigo_cane", nullptr, GO_BONUS, 71, NewBonusCane, false},
    {"bonus_violet_cane", nullptr, GO_BONUS, 72, NewBonusCane, false},
};

// One folder and the resource names that belong to it. The names array is static and not owned; it
// has no end marker, so count must be its exact length.
struct FolderGroup {
  const char* folder;
  const char* const* names;
  int count;
};

// Resource names, not type names, though some coincide: "barrel" is both, "seaworm_run1" is no
// registered type, and the type "seaman" has no entry here.
const char* const kPiraticPictures[] = {
    "barrel",   "boss_claw",      "boss_death",   "boss_jump",       "boss_tile",    "explode",
    "fort",     "fort_down",      "fort_expl",    "fort_expl_small", "gull",         "gun",
    "gun_expl", "gun_expl_small", "monkey_run1",  "monkey_run2",     "monkey_death", "mouse",
    "parrot",   "seaworm_run1",   "seaworm_run2", "seaworm_death",
};
const char* const kEgyptPictures[] = {
    "amoeba",       "scarab",     "golem_run1",           "golem_run2", "golem_death",
    "mummy_run1",   "mummy_run2", "mummy_death",          "fierball",   "fierball_small",
    "bomber_scull", "scull_bomb", "scull_bomb_splinters", "scull",      "scull_bomb_small",
    "metal",        "metal_bomb", "metal_bomb_small",     "bomber_met", "necroarch",
};
const char* const kCaramelPictures[] = {
    "mm_run",
    "mm_death",
    "gum",
    "milk",
    "milk_small",
    "angel",
    "angel_milk",
    "angel_milk_drops",
    "caramel_run1",
    "caramel_run2",
    "caramel_death",
    "caramel_run3",
    "caramel_run4",
    "caramel_attack1",
    "caramel_attack2",
    "caramel_head",
    "bear",
    "wand_end",
    "wand_tile",
};

// Taking the array by reference keeps its length in the type, so N is deduced, 14 for
// kTrailingTypes. A plain pointer does not compile here, where a sizeof division would quietly
// give a wrong count.
template <class T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

// 22 + 20 + 19 names make the 61 pairs. The counts come from the arrays, so a name added to a list
// is picked up without a change here.
const FolderGroup kFolderGroups[] = {
    {"piratic", kPiraticPictures, CountOf(kPiraticPictures)},
    {"egypt", kEgyptPictures, CountOf(kEgyptPictures)},
    {"caramel", kCaramelPictures, CountOf(kCaramelPictures)},
};

// The table behind the registry's entries; filled whole before any entry points into it, so it never moves.
MiniVector<ObjectType>& TypeTable() {
  // Built on the first call rather than at program start, so it is ready even when the initialiser
  // of another file is what first asks for a type.
  static MiniVector<ObjectType> table;
  return table;
}

// Holds the plain item names without their "casket_" forms, index for index as in kScoreItems.
MiniVector<MiniString>& ScoreItemNameTable() {
  static MiniVector<MiniString> names;
  return names;
}

// Says whether the tables are filled. InitObjectTypes sets it and FreeObjectTypes takes it back,
// which is what allows a second fill.
bool typesFilled = false;

void AddType(const char* name, const char* objectName, uint32_t goType, uint32_t goSubtype, ObjectConstructor construct,
             bool kindFromClass) {
  // The reference is used only within this call: the next append may move the table's elements
  // while it is still growing.
  ObjectType& type = TypeTable().EmplaceBack();
  type.name = name;
  // A null object name falls back to the type's own name: "star0" objects are called "star0",
  // while "bird" objects are called "monster_bird".
  type.object_name = objectName ? objectName : name;
  type.go_type = goType;
  type.go_subtype = goSubtype;
  type.kind_from_class = kindFromClass;
  type.construct = construct;
}

void AddRows(const TypeRow* rows, int count) {
  for (int i = 0; i < count; ++i)
    AddType(rows[i].name, rows[i].object_name, rows[i].go_type, rows[i].go_subtype, rows[i].construct,
            rows[i].kind_from_class);
}

// Appends to both tables without clearing them, so they must be empty on entry; the flag test in
// InitObjectTypes and the clearing in FreeObjectTypes see to that.
void FillTypeTable() {
  AddRows(kLeadingTypes, CountOf(kLeadingTypes));
  // Each item adds two neighbouring types, the plain one first, so the item at index i takes
  // places 80 + 2 * i and 81 + 2 * i in the type table.
  for (const char* item : kScoreItems) {
    ScoreItemNameTable().PushBack(MiniString(item));
    AddType(item, item, GO_BONUS, kScoreItemSubtype, kScoreItemConstruct, false);
    // "40_onion" gives the type name "casket_40_onion", while the item itself is passed as object
    // name so that the constructor can still tell which item it makes. The named string keeps the
    // bytes behind CStr() alive through the call.
    MiniString casket = MiniString("casket_") + MiniString(item);
    AddType(casket.CStr(), item, GO_BONUS, kCasketScoreItemSubtype, kCasketScoreItemConstruct, false);
  }
  AddRows(kTrailingTypes, CountOf(kTrailingTypes));
}

}  // namespace

void InitObjectTypes() {
  if (typesFilled) return;
  // Set before the work starts, so a call that arrives during the fill returns at once instead of
  // filling the tables twice.
  typesFilled = true;
  ObjectRegistry& registry = GetObjectRegistry();
  // Drops entries that were inserted before the first fill, so the registry holds exactly the
  // types of the table, with "hero" at the front.
  registry.Clear();
  FillTypeTable();
  // The loop variable must stay a reference: its address goes into the registry entry, and the
  // address of a per-step copy would dangle as soon as the step ended.
  for (const ObjectType& type : TypeTable()) {
    // The first registration of a name wins.
    if (registry.Find(type.name.CStr()) != registry.End()) continue;
    // Inserting at the end keeps registration order. End() is asked for afresh each time because
    // an insertion may move the entries.
    registry.Insert(registry.End(), ObjectRegistryEntry{type.name, &type});
  }
  // Each registrar is a temporary whose construction queues the pair, and nothing is kept here.
  // The resource name goes first and the folder second, "barrel" then "piratic"; both are plain
  // strings, so a swap would be easy to miss.
  for (const FolderGroup& group : kFolderGroups)
    for (int i = 0; i < group.count; ++i) ResourceFolderRegistrar(group.names[i], group.folder);
}

// The registry is emptied before the type table, so no entry is left pointing at a destroyed type.
// Any ObjectType pointer or registry entry pointer taken earlier is invalid afterwards.
void FreeObjectTypes() {
  GetObjectRegistry().Clear();
  TypeTable().Clear();
  ScoreItemNameTable().Clear();
  // Without this the next InitObjectTypes would queue the same pairs on top of the old ones.
  ResourceFolderRegistrar::ClearQueue();
  // Without the reset InitObjectTypes would return at once, and CreateObject would answer null for
  // every name.
  typesFilled = false;
}

// Returns the live table, not a copy, and does not start the fill itself. A reference kept by a
// caller sees the names appear with InitObjectTypes and vanish with FreeObjectTypes.
const MiniVector<MiniString>& ScoreItemNames() { return ScoreItemNameTable(); }
