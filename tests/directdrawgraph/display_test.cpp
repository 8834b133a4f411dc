// The display: one frame's order (background, view with black transparent, cursor), the background's offset
// as the view scrolls, the cursor's animation and position, the copy into the back buffer, grabs, the mode
// switch, and pictures too small for what is asked of them.
#include "base/directdrawgraph/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/directdrawgraph/pixel_format.h"
#include "base/framework/util.h"
#include "base/platform/clock.h"
#include "picture_fixture.h"

namespace {

// Every pixel of a picture up to 2000 pixels wide says where it lies: its column, and its row modulo 32.
uint16_t Where(int x, int y) { return static_cast<uint16_t>(1 + x + 2000 * (y % 32)); }
int ColumnOf(uint16_t pixel) { return (pixel - 1) % 2000; }
int RowOf(uint16_t pixel) { return (pixel - 1) / 2000; }

const uint16_t kFrameColours[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};

// A row of four 32 x 32 cursor frames, each of its own colour with a black (transparent) top left pixel.
void WriteCursor(int width = 128, int height = 32) {
  WritePicture("data/menu/cursor.bmp", width, height,
               [](int x, int y) { return x == 0 && y == 0 ? 0 : kFrameColours[(x / 32) % 4]; });
}

void UseCursor(int animationType) {
  WriteTestFile("options.ini", "[cursor]\nsprite=cursor.bmp\nanim_type=" + std::to_string(animationType) + "\n");
}

int ShownFrame(int x, int y) {
  for (int k = 0; k < 4; ++k)
    if (ShownPixel(x, y) == kFrameColours[k]) return k;
  return -1;
}

class DisplayTest : public testing::Test {
 protected:
  void SetUp() override { UseCursor(2); }

  // A display with the cycling cursor on the virtual clock at 0, a plain background switched on, and a screen
  // that is black but for a stripe at its left.
  void OpenWithBackgroundAndCursor(int stripeWidth) {
    UseCursor(0);
    WriteCursor();
    display = OpenDisplay();
    ASSERT_NE(display, nullptr) << platform::VideoError();
    WritePicture("back.bmp", 640, 480, [](int, int) { return uint16_t(0x1234); });
    ASSERT_TRUE(display->LoadAddBack("back.bmp"));
    display->SetAddBackEnabled(true);
    screen = display->GetScreen();
    Paint(screen, [stripeWidth](int x, int) { return uint16_t(x < stripeWidth ? 0x4321 : 0); });
    platform::UseVirtualClock(0, 0);
  }

  Display* display = nullptr;
  Surface* screen = nullptr;
};

TEST_F(DisplayTest, BackgroundOffsetMovesAtTheRatioOfTheSizes) {
  struct Case {
    int screenW, screenH, backW, backH;
    Rect view;
    int column, row;  // the background's top left shown
  } cases[] = {
      {2000, 600, 1000, 600, {1000, 0, 1400, 413}, 500, 0},       // a view narrow enough not to be cut
      {2000, 600, 1000, 600, {1400, 0, 2040, 413}, 360, 0},       // 700, cut to 1000 - 640
      {1000, 480, 2000, 480, {300, 0, 940, 413}, 150, 0},         // wider background: screen / background speed
      {2000, 1200, 1000, 600, {0, 600, 640, 1013}, 0, 187 % 32},  // 300, cut to 600 - 413
      {640, 480, 640, 480, {0, 0, 640, 480}, 0, 0},
  };
  display = OpenDisplay();
  ASSERT_NE(display, nullptr) << platform::VideoError();
  display->SetAddBackEnabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenW) + " over " + std::to_string(c.backW) + ", view at " +
                 std::to_string(c.view.left) + "," + std::to_string(c.view.top));
    WritePicture("back.bmp", c.backW, c.backH, Where);
    ASSERT_TRUE(display->LoadAddBack("back.bmp"));
    ASSERT_TRUE(display->ResizeScreen(uint32_t(c.screenW), uint32_t(c.screenH)));
    screen = display->GetScreen();
    Paint(screen, [](int, int) { return uint16_t(0); });
    static_cast<uint16_t*>(screen->GetBits())[c.view.top * c.screenW + c.view.left + 5] = 0xFFFF;
    display->SetViewRect(&c.view);
    // The present prepares the next frame's background; the view then goes over it, black left out.
    ASSERT_TRUE(display->Present());
    Rect onScreen{c.view.left, c.view.top, std::min(c.view.right, c.screenW), std::min(c.view.bottom, c.screenH)};
    ASSERT_TRUE(display->DrawToBack(0, 0, screen, &onScreen));
    EXPECT_EQ(ColumnOf(BackPixel(0, 0)), c.column);
    EXPECT_EQ(RowOf(BackPixel(0, 0)), c.row);
    EXPECT_EQ(ColumnOf(BackPixel(6, 0)), c.column + 6);
    EXPECT_EQ(BackPixel(5, 0), 0xFFFF) << "the screen's own pixel covers the background";
  }
}

TEST_F(DisplayTest, PresentedFrameIsBackgroundThenViewThenCursor) {
  OpenWithBackgroundAndCursor(20);
  MoveMouse(DisplayWindow(), 10, 0);
  ASSERT_TRUE(display->Present());  // the background for the first frame
  ASSERT_TRUE(display->DrawToBack(0, 0, screen, nullptr));
  ASSERT_TRUE(display->Present());
  EXPECT_EQ(ShownPixel(5, 0), 0x4321) << "the view";
  EXPECT_EQ(ShownPixel(25, 40), 0x1234) << "the background through black";
  EXPECT_EQ(ShownPixel(15, 5), kFrameColours[0]) << "the cursor over the view";
  EXPECT_EQ(ShownPixel(10, 0), 0x4321) << "the cursor's black is transparent";
  EXPECT_EQ(BackPixel(15, 5), 0x1234) << "the back buffer already holds the next background";
}

TEST_F(DisplayTest, CursorFramesFollowTheClockEvery100Ms) {
  struct Case {
    int animationType;
    std::vector<int> frames;  // one per 50 ms from tick 0
  } cases[] = {
      {0, {0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1}},
      {1, {3, 3, 2, 2, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2}},
      {2, {0, 0, 0, 0, 0, 0}},
  };
  WriteCursor();
  for (const Case& c : cases) {
    SCOPED_TRACE("anim_type " + std::to_string(c.animationType));
    UseCursor(c.animationType);
    ASSERT_NE(display = OpenDisplay(), nullptr) << platform::VideoError();
    platform::UseVirtualClock(0, 0);
    std::vector<int> shown;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      ASSERT_TRUE(display->Present());
      shown.push_back(ShownFrame(5, 5));
      platform::AdvanceVirtualClock(50);
    }
    EXPECT_EQ(shown, c.frames);
    EXPECT_EQ(display->Release(), 0) << "the next case's display reads its options anew";
    platform::DestroyWindow(DisplayWindow());
  }
}

TEST_F(DisplayTest, CursorIsDrawnAtTheMouseScaledToTheLogicalScreen) {
  UseCursor(0);
  WriteCursor();
  display = OpenDisplay(1280, 960);
  ASSERT_NE(display, nullptr) << platform::VideoError();
  platform::UseVirtualClock(0, 0);
  MoveMouse(DisplayWindow(), 640, 480);
  ASSERT_TRUE(display->Present());
  EXPECT_EQ(ShownPixel(321, 240), kFrameColours[0]);
  EXPECT_EQ(ShownPixel(351, 271), kFrameColours[0]);
  EXPECT_EQ(ShownPixel(319, 240), 0);
  EXPECT_EQ(ShownPixel(352, 240), 0);

  display->SetCursorVisible(false);
  EXPECT_FALSE(display->IsCursorVisible());
  platform::BackBuffer()[240 * 640 + 321] = 0;
  ASSERT_TRUE(display->Present());
  EXPECT_EQ(ShownPixel(321, 240), 0);
}

TEST_F(DisplayTest, PicturesSmallerThanAskedDrawWhatTheyHave) {
  // A cursor narrower and lower than one frame, a background smaller than the view.
  UseCursor(0);
  WriteCursor(20, 10);
  display = OpenDisplay();
  ASSERT_NE(display, nullptr) << platform::VideoError();
  WritePicture("back.bmp", 320, 240, Where);
  ASSERT_TRUE(display->LoadAddBack("back.bmp"));
  display->SetAddBackEnabled(true);
  platform::UseVirtualClock(0, 0);
  for (int pass = 0; pass < 4; ++pass) {
    MoveMouse(DisplayWindow(), 630, 475);
    ASSERT_TRUE(display->Present());
    platform::AdvanceVirtualClock(100);
  }
  EXPECT_EQ(ColumnOf(BackPixel(319, 0)), 319);
  EXPECT_EQ(BackPixel(320, 0), 0) << "nothing beyond the picture";
  EXPECT_EQ(BackPixel(0, 240), 0);
  // Frame 1 of a picture without a whole frame is empty; frame 0 is what the picture holds, cut by the screen.
  display->SetAddBackEnabled(false);
  platform::UseVirtualClock(0, 0);
  ASSERT_TRUE(display->Present());
  EXPECT_EQ(ShownPixel(639, 479), kFrameColours[0]);
  EXPECT_EQ(ShownPixel(630, 475), 0) << "its own black";
}

TEST_F(DisplayTest, DrawToBackCutsToTheLogicalScreen) {
  struct Case {
    int x, y;
    bool withRect;
    Rect rect;
    int backX, backY;      // a back-buffer pixel
    int sourceX, sourceY;  // and the screen pixel that lands there, or -1 for untouched
  } cases[] = {
      {0, 0, false, {}, 639, 479, 639, 479},
      {100, 0, false, {}, 100, 0, 0, 0},
      {100, 0, false, {}, 639, 0, 539, 0},
      {-100, -20, false, {}, 0, 0, 100, 20},
      {-100, -20, false, {}, 539, 459, 639, 479},
      {-100, -20, false, {}, 540, 0, -1, -1},
      {10, 10, true, {50, 60, 70, 80}, 10, 10, 50, 60},
      {10, 10, true, {50, 60, 70, 80}, 30, 10, -1, -1},
  };
  display = OpenDisplay();
  ASSERT_NE(display, nullptr) << platform::VideoError();
  screen = display->GetScreen();
  Paint(screen, Where);
  for (const Case& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.x) + "," + std::to_string(c.y) + " back " + std::to_string(c.backX) + "," +
                 std::to_string(c.backY));
    for (int i = 0; i < platform::kBackBufferPixels; ++i) platform::BackBuffer()[i] = 0;
    ASSERT_TRUE(display->DrawToBack(c.x, c.y, screen, c.withRect ? &c.rect : nullptr));
    uint16_t expected = c.sourceX < 0 ? 0 : Where(c.sourceX, c.sourceY);
    EXPECT_EQ(BackPixel(c.backX, c.backY), expected);
  }
  EXPECT_TRUE(display->DrawToBack(640, 0, screen, nullptr)) << "nothing to copy is no failure";
  EXPECT_FALSE(display->DrawToBack(0, 0, nullptr, nullptr));
  Rect outside{600, 0, 700, 10};
  EXPECT_FALSE(display->DrawToBack(0, 0, screen, &outside)) << "a rectangle leaving the surface is refused";
}

TEST_F(DisplayTest, VisibilityCountsTouchingTheView) {
  display = OpenDisplay(640, 480, true);
  Rect view{100, 100, 740, 513};
  display->SetViewRect(&view);
  struct Case {
    int x, y, w, h;
    bool visible;
  } cases[] = {
      {68, 100, 32, 32, true},
      {67, 100, 32, 32, false},
      {740, 200, 32, 32, true},
      {741, 200, 32, 32, false},
      {300, 513, 32, 32, true},
      {300, 68, 32, 31, false},
      {INT32_MAX - 5, 200, 32, 32, false},
  };
  for (const Case& c : cases) EXPECT_EQ(display->IsVisible(c.x, c.y, c.w, c.h), c.visible) << c.x << "," << c.y;
  EXPECT_FALSE(display->IntersectsView(nullptr));
  Rect got;
  display->GetViewRect(&got);
  EXPECT_EQ(got.right, 740);
  display->SetViewRect(nullptr);
  display->GetViewRect(&got);
  EXPECT_EQ(got.right, 640);
  EXPECT_EQ(got.bottom, 480);
}

// The faded copy of one pixel, worked out from the 5-6-5 channels: its grey, blended at 60 of 256 toward the
// pixel tinted by 20, 20, 255.
uint16_t FadedPixel(uint16_t p) {
  uint8_t r, g, b;
  UnpackColor(p, &r, &g, &b);
  int grey = (r + g + b) / 3;
  uint16_t d = PackColor(static_cast<uint8_t>(grey), static_cast<uint8_t>(grey), static_cast<uint8_t>(grey));
  const int shifts[3] = {11, 5, 0}, masks[3] = {31, 63, 31}, tint[3] = {20, 20, 255};
  uint16_t tinted = 0, result = 0;
  for (int c = 0; c < 3; ++c)
    tinted |= static_cast<uint16_t>((((p >> shifts[c]) & masks[c]) * tint[c]) >> 8 << shifts[c]);
  if (tinted == 0) return d;  // the tinted copy's black is its key: the grey stays
  for (int c = 0; c < 3; ++c) {
    int dv = (d >> shifts[c]) & masks[c], sv = (tinted >> shifts[c]) & masks[c];
    result |= static_cast<uint16_t>((dv + 60 * (sv - dv) / 256) << shifts[c]);
  }
  return result;
}

TEST_F(DisplayTest, GrabViewCopiesTheVisiblePartWithoutBlack) {
  display = OpenDisplay(640, 480, true);
  ASSERT_TRUE(display->ResizeScreen(1000, 600));
  Paint(display->GetScreen(), [](int x, int y) { return (x + y) % 7 == 0 ? uint16_t(0) : Where(x, y); });
  Rect view{300, 40, 940, 453};
  display->SetViewRect(&view);
  Surface16Base target(700, 300);
  Paint(&target, [](int, int) { return uint16_t(0xAAAA); });
  ASSERT_TRUE(display->GrabView(&target));
  EXPECT_EQ(target.GetPixel(1, 0), Where(301, 40));
  EXPECT_EQ(target.GetPixel(639, 299), Where(939, 339));
  EXPECT_EQ(target.GetPixel(640, 10), 0xAAAA) << "no wider than the view";
  EXPECT_EQ(target.GetPixel(3, 0), 0xAAAA) << "black is not copied";

  Surface16Base faded(700, 300);
  ASSERT_TRUE(display->GrabViewFaded(&faded, 10, 5));
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 700; ++x) {
      bool inView = x >= 10 && x < 650 && y >= 5;  // placed at its offset, cut to the target and the view
      uint16_t want = inView ? FadedPixel(Where(300 + x - 10, 40 + y - 5)) : 0;
      if ((300 + x - 10 + 40 + y - 5) % 7 == 0) want = 0;  // black stays out
      ASSERT_EQ(faded.GetPixel(x, y), want) << x << "," << y;
    }
  EXPECT_FALSE(display->GrabView(nullptr));
}

TEST_F(DisplayTest, ModeSwitchKeepsScreenViewBackgroundAndCursor) {
  OpenWithBackgroundAndCursor(100);
  Rect view{0, 0, 640, 413};
  display->SetViewRect(&view);
  MoveMouse(DisplayWindow(), 200, 100);

  for (bool full : {true, false}) {
    SCOPED_TRACE(full ? "full screen" : "windowed");
    EXPECT_EQ(display->SetFullScreen(full), 0);
    EXPECT_EQ(display->IsFullScreen(), full);
    EXPECT_EQ(display->IsPageFlipping(), full);
    EXPECT_EQ(platform::IsFullScreenWindow(DisplayWindow()), full);
    EXPECT_EQ(display->GetScreen(), screen);
    Rect kept;
    display->GetViewRect(&kept);
    EXPECT_EQ(kept.bottom, 413);
    EXPECT_TRUE(display->IsAddBackEnabled());
    ASSERT_TRUE(display->Present());
    ASSERT_TRUE(display->DrawToBack(0, 0, screen, &view));
    ASSERT_TRUE(display->Present());
    EXPECT_EQ(ShownPixel(50, 50), 0x4321);
    EXPECT_EQ(ShownPixel(400, 50), 0x1234);
  }
  // Windowed again, the mouse is scaled from the client area: the cursor is where it was put.
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(DisplayWindow(), client));
  EXPECT_EQ(ShownFrame(205, 105), 0) << client.right << "x" << client.bottom;
}

TEST_F(DisplayTest, WithoutVideoNothingIsPresentedAndTheFailureIsLogged) {
  display = OpenDisplay(640, 480, true);
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->Present());
  EXPECT_FALSE(display->DrawToBack(0, 0, display->GetScreen(), nullptr));
  EXPECT_EQ(display->ClearPrimary(), 0);
  EXPECT_NE(display->GetScreen(), nullptr) << "the software half works";
  EXPECT_EQ(display->GetWidth(), 640);
  EXPECT_EQ(display->GetHeight(), 480);
  WritePicture("back.bmp", 64, 64, Where);
  EXPECT_FALSE(display->LoadAddBack("back.bmp"));
  EXPECT_NE(ReadTestFile("test.log").find("error: display: no video (no window)\n"), std::string::npos)
      << ReadTestFile("test.log");
}

TEST_F(DisplayTest, SetUpAndEndAreLogged) {
  GetGraph()->SetUtil(GetUtil());  // the graphics log writes through the Util service
  display = OpenDisplay();
  ASSERT_NE(display, nullptr) << platform::VideoError();
  display->SetFullScreen(true);
  display->Release();
  std::string log = ReadTestFile("test.log");
  size_t mode = log.find("display: soft mode width = 640, height = 480, fullscreen = 0\n");
  size_t device = log.find("\nDEVICE INFO:\ndescription : dummy, software\n");
  size_t ok = log.find("display: DirectDraw init ok\n");
  size_t end = log.find("##QV DD_Display::~DD_Display()");
  EXPECT_TRUE(mode < device && device < ok && ok < end) << log;
  EXPECT_NE(log.find("display: DirectDraw init ok\n", ok + 1), std::string::npos) << "again after the switch";
  EXPECT_EQ(log.find("DEVICE INFO", device + 2), std::string::npos) << "the report comes once";
  GetGraph()->SetUtil(nullptr);
}

TEST_F(DisplayTest, ClearPrimaryShowsBlack) {
  display = OpenDisplay();
  ASSERT_NE(display, nullptr) << platform::VideoError();
  Paint(display->GetScreen(), [](int, int) { return uint16_t(0xFFFF); });
  ASSERT_TRUE(display->DrawToBack(0, 0, display->GetScreen(), nullptr));
  ASSERT_TRUE(display->Present());
  ASSERT_EQ(ShownPixel(0, 0), 0xFFFF);
  display->ClearPrimary();
  EXPECT_EQ(ShownPixel(0, 0), 0);
  EXPECT_EQ(BackPixel(0, 0), 0xFFFF) << "the back buffer is not the primary";
}

}  // namespace
