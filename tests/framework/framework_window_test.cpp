// The application window base: its dispatch table, the loop's active and inactive passes, the statistics,
// scripted input seen as a person's, and the frame timer.
#include "base/framework/framework_window.h"

#include <gtest/gtest.h>

#include <fenv.h>

#include <cfenv>
#include <cmath>
#include <string>

#include "base/framework/frame_timer.h"
#include "base/platform/clock.h"
#include "base/platform/key_state.h"
#include "base/platform/message_queue.h"
#include "base/platform/script.h"
#include "base/platform/video.h"
#include "support/test_folder.h"

using namespace platform;

namespace {

// Writes every handler call into a text, and lets a test steer the frame hook.
class RecordingWindow : public FrameworkWindow {
 public:
  RecordingWindow() {
    width = 640;
    height = 480;
  }
  std::string calls;
  int frames = 0;
  int renders = 0;
  int stopAtFrame = -1;         // Frame returns false on this call (counting from 0)
  uint32_t millisPerFrame = 0;  // virtual time each Frame moves the clock
  bool setCursorAnswer = true;
  uint32_t swallow = 0;     // a message that OnMessage handles itself
  std::string enterHeldAt;  // the frames during which Enter and the left button were held
  std::string buttonHeldAt;

  bool Init() override {
    calls += "Init;";
    return true;
  }
  bool Frame() override {
    if (IsKeyDown(VK_RETURN)) enterHeldAt += std::to_string(frames) + " ";
    if (IsKeyDown(VK_LBUTTON)) buttonHeldAt += std::to_string(frames) + " ";
    AdvanceVirtualClock(millisPerFrame);
    bool keepGoing = frames != stopAtFrame;
    ++frames;
    if (stopAtFrame >= 0) calls += "Frame;";
    return keepGoing;
  }
  bool Render() override {
    ++renders;
    if (stopAtFrame >= 0 || !active) calls += "Render;";
    return true;
  }
  void OnDestroy() override { calls += "OnDestroy;"; }
  MessageResult OnMessage(WindowHandle, uint32_t message, MessageParam, MessageLong) override {
    if (message != swallow) return 0;
    handled = true;
    return 42;
  }
  void OnActivate(bool on, MessageLong) override { calls += "OnActivate(" + std::to_string(on) + ");"; }
  void OnDisplayChange(uint32_t bits, uint32_t w, uint32_t h) override {
    calls += "OnDisplayChange(" + std::to_string(bits) + "," + std::to_string(w) + "," + std::to_string(h) + ");";
  }
  void OnKey(int vk, bool down, bool system, int repeat, uint32_t flags) override {
    calls += "OnKey(" + std::to_string(vk) + "," + std::to_string(down) + "," + std::to_string(system) + "," +
             std::to_string(repeat) + "," + std::to_string(flags) + ");";
  }
  void OnChar(int c, int repeat) override {
    calls += "OnChar(" + std::to_string(c) + "," + std::to_string(repeat) + ");";
  }
  void OnMouseMove(int x, int y, uint32_t keys) override {
    calls += "OnMouseMove(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(keys) + ");";
  }
  void OnMouseButton(int button, bool down, bool dbl, int x, int y, uint32_t) override {
    calls += "OnMouseButton(" + std::to_string(button) + "," + std::to_string(down) + "," + std::to_string(dbl) + "," +
             std::to_string(x) + "," + std::to_string(y) + ");";
  }
  bool OnSetCursor(WindowHandle, int hit, int mouseMessage) override {
    calls += "OnSetCursor(" + std::to_string(hit) + "," + std::to_string(mouseMessage) + ");";
    return setCursorAnswer;
  }

  bool IsActive() const { return active; }
  int32_t FramesLastSecond() const { return framesLastSecond; }
  int32_t CountedSeconds() const { return countedSeconds; }
};

std::string Log() { return ReadTestFile("test.log"); }

void StartScriptOrFail(const char* text) {
  std::string errors;
  ASSERT_TRUE(StartScript(text, "test", errors)) << errors;
}

}  // namespace

TEST(FrameworkWindow, DispatchTable) {
  RecordingWindow w;
  ASSERT_TRUE(w.Create("Toffeeden")) << w.GetError().CStr();
  EXPECT_EQ(w.calls, "Init;");
  WindowHandle h = w.GetWindow();
  struct Case {
    uint32_t message;
    MessageParam wParam;
    MessageLong lParam;
    const char* calls;
    MessageResult result;
  } cases[] = {
      {WM_KEYDOWN, 13, MakeMessageLong(1, 0x001C), "OnKey(13,1,0,1,28);", 0},
      {WM_KEYUP, 'A', MakeMessageLong(0xFFFF, 0xC01E), "OnKey(65,0,0,-1,49182);", 0},
      {WM_SYSKEYDOWN, 0x73, MakeMessageLong(1, 0x2000), "OnKey(115,1,1,1,8192);", 0},
      {WM_SYSKEYUP, 0x79, MakeMessageLong(1, 0xC000), "OnKey(121,0,1,1,49152);", 0},
      {WM_CHAR, 0xE9, MakeMessageLong(3, 0), "OnChar(233,3);", 0},
      {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MakeMessageLong(0xFFFB, 7), "OnMouseMove(-5,7,5);", 0},
      {WM_LBUTTONDOWN, 0, MakeMessageLong(1, 2), "OnMouseButton(0,1,0,1,2);", 0},
      {WM_LBUTTONUP, 0, MakeMessageLong(1, 2), "OnMouseButton(0,0,0,1,2);", 0},
      {WM_LBUTTONDBLCLK, 0, MakeMessageLong(1, 2), "OnMouseButton(0,1,1,1,2);", 0},
      {WM_MBUTTONDOWN, 0, MakeMessageLong(3, 4), "OnMouseButton(1,1,0,3,4);", 0},
      {WM_MBUTTONDBLCLK, 0, MakeMessageLong(3, 4), "OnMouseButton(1,1,1,3,4);", 0},
      {WM_RBUTTONUP, 0, MakeMessageLong(0x8000, 0x7FFF), "OnMouseButton(2,0,0,-32768,32767);", 0},
      {WM_RBUTTONDBLCLK, 0, MakeMessageLong(5, 6), "OnMouseButton(2,1,1,5,6);", 0},
      {WM_SETCURSOR, 0, MakeMessageLong(HTCLIENT, WM_MOUSEMOVE), "OnSetCursor(1,512);", 1},
      {WM_DISPLAYCHANGE, 16, MakeMessageLong(0xFFFF, 768), "OnDisplayChange(16,65535,768);", 0},
      {WM_ACTIVATEAPP, 0, 0, "OnActivate(0);", 0},
      {WM_ACTIVATEAPP, 7, 0, "OnActivate(1);", 0},
      {WM_PAINT, 0, 0, "", 0},
      {WM_ERASEBKGND, 0, 0, "", 1},
      {0x0401, 0, 0, "", 0},  // nobody's: the default procedure
  };
  for (const Case& c : cases) {
    w.calls.clear();
    EXPECT_EQ(FrameworkWndProc(h, c.message, c.wParam, c.lParam), c.result) << c.calls;
    EXPECT_EQ(w.calls, c.calls);
  }
  w.setCursorAnswer = false;
  EXPECT_EQ(FrameworkWndProc(h, WM_SETCURSOR, 0, MakeMessageLong(HTNOWHERE, 0)), 0);
  EXPECT_EQ(w.renders, 1);
  EXPECT_TRUE(w.IsActive());

  // A message the subclass handles itself never reaches the handlers.
  w.swallow = WM_KEYDOWN;
  w.calls.clear();
  EXPECT_EQ(FrameworkWndProc(h, WM_KEYDOWN, 13, 0), 42);
  EXPECT_EQ(w.calls, "");

  // Closing asks CanClose (the base says yes), destroys the window and posts the quit.
  EXPECT_EQ(FrameworkWndProc(h, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(w.calls, "OnDestroy;");
  Message m;
  ASSERT_TRUE(TakeMessage(m));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 0u);
}

TEST(FrameworkWindow, FirstPassClosesASecondOfNoFramesAndFalseFrameEndsTheLoop) {
  UseVirtualClock(kFirstTick, 0);
  {
    RecordingWindow w;
    w.millisPerFrame = 125;  // exact in binary, so the second boundaries are exact
    w.stopAtFrame = 16;
    ASSERT_TRUE(w.Create("Toffeeden"));
    w.calls.clear();
    EXPECT_EQ(w.Run(), 0);
    // The pass whose Frame says stop still renders and ticks; then the quit ends the loop.
    std::string passes;
    for (int i = 0; i < 16; ++i) passes += "Frame;Render;";
    EXPECT_EQ(w.calls, passes + "Frame;OnDestroy;Render;");
    EXPECT_EQ(GetFrameTimer()->currentTime, static_cast<float>((kFirstTick + 17 * 125) * 0.001));
    EXPECT_FALSE(PresentBackBuffer());
    // Seconds closed at passes 0 (no frames before it), 8 and 16 (seven frames each).
    EXPECT_EQ(w.CountedSeconds(), 3);
    EXPECT_EQ(w.FramesLastSecond(), 7);
  }
  std::string log = Log();
  EXPECT_NE(log.find("init: Timer ok = 1 period = 1\n"), std::string::npos) << log;
  // 14 frames in 3 seconds: the first, empty second lowers the average from 7 to 4.
  EXPECT_NE(log.find("AverageFps = 4\nMax Fps = 7\n"), std::string::npos) << log;
}

TEST(FrameworkWindow, ObjectWhoseLoopNeverRanLogsZeros) {
  { FrameworkWindow w; }
  EXPECT_EQ(Log(), "AverageFps = 0\nMax Fps = 0\n");
}

TEST(FrameworkWindow, InactivePassesCallNeitherHook) {
  StartScriptOrFail("at 10 quit\n");
  RecordingWindow w;
  ASSERT_TRUE(w.Create("Toffeeden"));
  w.calls.clear();
  PostMessage(w.GetWindow(), WM_ACTIVATEAPP, 0, 0);
  PostMessage(w.GetWindow(), WM_PAINT, 0, 0);
  EXPECT_EQ(w.Run(), 0);
  // The focus the scripted run gives at show time comes first; then ten idle passes while inactive.
  EXPECT_EQ(w.calls, "OnActivate(1);OnActivate(0);Render;OnDestroy;");
  EXPECT_EQ(w.frames, 0);
  EXPECT_EQ(w.renders, 1);
}

TEST(FrameworkWindow, ScriptedInputIsSeenAsAPersonsAndTheRunEndsAtItsQuitPass) {
  StartScriptOrFail(
      "at 3 key enter press\n"
      "at 5 mouse 100 50\n"
      "at 5 click left double\n"
      "at 300 quit\n");
  RecordingWindow w;
  ASSERT_TRUE(w.Create("Toffeeden"));
  EXPECT_EQ(w.calls, "Init;");
  w.calls.clear();
  EXPECT_EQ(w.Run(), 0);
  EXPECT_EQ(w.frames, 300);
  EXPECT_EQ(w.enterHeldAt, "3 ");
  EXPECT_EQ(w.buttonHeldAt, "5 ");
  EXPECT_EQ(w.calls,
            "OnActivate(1);"
            "OnKey(13,1,0,1,0);OnKey(13,0,0,1,49152);"
            "OnSetCursor(1,512);OnMouseMove(100,50,0);"
            "OnMouseButton(0,1,0,100,50);OnMouseButton(0,0,0,100,50);OnMouseButton(0,1,1,100,50);"
            "OnMouseButton(0,0,0,100,50);"
            "OnDestroy;");
}

// The window's icon is the data set's picture "mainicon.bmp" (here one made by Pillow, as the generator does).
TEST(FrameworkWindow, TheWindowShowsTheDataSetsIcon) {
  ASSERT_EQ(RunInTestFolder("mkdir -p data && /usr/bin/python3 -c \"from PIL import Image\n"
                            "Image.new('RGB', (32, 32), (200, 40, 90)).save('data/mainicon.bmp')\""),
            0);
  RecordingWindow window;
  ASSERT_TRUE(window.Create("Toffeeden"));
  int32_t width = 0, height = 0;
  EXPECT_TRUE(GetWindowIconSize(window.GetWindow(), width, height));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
}

TEST(FrameTimer, LogsItsLifeAndTicksInSeconds) {
  UseVirtualClock(123456, 0);
  {
    tGTTimer timer;
    EXPECT_TRUE(timer.begun);
    EXPECT_EQ(timer.period, 1u);
    timer.Tick();
    AdvanceVirtualClock(250);
    timer.Tick();
    EXPECT_EQ(timer.previousTime, 123.456f);
    EXPECT_EQ(timer.currentTime, 123.706f);
  }
  EXPECT_EQ(Log(), "init: Timer ok = 1 period = 1\ndestroy: tGTTimer ok\n");
}

// Traps are off by default on Linux, so they are turned on first: the window must turn them off again.
TEST(FrameworkWindow, ConstructionMasksFloatingPointTrapsAndClearsTheStatus) {
  std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW);
  feenableexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
  FrameworkWindow w;
  EXPECT_EQ(fegetexcept(), 0);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  volatile float zero = 0.0f;
  EXPECT_TRUE(std::isinf(1.0f / zero));  // with a trap left on, this would end the test with SIGFPE
}
