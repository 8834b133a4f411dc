// Generators: their children, the removal notices every object's end sends, and who deletes whom.
#include "base/qv/game/object_generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/object_fixture.h"

namespace {

// Spawns plain test objects, or nothing while told to fail; records every removal notice it hears.
class TestGen : public GameObjectGen {
 public:
  TestGen() : GameObjectGen(Block("test_gen\nx=1\n")) {}
  // Adds to the same counter as TestObject, so a test can count generators and children together.
  ~TestGen() override { ++Deletions(); }
  bool Update() override { return true; }
  bool Draw() override { return true; }
  bool Hit() override { return true; }
  // Reads the template at each call, so a key set on it later shows in the next child.
  GameObject* Spawn() override { return failSpawn ? nullptr : new TestObject(template_block); }
  // The notice is recorded first and then passed on, because the base class takes the removed
  // child out of its list. The recorded pointers are for comparing only, as their objects are
  // about to be gone.
  bool OnObjectRemoved(GameObject* object) override {
    heard.push_back(object);
    return GameObjectGen::OnObjectRemoved(object);
  }

  bool failSpawn = false;
  std::vector<GameObject*> heard;
};

// A copy in order, null entries included, that can be compared with a plain list.
std::vector<GameObject*> Children(const TestGen* gen) {
  return std::vector<GameObject*>(gen->children.begin(), gen->children.end());
}

}  // namespace

using Generators = ObjectTest;

TEST_F(Generators, AGeneratorCountsItsChildrenAndHearsOfEachOnesEnd) {
  TestGen* gen = new TestGen();
  EXPECT_EQ(gen->go_type, static_cast<uint32_t>(GO_GENERATOR));
  EXPECT_FLOAT_EQ(gen->x, 32) << "the base keys are read as for any object";
  ASSERT_EQ(GeneratorList.Size(), 1u);
  EXPECT_EQ(GeneratorList[0], gen);

  // Tile 3 becomes pixel 3 * 32 = 96 in the children made from here on.
  gen->template_block.SetValue("x", "3");
  GameObject* first = gen->SpawnChild();
  GameObject* second = gen->SpawnChild();
  gen->failSpawn = true;
  EXPECT_EQ(gen->SpawnChild(), nullptr);
  gen->failSpawn = false;
  GameObject* third = gen->SpawnChild();
  EXPECT_FLOAT_EQ(first->x, 96) << "children are made from the template";
  EXPECT_EQ(Children(gen), (std::vector<GameObject*>{first, second, nullptr, third})) << "a null spawn counts";

  // A dead child still stands among the children until it is deleted.
  QueueRemoval(second);
  EXPECT_EQ(gen->children.Size(), 4u);
  FlushKillList();
  // One entry leaves and the others keep their order; the null from the failed spawn is not taken
  // for the removed child.
  EXPECT_EQ(Children(gen), (std::vector<GameObject*>{first, nullptr, third}));
  EXPECT_EQ(gen->heard, std::vector<GameObject*>{second});
}

TEST_F(Generators, ChildrenOutliveTheirGeneratorAndNoOneIsDeletedTwice) {
  TestGen* gen = new TestGen();
  TestGen* other = new TestGen();
  GameObject* child = gen->SpawnChild();
  gen->SpawnChild();

  QueueRemoval(gen);
  FlushKillList();
  EXPECT_EQ(Deletions(), 1);
  // Notices go to the generators still listed, whether or not the removed object was their child.
  EXPECT_EQ(other->heard, std::vector<GameObject*>{gen}) << "the others are told";
  EXPECT_EQ(GeneratorList.Size(), 1u);
  EXPECT_EQ(FindObjectById(child->go_id), child) << "the children stay in play";

  // The rest together: the remaining generator and both children, each deleted once (ASan would see twice).
  other->SpawnChild();
  DeleteAllObjects();
  // The five are both generators, the two children of the first and the one child of the other.
  EXPECT_EQ(Deletions(), 5);
  EXPECT_TRUE(GeneratorList.Empty());
  EXPECT_TRUE(ObjectList.Empty());
}

TEST_F(Generators, AGeneratorIsNotToldOfItsOwnEnd) {
  // The generator's own overrides are gone by the time its end is announced, so an older generator watches: when it
  // hears of the end, the dying one must have left the list already. A dying one still listed is taken out, so the
  // announcement never reaches what is left of it.
  struct Witness : TestGen {
    int endsHeard = 0;
    bool dyingOneStillListed = false;
    GameObject* dying = nullptr;
    bool OnObjectRemoved(GameObject* object) override {
      if (object == dying) {
        ++endsHeard;
        for (GameObjectGen** entry = GeneratorList.begin(); entry != GeneratorList.end(); ++entry)
          if (*entry == object) {
            dyingOneStillListed = true;
            GeneratorList.Erase(entry);
            break;
          }
      }
      return TestGen::OnObjectRemoved(object);
    }
  };
  Witness* witness = new Witness();
  TestGen* gen = new TestGen();
  ASSERT_EQ(GeneratorList.Size(), 2u);
  witness->dying = gen;
  delete gen;
  witness->dying = nullptr;
  EXPECT_EQ(witness->endsHeard, 1) << "the other generators hear of it as of any object";
  EXPECT_FALSE(witness->dyingOneStillListed) << "it left the generator list before its end was announced";
  EXPECT_EQ(GeneratorList.Size(), 1u);
}
