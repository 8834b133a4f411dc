// The object type registry: every name makes its object with the registry's kind, subtype and name; the creators'
// shared steps; a type's saved block comes back through its main name; the resource-folder pairs reach the Util
// service's image search.
#include "base/qv/game/registry/object_registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <typeinfo>

#include "base/common/property_block.h"
#include "base/framework/util_impl.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/resource_folders.h"
#include "game/object_fixture.h"
#include "support/test_folder.h"

namespace {

// An object that keeps its whole block, so the registry's own part of saving shows alone: the base keys written
// over what was read, under the type's main name.
class KeepingObject : public GameObject {
 public:
  explicit KeepingObject(const PropertyBlock& block) : GameObject(block), kept(block) {}
  bool Update() override { return true; }
  bool Draw() override { return true; }
  bool Hit() override { return false; }
  // The assignment has to come before the base call. It replaces whatever the caller's block held,
  // and the base class then writes the current values over the old ones. In the reverse order the
  // old values would win.
  bool SaveProperties(PropertyBlock& block) override {
    block = kept;
    return GameObject::SaveProperties(block);
  }

 private:
  PropertyBlock kept;
};

// Has the signature of ObjectType::construct. It sets the kind alone; the subtype and the name
// that the saving test expects come from the steps in GameObjectCreate.
GameObject* NewKeepingObject(const PropertyBlock& block, const ObjectType& type) {
  KeepingObject* object = NewGameObject<KeepingObject>(block);
  object->go_type = type.go_type;
  return object;
}

// Gives each test a filled registry on top of the reset object module.
class Registry : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    InitObjectTypes();
  }
  void TearDown() override {
    // The objects are deleted first, while the waker and the service readers are still in place.
    // Those are global settings, so they are cleared here to keep them out of the next test.
    ObjectTest::TearDown();
    SetNearHeroWaker(nullptr);
    SetGameServiceReaders(nullptr, nullptr);
  }
};

TEST_F(Registry, EveryNameMakesItsObjectWithTheRegistrysKindSubtypeAndName) {
  const ObjectRegistry& registry = GetObjectRegistry();
  ASSERT_EQ(registry.Size(), 208u);
  std::set<std::string> names;
  std::set<uint32_t> subtypes;
  for (uint32_t i = 0; i < registry.Size(); ++i) {
    const ObjectRegistryEntry& entry = registry[i];
    // The insert reports false for a name already in the set, so two rows with the same name fail
    // here.
    EXPECT_TRUE(names.insert(entry.name.CStr()).second) << "twice: " << entry.name.CStr();
    // The block's own name is not the one looked up: the registry's name decides.
    GameObject* object = CreateObject(entry.name.CStr(), Block("something_else\nx=1\n"));
    ASSERT_NE(object, nullptr) << entry.name.CStr();
    // Every name has its own class: none may fall back to a stand-in that only keeps its block.
    EXPECT_EQ(std::string(typeid(*object).name()).find("Placeholder"), std::string::npos)
        << entry.name.CStr() << " makes " << typeid(*object).name();
    EXPECT_EQ(object->go_type, entry.type->go_type) << entry.name.CStr();
    EXPECT_EQ(object->go_subtype, entry.type->go_subtype) << entry.name.CStr();
    EXPECT_STREQ(object->name.CStr(), entry.type->object_name.CStr()) << entry.name.CStr();
    // The look-up must return this very row, not merely an equal one. Since callers compare and
    // keep entry pointers, the address is checked.
    EXPECT_EQ(registry.Find(entry.name.CStr()), &entry);
    subtypes.insert(object->go_subtype);
  }
  // The subtypes run from 0 to 72, and 15 and 43 are the two that no registered name makes. A new
  // type with one of these numbers has to change this line too.
  for (uint32_t subtype = 0; subtype <= 72; ++subtype)
    EXPECT_EQ(subtypes.count(subtype), subtype == 15 || subtype == 43 ? 0u : 1u) << subtype;

  // Rows by position, with what each makes.
  const struct {
    uint32_t row;  // 1-based, as the table counts
    const char* name;
    uint32_t goType, goSubtype;
    const char* objectName;
  } rows[] = {
      {1, "hero", GO_HERO, 0, "hero"},
      {2, "rainbow", GO_RAINBOW, 0, "rainbow"},
      {7, "bee", GO_MONSTER, 3, "bee"},
      {9, "bird", GO_MONSTER, 4, "monster_bird"},
      {11, "spider", GO_MONSTER, 5, "monster_spider"},
      {13, "bug", GO_MONSTER, 6, "monster_bug"},
      {15, "boss_spider", GO_MONSTER, 7, "monster_boss_spider"},
      {17, "cocon_scarab", GO_GENERATOR, 46, "cocon_scarab"},
      {34, "seaman", GO_MONSTER, 16, "seaman"},
      {55, "angel_milk", GO_MONSTER, 41, "angel_milk"},
      {61, "wand_left", GO_WAND, 0, "wand_left"},
      {80, "bf_casket", GO_GENERATOR, 44, "bf_casket"},
      {81, "10_green_pepper", GO_BONUS, 63, "10_green_pepper"},
      {82, "casket_10_green_pepper", GO_BONUS, 64, "10_green_pepper"},
      {127, "400_cherry", GO_BONUS, 63, "400_cherry"},
      {194, "casket_950_icecream", GO_BONUS, 64, "950_icecream"},
      {195, "red_diamond", GO_BONUS, 65, "red_diamond"},
      {208, "bonus_violet_cane", GO_BONUS, 72, "bonus_violet_cane"},
  };
  // An alias row shares the object name of its main row: "bird" makes a "monster_bird". A casket
  // row keeps the plain item's name and differs in subtype, so "casket_10_green_pepper" is a
  // "10_green_pepper" with 64 in place of 63.
  for (const auto& r : rows) {
    const ObjectRegistryEntry& entry = registry[r.row - 1];
    EXPECT_STREQ(entry.name.CStr(), r.name) << r.row;
    GameObject* object = CreateObject(r.name, Block(r.name));
    ASSERT_NE(object, nullptr) << r.name;
    EXPECT_EQ(object->go_type, r.goType) << r.name;
    EXPECT_EQ(object->go_subtype, r.goSubtype) << r.name;
    EXPECT_STREQ(object->name.CStr(), r.objectName) << r.name;
  }
  // Rows 81 to 194 are 114 names, twice 57, which fits one plain and one casket row for each score
  // item.
  EXPECT_EQ(ScoreItemNames().Size(), 57u);
}

TEST_F(Registry, NamesMatchExactlyOrMakeNothing) {
  size_t before = ObjectList.Size();
  // Matching is sensitive to case and to spaces at either end. A bare prefix such as "casket_" and
  // an object name that has no row find nothing either.
  for (const char* name : {"Bird", "bird ", " bird", "", "BIRD", "protective_green_ball", "casket_", "hero2"})
    EXPECT_EQ(CreateObject(name, Block("bird\n")), nullptr) << '"' << name << '"';
  EXPECT_EQ(CreateObject(nullptr, Block("bird\n")), nullptr);
  EXPECT_EQ(ObjectList.Size(), before) << "nothing was made";
  const ObjectRegistry& registry = GetObjectRegistry();
  // A failed look-up returns End(), so callers must compare with that and not with null.
  EXPECT_EQ(registry.Find("Bird"), registry.End());
}

// SetUp has already filled the registry, so the call below is the second one. It must add neither
// rows nor folder pairs.
TEST_F(Registry, FillingTwiceRegistersEachNameOnce) {
  InitObjectTypes();
  EXPECT_EQ(GetObjectRegistry().Size(), 208u);
  EXPECT_EQ(ResourceFolderRegistrar::Queued().Size(), 61u);
  // Frees the queued folder pairs along with the rows. Both come back together when CreateObject
  // finds the registry empty, as the last two checks show.
  FreeObjectTypes();
  EXPECT_EQ(GetObjectRegistry().Size(), 0u);
  EXPECT_EQ(ResourceFolderRegistrar::Queued().Size(), 0u);
  // The first object made fills an empty registry.
  GameObject* hero = CreateObject("hero", Block("hero\n"));
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->go_type, GO_HERO);
  EXPECT_EQ(GetObjectRegistry().Size(), 208u);
  EXPECT_EQ(ResourceFolderRegistrar::Queued().Size(), 61u);
}

// The running game's waker, as it would wake a sleeping object near the hero at (100, 100).
void WakeNearTheHero(GameObject* object) {
  // Compares squares, so no root is needed: 640000 is 800 squared. Objects that are awake or dead
  // keep their state.
  float dx = object->x - 100, dy = object->y - 100;
  if (object->vital_status == VITAL_ASLEEP && dx * dx + dy * dy <= 640000) object->vital_status = VITAL_ACTIVE;
}

TEST_F(Registry, NewObjectsWakeWhenAHeroIsNear) {
  SetNearHeroWaker(WakeNearTheHero);
  // Tile 20 is pixel 640, which is 540 from the hero; 540 squared twice is 583200 and within
  // 640000. Tile 30 is pixel 960, and 860 squared is already 739600, so the next bee sleeps on.
  GameObject* near = CreateObject("bee", Block("bee\nx=20\ny=20\n"));  // 540 pixels away on each axis
  GameObject* far = CreateObject("bee", Block("bee\nx=30\ny=30\n"));
  // Status 2 from the block survives creation, because the waker changes sleepers alone.
  GameObject* woken = CreateObject("bee", Block("bee\nx=30\ny=30\nvital_status=2\n"));
  EXPECT_EQ(near->vital_status, VITAL_ACTIVE);
  EXPECT_EQ(far->vital_status, VITAL_ASLEEP);
  EXPECT_EQ(woken->vital_status, VITAL_NO_COLLIDE);

  // Objects that others make go through the same steps.
  GameObject* made =
      FinishCreatedObject(new KeepingObject(Block("x\nx=3\ny=3\n")), GO_STAR, 0, MiniString("star_fire"));
  // Tile 3 is pixel 96, four pixels from the hero on each axis, so the waker reaches this object
  // too. The name passed in replaces the "x" of its block.
  EXPECT_EQ(made->vital_status, VITAL_ACTIVE);
  EXPECT_EQ(made->go_type, GO_STAR);
  EXPECT_STREQ(made->name.CStr(), "star_fire");
}

TEST_F(Registry, AFailedConstructionEndsWithTheCreatorsReport) {
  ObjectType broken;
  broken.name = broken.object_name = "broken";
  broken.construct = [](const PropertyBlock&, const ObjectType&) -> GameObject* { return nullptr; };
  // The creation runs in a child process, which has to die by SIGABRT while the test itself goes
  // on. The empty pattern accepts any error output, so the message is checked in the log file
  // instead.
  EXPECT_EXIT(GameObjectCreate(broken, Block("broken\n")), testing::KilledBySignal(SIGABRT), "");
  // The text is compared literally, with its file name and line number, so changing either in the
  // report makes this fail.
  EXPECT_NE(ReadTestFile("test.log")
                .find("out of memory msg: 'GameObjectCreate' file - base\\qv\\game\\game_object.h  line - 419\n"),
            std::string::npos)
      << ReadTestFile("test.log");
}

TEST_F(Registry, ASavedBlockKeepsItsKeysWithTheBaseKeysUpdatedAndLoadsAgain) {
  // A type of the table's shape whose object keeps its block.
  ObjectType keeping;
  keeping.name = "boss_spider";
  keeping.object_name = "monster_boss_spider";
  keeping.go_type = GO_MONSTER;
  keeping.go_subtype = 7;
  keeping.construct = NewKeepingObject;
  GameObject* bird = GameObjectCreate(keeping, Block("boss_spider\nsprite=crow\nx=2\nlife=3\ndir=left\nzeta=last\n"));
  // Positions are pixels in the object and tiles in the block: 96 / 32 is saved as 3.000000, in
  // place of the 2 that was read.
  bird->x = 96;
  PropertyBlock saved;
  // This key is in the target block before saving. It has to be gone afterwards, since the
  // object's kept block replaces the whole target.
  saved.SetValue("stale", "1");
  ASSERT_TRUE(bird->SaveProperties(saved));
  EXPECT_STREQ(saved.Name().CStr(), "monster_boss_spider");
  // The keys read from the block keep their places, and base keys among them are updated there: x
  // gets its new value and "left" becomes 1. "life" and "sprite" stay as they were read.
  const char* kept[][2] = {{"sprite", "crow"}, {"x", "3.000000"}, {"life", "3"}, {"dir", "1"}, {"zeta", "last"}};
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_STREQ(saved.Pair(i).key.CStr(), kept[i][0]) << i;
    EXPECT_STREQ(saved.Pair(i).value.CStr(), kept[i][1]) << i;
  }
  EXPECT_EQ(saved.Find("stale"), nullptr);
  EXPECT_STREQ(saved.GetValue("go_subtype").CStr(), "7");
  EXPECT_STREQ(saved.GetValue("go_type").CStr(), "2");
  // Loaded again it comes back through its main name.
  const ObjectRegistryEntry* entry = GetObjectRegistry().Find(saved.Name().CStr());
  // The saved name is the main name, not the "boss_spider" the block came with. It needs a row of
  // its own, or the saved object could not be loaded.
  ASSERT_NE(entry, GetObjectRegistry().End());
  EXPECT_EQ(entry->type->go_subtype, 7u);
  GameObject* again = GameObjectCreate(keeping, saved);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->go_subtype, 7u);
  EXPECT_EQ(again->x, 96);
}

TEST_F(Registry, TheFolderPairsAreQueuedInOrder) {
  const MiniVector<ResourceFolder>& queued = ResourceFolderRegistrar::Queued();
  ASSERT_EQ(queued.Size(), 61u);
  int perFolder[3] = {0, 0, 0};
  const char* folders[3] = {"piratic", "egypt", "caramel"};
  // Moves forward only. If a "piratic" pair followed an "egypt" one, the loop would run through
  // the remaining folders to 3 and the assertion would fail.
  int group = 0;
  for (const ResourceFolder& pair : queued) {
    while (group < 3 && pair.folder != MiniString(folders[group])) ++group;
    ASSERT_LT(group, 3) << "out of order: " << pair.name.CStr() << " " << pair.folder.CStr();
    ++perFolder[group];
  }
  EXPECT_EQ(perFolder[0], 22);
  EXPECT_EQ(perFolder[1], 20);
  EXPECT_EQ(perFolder[2], 19);
  // The groups hold 22, 20 and 19 pairs, so they cover the indices 0 to 21, 22 to 41 and 42 to 60.
  // These are the first and last pair of each group.
  const struct {
    uint32_t index;
    const char* name;
  } spots[] = {{0, "barrel"},     {21, "seaworm_death"}, {22, "amoeba"},
               {41, "necroarch"}, {42, "mm_run"},        {60, "wand_tile"}};
  for (const auto& s : spots) EXPECT_STREQ(queued[s.index].name.CStr(), s.name) << s.index;
}

// Null stands for a game without the Util service. It is a global because the reader below takes
// no arguments.
UtilImpl* testUtil = nullptr;
Util* ReadTestUtil() { return testUtil; }

TEST_F(Registry, FlushedPairsLetTheImageSearchFindMappedWorldPictures) {
  WriteTestFile("data/piratic/barrel.bmp", "x");
  WriteTestFile("data/insect/tiles.bmp", "x");
  UtilImpl util;
  util.SetWorld("insect");
  char found[260];
  // The picture exists, but in the "piratic" folder while the world is "insect". Without a mapping
  // the search does not look there.
  EXPECT_EQ(util.ResolveImage("barrel", found, sizeof found), LOCATION_NONE);

  // The failed flush must leave the pairs queued, because the next one sends them once the reader
  // is set.
  EXPECT_FALSE(ResourceFolderRegistrar::Flush()) << "no Util service yet";
  testUtil = &util;
  SetGameServiceReaders(ReadTestUtil, nullptr);
  ASSERT_TRUE(ResourceFolderRegistrar::Flush());
  EXPECT_EQ(util.ResolveImage("barrel", found, sizeof found), LOCATION_MAPPED);
  EXPECT_EQ(std::string(found), TestFolderProgramPath() + "data\\piratic\\barrel.bmp");
  EXPECT_STREQ(util.GetMapping("wand_tile"), "caramel");
  EXPECT_STREQ(util.GetMapping("necroarch"), "egypt");

  // A second flush sends the same pairs again; a pair registered once the service is there goes at once.
  util.SetMapping("barrel", "elsewhere");
  // Flushing writes over a mapping that was changed by hand, so "barrel" points to "piratic"
  // again.
  ASSERT_TRUE(ResourceFolderRegistrar::Flush());
  EXPECT_STREQ(util.GetMapping("barrel"), "piratic");
  // The constructor does the work, so a temporary is enough. With the service present the pair is
  // sent directly and the queue stays at 61.
  ResourceFolderRegistrar("skull", "egypt");
  EXPECT_STREQ(util.GetMapping("skull"), "egypt");
  EXPECT_EQ(ResourceFolderRegistrar::Queued().Size(), 61u);
  // The local util ends with this function while the reader stays installed until TearDown, so the
  // pointer is cleared first.
  testUtil = nullptr;
}

}  // namespace
