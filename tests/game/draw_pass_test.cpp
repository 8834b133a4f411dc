// The draw pass through the graphics layer: objects drawing sprites into the display's level-sized screen, culled
// to the display's view grown by 200 pixels, later draws on top.
#include <gtest/gtest.h>

#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "directdrawgraph/picture_fixture.h"
#include "game/object_fixture.h"

namespace {

constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kGround = 0x4208;

// A 32 x 32 square centred on the object's position, as the game's classes draw their frames.
class SquareObject : public TestObject {
 public:
  SquareObject(const char* block, Sprite* square, float atX, float atY) : TestObject(Block(block)), sprite(square) {
    x = prev_x = atX;
    y = prev_y = atY;
  }
  bool Draw() override {
    TestObject::Draw();
    return sprite->Draw(TruncToInt(x) - 16, TruncToInt(y) - 16, 0);
  }
  Sprite* sprite;
};

// As the running game reads its display's view (the factory's display carries no reference for the caller).
bool ReadDisplayView(GameRect* view) {
  Display* display = GetGraph()->GetDisplay();
  if (!display) return false;
  Rect rect;
  display->GetViewRect(&rect);
  *view = GameRect{rect.left, rect.top, rect.right, rect.bottom};
  return true;
}

class DrawPass : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    SetViewRectReader(ReadDisplayView);
    WritePicture("red.bmp", 32, 32, [](int, int) { return kRed; });
    WritePicture("blue.bmp", 32, 32, [](int, int) { return kBlue; });
    display = OpenDisplay(640, 480, true);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->ResizeScreen(640, 2400));
    screen = display->GetScreen();
    Paint(screen, [](int, int) { return kGround; });
    // The camera halfway down the level, the view above the info panel.
    Rect view{0, 1800, 640, 2213};
    display->SetViewRect(&view);
    red = GetGraph()->GetSprite("red.bmp", 1, 1);
    blue = GetGraph()->GetSprite("blue.bmp", 1, 1);
    ASSERT_TRUE(red && blue);
  }
  void TearDown() override {
    ObjectTest::TearDown();
    red->Release();
    blue->Release();
  }

  Display* display = nullptr;
  Surface* screen = nullptr;
  Sprite* red = nullptr;
  Sprite* blue = nullptr;
};

}  // namespace

TEST_F(DrawPass, LowerPrioritiesAndIdsLieUnderneathAndOnlyTheGrownViewIsDrawn) {
  new SquareObject("over\ndraw_priority=10000\n", red, 100, 1900);
  new SquareObject("under\ndraw_priority=9500\n", blue, 100, 1900);
  new SquareObject("later id\ndraw_priority=10000\n", blue, 110, 1950);
  new SquareObject("earlier id\ndraw_priority=10000\ngo_id=1\n", red, 120, 1960);
  new SquareObject("in the margin\n", red, 300, 1700);
  SquareObject* beyond = new SquareObject("beyond it\n", red, 300, 2414);

  DrawAllObjects();
  EXPECT_TRUE(Events().empty()) << "nothing is drawn before the first update pass reads the view";

  UpdateAllObjects(0.01f);
  Events().clear();
  DrawAllObjects();
  EXPECT_EQ(PixelAt(screen, 100, 1900), kRed) << "priority 9500 lies under 10000";
  EXPECT_EQ(PixelAt(screen, 115, 1955), kBlue) << "of equal priorities the higher id is drawn last";
  EXPECT_EQ(PixelAt(screen, 300, 1700), kGround) << "the margin is drawn to, but the sprite stays out of view";
  EXPECT_EQ(Events().size(), 5u);
  for (const std::string& event : Events()) EXPECT_NE(event, "draw " + std::to_string(beyond->go_id));

  // The camera moves up: the next pass's view takes the object in the margin in.
  Rect view{0, 1600, 640, 2013};
  display->SetViewRect(&view);
  UpdateAllObjects(0.01f);
  DrawAllObjects();
  EXPECT_EQ(PixelAt(screen, 300, 1700), kRed) << "the next pass reads the moved view";
}
