// The dialog window framework on its own: showing, layout, backdrop, focus, keys, mouse and closing, through
// the graphics layer on the dummy video driver.
#include <functional>

#include "base/directdrawgraph/surface_16.h"
#include "base/platform/key_state.h"
#include "window_fixture.h"

using namespace platform;

namespace {

// A background of 300 x 200 centres at (170, 140).
constexpr int kLeft = 170, kTop = 140;

// A dialog window that counts its closes and can run a test's own code in the middle of one. A
// coordinate of -1 asks for centring on that axis.
class TestWindow : public DialogWindow {
 public:
  explicit TestWindow(const char* background = "test_back", int32_t x = -1, int32_t y = -1)
      : DialogWindow(background, x, y) {}
  bool OnClose() override {
    ++closes;
    // The hook runs while the close is still under way, so it can open another window from there.
    // An empty hook is skipped.
    if (onClose) onClose();
    return true;
  }
  int closes = 0;
  std::function<void()> onClose;
};

// The colours tell the states apart: a button is blue, and yellow from its _a picture when it has
// the focus. Tests of missing pictures rely on names that are not written here.
void WritePictures() {
  WriteMenuPicture("test_back", 300, 200, kRed);
  WriteMenuPicture("caption", 50, 20, kWhite);
  for (const char* name : {"a", "b", "c", "d"}) {
    WriteMenuPicture(std::string("button/") + name, 100, 30, kBlue);
    WriteMenuPicture(std::string("button/") + name + "_a", 100, 30, kYellow);
  }
}

// An image, then buttons A, B (disabled), C, and D overlapping C's right half.
struct Widgets {
  // The order of adding matters: it gives the indices 0 to 4 that the focus walks through, and
  // where C and D overlap the later D gets the mouse. Positions are relative to the window's
  // corner until the first show turns them into screen positions. The struct only keeps pointers
  // for the tests and frees nothing.
  explicit Widgets(TestWindow& window) {
    caption = window.AddImage(100, 10, 10, "caption");
    a = window.AddButton(101, 10, 50, "button\\a", "a", false);
    b = window.AddButton(102, 120, 50, "button\\b", "b", false);
    b->enabled = false;
    c = window.AddButton(103, 10, 100, "button\\c", "c", false);
    d = window.AddButton(104, 60, 100, "button\\d", "d", false);
  }
  Widget *caption, *a, *b, *c, *d;
};

}  // namespace

TEST_F(WindowTest, FirstShowCentresAndLaysOutOnceLaterShowsKeepThePlaces) {
  WritePictures();
  ASSERT_NE(OpenWindowDisplay(), nullptr) << platform::VideoError();
  TestWindow window;
  Widgets w(window);
  // No picture of this name exists, so the layout has no size to give the button.
  Widget* missing = window.AddButton(105, 200, 150, "button\\none", "", false);
  TestWindow leftAligned("test_back", 5, -1);

  EXPECT_TRUE(window.Show(false));
  EXPECT_EQ(CurrentWindow, &window);
  EXPECT_EQ(window.x, kLeft);
  EXPECT_EQ(window.y, kTop);
  EXPECT_EQ(w.a->left, kLeft + 10);
  EXPECT_EQ(w.a->top, kTop + 50);
  EXPECT_EQ(w.a->right, kLeft + 110);
  EXPECT_EQ(w.a->bottom, kTop + 80);
  // A picture that cannot be loaded leaves an empty rectangle, which the mouse cannot reach.
  EXPECT_EQ(missing->left, missing->right);
  EXPECT_FALSE(missing->Contains(kLeft + 200, kTop + 150));

  Press(VK_RETURN);
  EXPECT_EQ(CurrentWindow, nullptr);
  // Laying out again would add the window's corner a second time and move A from 180 to 350.
  EXPECT_TRUE(window.Show(false));
  EXPECT_EQ(window.x, kLeft);
  EXPECT_EQ(w.a->left, kLeft + 10);
  EXPECT_EQ(w.a->right, kLeft + 110);

  // Only the axis given as -1 is centred: x stays 5, while y becomes (480 - 200) / 2 = 140.
  EXPECT_TRUE(leftAligned.Show(false));
  EXPECT_EQ(leftAligned.x, 5);
  EXPECT_EQ(leftAligned.y, kTop);
}

TEST_F(WindowTest, ShowingTheOpenWindowDoesNothingAndAnotherWindowReplacesItSilently) {
  WritePictures();
  ASSERT_NE(OpenWindowDisplay(), nullptr);
  TestWindow first, second;
  ASSERT_TRUE(first.Show(false));
  // False here means that the window was already current; no second cursor command may go out
  // either.
  EXPECT_FALSE(first.Show(false));
  EXPECT_EQ(sink.Count("show_a_cursor"), 1u);

  EXPECT_TRUE(second.Show(false));
  EXPECT_EQ(CurrentWindow, &second);
  // Being replaced is not a close: OnClose does not run, and no command to hide the cursor comes
  // between the two shows.
  EXPECT_EQ(first.closes, 0);
  EXPECT_EQ(sink.commands, (decltype(sink.commands){{"show_a_cursor", "(null)"}, {"show_a_cursor", "(null)"}}));
}

TEST_F(WindowTest, ClosingRunsOnCloseThenHidesTheCursorAndKeepsAWindowThatOnCloseOpened) {
  WritePictures();
  ASSERT_NE(OpenWindowDisplay(), nullptr);
  TestWindow menu, load;
  menu.onClose = [&] {
    // A marker in the sink's list, which shows where OnClose falls among the cursor commands.
    sink.Command("load", nullptr);
    load.Show(true);
  };
  ASSERT_TRUE(menu.Show(false));
  Press(VK_ESCAPE);
  EXPECT_EQ(menu.closes, 1);
  // The close may only clear the current window if it is still the one being closed; otherwise the
  // window opened by the hook would vanish at once.
  EXPECT_EQ(CurrentWindow, &load);
  EXPECT_EQ(sink.commands, (decltype(sink.commands){{"show_a_cursor", "(null)"},
                                                    {"load", "(null)"},
                                                    {"show_a_cursor", "(null)"},
                                                    {"hide_a_cursor_if_game", "(null)"}}));

  load.hideCursor = false;
  sink.commands.clear();
  Press(VK_SPACE);
  EXPECT_EQ(CurrentWindow, nullptr);
  EXPECT_TRUE(sink.commands.empty());

  // Without a sink the close still happens.
  WindowCommandSink = nullptr;
  // With the hook left in place, the close would open the other window again and the last check
  // would fail.
  menu.onClose = nullptr;
  menu.Show(false);
  EXPECT_TRUE(WindowClose(&menu));
  EXPECT_EQ(CurrentWindow, nullptr);
}

TEST_F(WindowTest, WindowKeysActOnPressesOfEnterEscSpaceAndF10Only) {
  WritePictures();
  ASSERT_NE(OpenWindowDisplay(), nullptr);
  struct Case {
    int key;
    bool down;
    bool closes;
  } cases[] = {
      {VK_RETURN, true, true},   {VK_ESCAPE, true, true}, {VK_SPACE, true, true}, {VK_F10, true, true},
      {VK_RETURN, false, false}, {'Y', true, false},      {VK_DOWN, true, false}, {VK_F1, true, false},
  };
  TestWindow window;
  for (const Case& c : cases) {
    window.Show(false);
    WindowKey(c.key, c.down);
    EXPECT_EQ(CurrentWindow == nullptr, c.closes) << "key " << c.key << " down " << c.down;
    // Drops a window that its key left open, so that the next Show starts afresh. It must not run
    // OnClose: the total below counts just the four closing keys.
    WindowClearCurrent();
  }
  // No window is current at this point, so the character has no receiver and must not count as a
  // close.
  WindowChar('x');
  EXPECT_EQ(window.closes, 4);
}

TEST_F(WindowTest, FocusMovesThroughEnabledWidgetsWithoutWrapping) {
  WritePictures();
  ASSERT_NE(OpenWindowDisplay(), nullptr);
  TestWindow window;
  Widgets w(window);
  // With nothing focused the index equals the number of widgets, 5, one past the last; moving on
  // from there finds nothing.
  EXPECT_EQ(window.FocusIndex(), 5u);
  EXPECT_EQ(window.FocusNext(), nullptr);

  window.SetFocus(w.a);
  EXPECT_TRUE(w.a->focused);
  EXPECT_EQ(window.FocusNext(), w.c);  // the disabled button is skipped
  EXPECT_FALSE(w.a->focused);
  EXPECT_EQ(window.FocusNext(), w.d);
  EXPECT_EQ(window.FocusNext(), nullptr);
  // A failed move keeps the focus where it was, here on D, the last widget.
  EXPECT_EQ(window.FocusIndex(), 4u);
  EXPECT_EQ(window.FocusPrev(), w.c);
  EXPECT_EQ(window.FocusPrev(), w.a);
  EXPECT_EQ(window.FocusPrev(), nullptr);  // the image before it is not a place for the focus
  EXPECT_EQ(window.focusedWidget, w.a);

  // The focus can be put on a disabled button; nothing is highlighted then.
  window.SetFocus(w.b);
  // The disabled button still counts as the current place, index 2, so the next step goes on from
  // there to C instead of starting over.
  EXPECT_EQ(window.FocusIndex(), 2u);
  EXPECT_FALSE(w.a->focused);
  EXPECT_FALSE(w.b->focused);
  EXPECT_EQ(window.FocusNext(), w.c);
}

TEST_F(WindowTest, ThePointerFocusesEnabledButtonsEdgesIncludedAndAClickElsewhereDoesNothing) {
  WritePictures();
  ASSERT_NE(OpenWindowDisplay(), nullptr);
  TestWindow window;
  Widgets w(window);
  ASSERT_TRUE(window.Show(false));
  // Edges count as inside, so A takes x from 180 to 280. B starts at 290, which leaves 281 in the
  // gap between them.
  const int ax = kLeft + 10, ay = kTop + 50;  // A spans ax..ax+100 and ay..ay+30
  struct Case {
    const char* what;
    int x, y;
    Widget* focus;  // after the move; the click closes exactly when it is on this button
    bool closes;
  } cases[] = {
      {"inside A", ax + 5, ay + 5, w.a, true},
      {"A's right edge", ax + 100, ay + 10, w.a, true},
      {"A's bottom edge", ax + 50, ay + 30, w.a, true},
      {"just past A's right edge", ax + 101, ay + 10, w.c, false},
      {"the disabled button", kLeft + 150, ay + 10, w.c, false},
      {"the caption", kLeft + 20, kTop + 15, w.c, false},
      {"where C and D overlap: the later one", kLeft + 80, kTop + 110, w.d, true},
      {"outside the window", 5, 5, w.c, false},
  };
  for (const Case& c : cases) {
    // Each row starts with the focus on C, so C in the table means that the pointer changed
    // nothing. The click must go by the pointer too: C being focused is not enough to close the
    // window.
    window.SetFocus(w.c);
    ASSERT_EQ(CurrentWindow, &window);
    WindowMouseMove(c.x, c.y);
    EXPECT_EQ(window.focusedWidget, c.focus) << c.what;
    int closes = window.closes;
    WindowClick(c.x, c.y, true);
    EXPECT_EQ(window.closes - closes, c.closes ? 1 : 0) << c.what;
    EXPECT_EQ(CurrentWindow == nullptr, c.closes) << c.what;
    // Rows that close the window need it opened again for the next one.
    if (!CurrentWindow) window.Show(false);
  }
}

TEST_F(WindowTest, DrawingPutsTheWindowOverTheBackdropAndTheSharedSurfaceIntoTheBackBuffer) {
  WritePictures();
  Display* display = OpenWindowDisplay();
  ASSERT_NE(display, nullptr);
  // Nothing is current yet, so there is nothing to draw.
  EXPECT_FALSE(WindowDraw());
  TestWindow window;
  Widgets w(window);
  ASSERT_TRUE(window.Show(false));
  // Puts the highlight on C, so that A can be checked in its plain picture.
  window.SetFocus(w.c);
  ASSERT_TRUE(WindowDraw());
  struct Probe {
    int x, y;
    uint16_t colour;
  } probes[] = {
      {kLeft + 5, kTop + 5, kRed},        // background
      {kLeft + 15, kTop + 15, kWhite},    // caption
      {kLeft + 15, kTop + 55, kBlue},     // A, not focused
      {kLeft + 15, kTop + 105, kYellow},  // C, focused
      {kLeft + 299, kTop + 199, kRed},
  };
  for (const Probe& p : probes) {
    // The same pixel is read from the shared surface, where the window is composed, and from the
    // back buffer.
    EXPECT_EQ(SharedWindowSurface->GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(BackPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

TEST_F(WindowTest, TheBackdropIsTheBlurredFadedViewTakenOncePerShow) {
  WritePictures();
  Display* display = OpenWindowDisplay();
  ASSERT_NE(display, nullptr);
  Surface* screen = display->GetScreen();
  // Stripes, so that the blur shows.
  auto stripes = [&](uint16_t colour) {
    // Bands 8 pixels wide: column 40 lies in band 5, an odd one, and so carries the colour passed
    // in.
    Paint(screen, [colour](int x, int) { return x / 8 % 2 ? colour : uint16_t(0x0821); });
  };
  // Repeats the grab and the blur on a surface of its own. The pixel (40, 40) lies outside the
  // centred window, where only the backdrop shows.
  auto expected = [&] {
    Surface16Base view(640, 480);
    display->GrabViewFaded(&view, 0, 0);
    view.Blur();
    return view.GetPixel(40, 40);
  };
  stripes(kWhite);
  uint16_t whiteBackdrop = expected();
  TestWindow window;
  ASSERT_TRUE(window.Show(false));
  WindowDraw();
  EXPECT_EQ(SharedWindowSurface->GetPixel(40, 40), whiteBackdrop);
  EXPECT_NE(whiteBackdrop, kWhite);

  stripes(kGreen);
  uint16_t greenBackdrop = expected();
  // The two backdrops have to differ, or the checks below could not tell an old one from a new
  // one.
  ASSERT_NE(greenBackdrop, whiteBackdrop);
  WindowDraw();
  EXPECT_EQ(SharedWindowSurface->GetPixel(40, 40), whiteBackdrop) << "not taken again while open";
  EXPECT_FALSE(window.Show(false));
  EXPECT_EQ(SharedWindowSurface->GetPixel(40, 40), whiteBackdrop);

  Press(VK_RETURN);
  ASSERT_TRUE(window.Show(false));
  // Read without a WindowDraw in between: Show itself fills the shared surface.
  EXPECT_EQ(SharedWindowSurface->GetPixel(40, 40), greenBackdrop);
}

TEST_F(WindowTest, WithoutADisplayAWindowBecomesCurrentButShowFails) {
  WritePictures();
  // OpenWindowDisplay would also do this; without it the pictures could not be found, and only the
  // display is meant to be absent.
  GetGraph()->SetUtil(GetUtil());
  TestWindow window;
  Widgets w(window);
  // A false from Show therefore does not mean that the window is not open: it is current, draws
  // into the shared surface and takes keys.
  EXPECT_FALSE(window.Show(false));
  EXPECT_EQ(CurrentWindow, &window);
  EXPECT_EQ(window.x, kLeft) << "still laid out";
  EXPECT_TRUE(WindowDraw());
  EXPECT_EQ(SharedWindowSurface->GetPixel(kLeft + 5, kTop + 5), kRed);
  Press(VK_F10);
  EXPECT_EQ(CurrentWindow, nullptr);
}

TEST_F(WindowTest, AWindowWithoutItsBackgroundIsNeverLaidOutDrawsNothingAndStillCloses) {
  WritePictures();
  ASSERT_NE(OpenWindowDisplay(), nullptr);
  TestWindow window("no_such_back");
  Widgets w(window);
  EXPECT_TRUE(window.Show(false));
  // The first show is used up even though the layout failed, and x keeps the -1 it was built with.
  EXPECT_FALSE(window.firstShow);
  EXPECT_EQ(window.x, -1);
  EXPECT_EQ(w.a->left, w.a->right) << "not sized";
  EXPECT_FALSE(window.Draw());
  WindowMouseMove(5, 45);
  WindowClick(5, 45, false);
  EXPECT_EQ(CurrentWindow, &window);
  // Keys need no layout, so the player can still leave a window that shows nothing.
  Press(VK_RETURN);
  EXPECT_EQ(CurrentWindow, nullptr);
}

TEST(SharedWindowSurface, LivesFromTheFirstWindowToTheLastOne) {
  // Holds only while no other dialog window is alive, such as a global one or one left over from
  // another test.
  EXPECT_EQ(SharedWindowSurface, nullptr);
  // Construction alone creates the surface; neither window is shown, and their pictures need not
  // exist.
  auto* first = new DialogWindow("a", -1, -1);
  Surface* shared = SharedWindowSurface;
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->GetWidth(), 640u);
  EXPECT_EQ(shared->GetHeight(), 480u);
  auto* second = new DialogWindow("b", -1, -1);
  EXPECT_EQ(SharedWindowSurface, shared);
  // The window that created the surface goes first, which shows that the surface belongs to all
  // living windows together and not to its creator.
  delete first;
  EXPECT_EQ(SharedWindowSurface, shared);
  EXPECT_TRUE(GetGraph()->IsLive(shared));
  delete second;
  EXPECT_EQ(SharedWindowSurface, nullptr);
  EXPECT_FALSE(GetGraph()->IsLive(shared));
}
