// The graphics factory: one object per kind and name while held, reloading after the last release, keep mode,
// the display, handles, and releases that come after the factory is gone.
#include "base/directdrawgraph/graph_creator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph_handles.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/util.h"
#include "support/test_folder.h"

namespace {

// Asks the process-wide factory for objects over tiny pictures and judges it from outside: by
// pointer identity, by the number of references that Release returns, and by the lines in
// test.log. Count and Loads turn that log into numbers, which are exact only if the log starts
// empty for each test. The factory outlives a test, so tests put back the Util service, keep mode
// and main tiles they set. The order of releases matters where one object holds another.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

int Loads(const char* file) { return Count(ReadTestFile("test.log"), std::string("load sur. file ") + file + "\n"); }

class GraphCreatorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunInTestFolder("convert -size 8x4 xc:red BMP3:ball.bmp && convert -size 8x4 xc:blue BMP3:cube.bmp"), 0);
  }
  Graph* graph = GetGraph();
};

TEST_F(GraphCreatorTest, SameSpriteTwiceIsOneObjectUntilTheLastRelease) {
  Sprite* first = graph->GetSprite("ball.bmp", 4, 4);
  Sprite* second = graph->GetSprite("ball.bmp", 2, 8);
  EXPECT_EQ(first, second) << "the grid of a later request plays no part";
  EXPECT_EQ(Loads("ball.bmp"), 1);
  EXPECT_EQ(second->Release(), 1) << "two references were held";
  EXPECT_EQ(first->Release(), 0);
  EXPECT_EQ(Count(ReadTestFile("test.log"), "#### destroy Surface16Base ball.bmp\n"), 1);
  // A new sprite may land at the old address, so the load count, not the pointer, shows that it
  // was made anew.
  Sprite* again = graph->GetSprite("ball.bmp", 4, 4);
  EXPECT_EQ(Loads("ball.bmp"), 2) << "after the last release the picture is loaded anew";
  EXPECT_TRUE(graph->IsLive(again));
  EXPECT_EQ(again->Release(), 0);
}

TEST_F(GraphCreatorTest, EachKindIsCachedApart) {
  std::function<GraphObject*()> kinds[] = {
      [&] { return graph->GetSurface("ball.bmp", false); },
      [&] { return graph->GetSurface("ball.bmp", true); },
      [&] { return graph->GetSprite("ball.bmp", 4, 4); },
      [&] { return graph->GetFlipSprite("ball.bmp", 4, 4); },
      [&] { return graph->NewTiles("ball.bmp", 10, 10, 32, 32); },
      [&] { return graph->NewFont("ball.bmp", 16, 16, 0); },
  };
  GraphObject* made[6];
  for (int i = 0; i < 6; ++i) {
    made[i] = kinds[i]();
    ASSERT_NE(made[i], nullptr) << i;
    // This second request adds a reference, which is why each object is released twice below.
    EXPECT_EQ(kinds[i](), made[i]) << "kind " << i << " asked again";
    for (int j = 0; j < i; ++j) EXPECT_NE(made[i], made[j]) << i << " and " << j;
  }
  // Sprites and fonts hold their pictures, so the last made go first.
  for (int i = 5; i >= 0; --i) {
    // Going upwards, the plain surface would still be held by the sprite and the font, and its
    // second release would not return 0.
    made[i]->Release();
    EXPECT_EQ(made[i]->Release(), 0) << i;
  }
  EXPECT_EQ(Count(ReadTestFile("test.log"), "#### destroy Surface16Base ball.bmp\n"), 3)
      << "the picture, its flipped twin and the tile layer's own copy";
}

// The world a picture came from is part of its key: world pictures are not found from another world, "default"
// ones from every world, and surfaces by the file they resolve to.
TEST_F(GraphCreatorTest, WorldPicturesStayInTheirWorld) {
  // The widths differ within each name, bee 8 and 12, tree 4 and 6, so a width tells which file
  // was read.
  ASSERT_EQ(RunInTestFolder("mkdir -p data/insect data/piratic data/default && "
                            "convert -size 8x4 xc:red BMP3:data/insect/bee.bmp && "
                            "convert -size 12x4 xc:red BMP3:data/piratic/bee.bmp && "
                            "convert -size 4x4 xc:red BMP3:data/default/tree.bmp && "
                            "convert -size 6x4 xc:red BMP3:data/piratic/tree.bmp"),
            0);
  Util* util = GetUtil();
  util->SetWorld("insect");
  graph->SetUtil(util);
  Sprite* insectBee = graph->GetSprite("bee", 4, 4);
  Sprite* tree = graph->GetSprite("tree", 4, 4);
  Surface* insectTree = graph->GetSurface("tree", false);
  EXPECT_STREQ(insectBee->GetFolder(), "insect");
  EXPECT_STREQ(tree->GetFolder(), "default");

  util->SetWorld("piratic");
  Sprite* pirateBee = graph->GetSprite("bee", 4, 4);
  EXPECT_NE(pirateBee, insectBee);
  EXPECT_STREQ(pirateBee->GetFolder(), "piratic");
  // A sprite already held under "default" wins over a file of the current world. A surface goes by
  // its resolved file, here data/piratic/tree.bmp, so the request after this one makes a new
  // object 6 wide.
  Sprite* treeAgain = graph->GetSprite("tree", 4, 4);
  EXPECT_EQ(treeAgain, tree) << "found under \"default\" although this world has a picture of that name";
  Surface* pirateTree = graph->GetSurface("tree", false);
  EXPECT_NE(pirateTree, insectTree);
  EXPECT_EQ(pirateTree->GetWidth(), 6u);

  // tree and treeAgain are one object with two references, so it stands in the list twice.
  for (GraphObject* object :
       std::initializer_list<GraphObject*>{insectBee, tree, insectTree, pirateBee, treeAgain, pirateTree})
    object->Release();
  graph->SetUtil(nullptr);
}

// A name from the data that leaves the data folder is not opened; the log says so as it does of a missing
// picture, with the name, and so does the line of the surface's end.
TEST_F(GraphCreatorTest, ANameThatLeavesTheDataFolderIsLoggedAsMissing) {
  // The picture really exists beside the data folder, so an empty surface means that the name was
  // refused, not that the file was absent.
  ASSERT_EQ(RunInTestFolder("mkdir -p data/insect && convert -size 8x4 xc:red BMP3:secret.bmp"), 0);
  graph->SetUtil(GetUtil());
  for (const char* name : {"..\\secret", "..\\secret.bmp", "../../secret.bmp"}) {
    Surface* surface = graph->GetSurface(name, false);
    ASSERT_NE(surface, nullptr) << name;
    EXPECT_TRUE(surface->IsEmpty()) << name;
    surface->Release();
    std::string log = ReadTestFile("test.log");
    EXPECT_EQ(Count(log, std::string("not find file ") + name + "\n"), 1) << name;
    EXPECT_EQ(Count(log, std::string("#### destroy Surface16Base ") + name + "\n"), 1) << name;
  }
  EXPECT_EQ(Count(ReadTestFile("test.log"), "load sur. file"), 0);
  graph->SetUtil(nullptr);
}

TEST_F(GraphCreatorTest, ForgetAllMakesCachedObjectsCountAsGone) {
  Sprite* old = graph->GetSprite("ball.bmp", 4, 4);
  graph->ForgetAll();
  EXPECT_FALSE(graph->IsLive(old));
  Sprite* fresh = graph->GetSprite("ball.bmp", 4, 4);
  // The old sprite is still held, so its address cannot be reused and unequal pointers do mean two
  // objects.
  EXPECT_NE(fresh, old);
  EXPECT_STREQ(old->GetFolder(), "") << "the old object lives on for its holders";
  EXPECT_EQ(fresh->Release(), 0);
  EXPECT_EQ(old->Release(), 0);
}

TEST_F(GraphCreatorTest, KeepModeHoldsWhatItMakesUntilReleaseKept) {
  graph->SetKeepMode(true);
  Sprite* sprite = graph->GetSprite("ball.bmp", 4, 4);
  EXPECT_EQ(sprite->Release(), 1) << "the keep list holds one reference";
  Sprite* hit = graph->GetSprite("ball.bmp", 4, 4);
  // The hit added only the caller's reference: 2 while held, 1 after this release. Kept a second
  // time, it would be 2 here.
  EXPECT_EQ(hit->Release(), 1) << "a cache hit is not kept again";
  Surface* blank = graph->NewSurface(4, 4);
  EXPECT_TRUE(graph->IsLive(blank));
  EXPECT_EQ(blank->Release(), 0) << "blank surfaces are never kept";
  graph->ReleaseKept();
  EXPECT_EQ(Count(ReadTestFile("test.log"), "#### destroy Surface16Base ball.bmp\n"), 1);
  graph->SetKeepMode(false);
  Sprite* unkept = graph->GetSprite("ball.bmp", 4, 4);
  EXPECT_EQ(unkept->Release(), 0);
}

TEST_F(GraphCreatorTest, OneDisplayWithItsScreen) {
  // Needs a factory without a display, so no earlier test in the process may leave one behind.
  EXPECT_EQ(graph->GetScreen(), nullptr);
  Display* display = graph->CreateDisplay(nullptr, 640, 480, false, 16);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(graph->CreateDisplay(nullptr, 320, 200, true, 16), display) << "a second call returns the first";
  // The second call counted a reference, so this leaves the first one, and the display stays with
  // its screen 640 wide, not 320.
  EXPECT_EQ(display->Release(), 1);
  ASSERT_NE(graph->GetScreen(), nullptr);
  EXPECT_EQ(graph->GetScreen()->GetWidth(), 640u);
  EXPECT_EQ(graph->GetDisplay(), display);
}

TEST_F(GraphCreatorTest, MainTilesAreRememberedAndLogged) {
  Tiles* tiles = graph->NewTiles("cube.bmp", 4, 4, 32, 32);
  graph->SetMainTiles(tiles);
  EXPECT_EQ(graph->GetMainTiles(), tiles);
  char line[80];
  snprintf(line, sizeof line, "##QV GraphCreator::SetMainTiles tiles = %p\n", static_cast<void*>(tiles));
  EXPECT_EQ(Count(ReadTestFile("test.log"), line), 1);
  // Cleared before the release, so the factory does not go on naming tiles that this test has
  // given up.
  graph->SetMainTiles(nullptr);
  tiles->Release();
}

TEST_F(GraphCreatorTest, SpriteHandleKeepsItsSpriteUntilAParameterChanges) {
  SpriteHandle handle;
  handle.Set("ball.bmp", false, 4, 4);
  Sprite* held = handle.Get();
  ASSERT_NE(held, nullptr);
  handle.Set("ball.bmp", false, 4, 4);
  EXPECT_EQ(handle.Get(), held);
  EXPECT_EQ(Loads("ball.bmp"), 1);
  // The cache ignores the grid of a later request, so the handle must let go of the old sprite
  // before asking for the new one; otherwise it would get the 4 x 4 sprite back and the load count
  // would stay at 1.
  handle.Set("ball.bmp", false, 4, 2);
  EXPECT_EQ(Loads("ball.bmp"), 1) << "nothing is made before the next access";
  handle.Get();
  EXPECT_EQ(Loads("ball.bmp"), 2) << "the old sprite was released, so the new one loads again";

  SpriteHandle copy;
  copy.CopyFrom(&handle);
  EXPECT_TRUE(copy.Equals(&handle));
  EXPECT_FALSE(copy.Equals(nullptr));
  copy.Set("ball.bmp", true, 4, 2);
  EXPECT_FALSE(copy.Equals(&handle));
}

TEST_F(GraphCreatorTest, FontHandleFollowsTheSameRule) {
  FontHandle handle("cube.bmp", 16, 16, 32);
  Font* held = handle.Get();
  handle.Set("cube.bmp", 16, 16, 32);
  EXPECT_EQ(handle.Get(), held);
  FontHandle other;
  EXPECT_FALSE(other.Equals(&handle));
  // Get on the copy finds the font that the first handle still holds, so both end up with one
  // object.
  other.CopyFrom(&handle);
  EXPECT_TRUE(other.Equals(&handle));
  EXPECT_EQ(other.Get(), held) << "the same font from the cache";
}

// Global, because an exit routine takes no arguments.
Surface* heldAtExit[2] = {};

// Runs after the factory's own exit routine, as the exit routines of objects made before it do.
void ReleaseAfterTheFactory() {
  for (Surface* surface : heldAtExit)
    if (surface) surface->Release();
}

// A plain TEST, because the fixture would call GetGraph before the exit routine is registered.
// Exit routines run in reverse order of registration, so registering first makes the releases come
// after the factory's end. EXPECT_EXIT runs the block in a child process, which must end with code
// 0.
TEST(GraphCreatorExit, ObjectsReleasedAfterTheFactoryDoNotTouchIt) {
  EXPECT_EXIT(
      {
        atexit(ReleaseAfterTheFactory);
        heldAtExit[0] = GetGraph()->NewSurface(8, 8);
        heldAtExit[1] = GetGraph()->GetSurface("missing.bmp", false);  // registered and cached
        exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
