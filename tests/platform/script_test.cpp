// Scripted runs: which lines are refused, and what reaches the window in which pass on the virtual clock.
#include "base/platform/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/clock.h"
#include "base/platform/message_queue.h"
#include "base/platform/video.h"
#include "base/platform/window.h"
#include "support/test_folder.h"

using namespace platform;

namespace {

struct Received {
  int pass;
  Message message;
};
std::vector<Received> received;
int currentPass = 0;

MessageResult RecordingProcedure(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam) {
  received.push_back(Received{currentPass, Message{window, message, wParam, lParam}});
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefaultWindowProcedure(window, message, wParam, lParam);
}

// A frame that says which pass presented it: red 1 in the first pass, 2 in the second...
uint16_t PassColour(int pass) { return static_cast<uint16_t>((pass + 1) << 11); }

// The loop without its hooks: dispatches, counts idle passes, and notes the clock of each. With presenting set,
// each pass presents a frame of its own colour and then scribbles on the back buffer, as the display's next
// background would.
int RunLoop(std::vector<uint32_t>* ticks = nullptr, bool presenting = false) {
  currentPass = 0;
  Message m;
  for (;;) {
    if (TakeMessage(m)) {
      if (m.message == WM_QUIT) return currentPass;
      DispatchMessage(m);
    } else {
      if (ticks) ticks->push_back(TickCount());
      if (presenting) {
        BackBuffer()[0] = PassColour(currentPass);
        PresentBackBuffer();
        BackBuffer()[0] = 0xFFFF;
      }
      ++currentPass;
    }
  }
}

WindowHandle scriptWindow = nullptr;

void OpenScriptWindow() {
  ASSERT_TRUE(RegisterWindowClass("test", RecordingProcedure));
  WindowHandle window = OpenWindow(0, "test", "test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
  ASSERT_NE(window, nullptr);
  scriptWindow = window;
  ShowWindow(window);
  received.clear();
}

std::string Describe(const Received& r) {
  const Message& m = r.message;
  std::string text = std::to_string(r.pass) + ":";
  switch (m.message) {
    case WM_ACTIVATEAPP:
      return text + "activate " + std::to_string(m.wParam);
    case WM_KEYDOWN:
      return text + "keydown " + std::to_string(m.wParam);
    case WM_KEYUP:
      return text + "keyup " + std::to_string(m.wParam);
    case WM_SYSKEYDOWN:
      return text + "syskeydown " + std::to_string(m.wParam);
    case WM_CHAR:
      return text + "char " + std::string(1, static_cast<char>(m.wParam));
    case WM_SETCURSOR:
      return text + "setcursor";
    case WM_MOUSEMOVE:
      return text + "move " + std::to_string(LowWord(m.lParam)) + "," + std::to_string(HighWord(m.lParam));
    case WM_LBUTTONDOWN:
      return text + "ldown";
    case WM_LBUTTONUP:
      return text + "lup";
    case WM_LBUTTONDBLCLK:
      return text + "ldouble";
    case WM_RBUTTONDOWN:
      return text + "rdown";
    case WM_RBUTTONUP:
      return text + "rup";
    case WM_CLOSE:
      return text + "close";
    case WM_DESTROY:
      return text + "destroy";
    default:
      return text + "message " + std::to_string(m.message);
  }
}

std::string DescribeAll() {
  std::string text;
  for (const Received& r : received) text += Describe(r) + "\n";
  return text;
}

}  // namespace

TEST(Script, EveryBadLineIsRefusedWithItsNumber) {
  const char* script =
      "# a comment, then a blank line\n"
      "\n"
      "at 1 key enter press\n"
      "at 2 key foo press\n"
      "at 3 key 13 hold\n"
      "at 4 key 300 down\n"
      "at -5 quit\n"
      "at x quit\n"
      "at 0 quit\n"
      "at 6 mouse 640 0\n"
      "at 6 mouse 1\n"
      "at 7 char ab\n"
      "at 7 click left triple\n"
      "at 7 click thumb\n"
      "at 7 shot\n"
      "at 7 quit now\n"
      "at 7 jump\n"
      "step 0\n"
      "seed soon\n"
      "wait 5\n"
      "at 8\n"
      "at 9 key f13 down\n"
      "at 9 key f12 down\r\n"
      "at 9 window 0 480\n"
      "at 9 window 640\n";
  std::string errors;
  EXPECT_FALSE(StartScript(script, "s.txt", errors));
  EXPECT_FALSE(IsScriptedRun());
  const char* expected[] = {
      "script s.txt line 4: unknown key 'foo': at 2 key foo press",
      "script s.txt line 5: unknown key action 'hold': at 3 key 13 hold",
      "script s.txt line 6: unknown key '300': at 4 key 300 down",
      "script s.txt line 7: negative pass -5: at -5 quit",
      "script s.txt line 8: bad pass 'x': at x quit",
      "script s.txt line 9: pass 0 comes after pass 1: at 0 quit",
      "script s.txt line 10: mouse wants x 0-639 and y 0-479: at 6 mouse 640 0",
      "script s.txt line 11: mouse wants x 0-639 and y 0-479: at 6 mouse 1",
      "script s.txt line 12: char wants one character: at 7 char ab",
      "script s.txt line 13: unexpected 'triple': at 7 click left triple",
      "script s.txt line 14: unknown button 'thumb': at 7 click thumb",
      "script s.txt line 15: shot wants a file name: at 7 shot",
      "script s.txt line 16: quit wants nothing after it: at 7 quit now",
      "script s.txt line 17: unknown event 'jump': at 7 jump",
      "script s.txt line 18: step wants milliseconds from 1 to 60000: step 0",
      "script s.txt line 19: seed wants a number: seed soon",
      "script s.txt line 20: unknown command 'wait': wait 5",
      "script s.txt line 21: at wants a pass and an event: at 8",
      "script s.txt line 22: unknown key 'f13': at 9 key f13 down",
      "script s.txt line 24: window wants a width and a height from 1 to 8192: at 9 window 0 480",
      "script s.txt line 25: window wants a width and a height from 1 to 8192: at 9 window 640",
  };
  std::string all;
  for (const char* line : expected) all += std::string(line) + "\n";
  EXPECT_EQ(errors, all);
}

// A script saved by a careless editor or made by printf may hold NUL and control bytes; each bad line still
// gets its own message, with those bytes shown escaped rather than cutting or garbling the terminal's text.
TEST(Script, ControlBytesInBadLinesAreShownEscaped) {
  ASSERT_EQ(RunInTestFolder("printf 'at 1 key \\000 press\\nat 2 click \\001left\\n"
                            "at 3 jump\\033[2J\\nat 4 quit\\377\\n' > bad.txt"),
            0);
  ASSERT_EQ(ReadTestFile("bad.txt").size(), 59u);
  setenv("TOFFEEDEN_SCRIPT", "bad.txt", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(StartScriptFromEnvironment());
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors,
            "script bad.txt line 1: unknown key '\\x00': at 1 key \\x00 press\n"
            "script bad.txt line 2: unknown button '\\x01left': at 2 click \\x01left\n"
            "script bad.txt line 3: unknown event 'jump\\x1b[2J': at 3 jump\\x1b[2J\n"
            "script bad.txt line 4: unknown event 'quit\\xff': at 4 quit\\xff\n");
}

TEST(Script, EventsReachTheWindowBeforeTheirPass) {
  std::string errors;
  ASSERT_TRUE(
      StartScript("step 10\n"
                  "seed 777\n"
                  "at 0 key enter press\n"
                  "at 1 key esc down\n"
                  "at 2 char a\n"
                  "at 2 mouse 320 240\n"
                  "at 3 click left double\n"
                  "at 4 click right\n"
                  "at 4 key f10 down\n"
                  "at 4 key esc up\n",
                  "s.txt", errors))
      << errors;
  OpenScriptWindow();
  std::vector<uint32_t> ticks;
  int passes = RunLoop(&ticks);
  // Focus is given when the window shows; without a quit line the window closes after the last events.
  EXPECT_EQ(DescribeAll(),
            "0:activate 1\n0:keydown 13\n"
            "1:keyup 13\n1:keydown 27\n"
            "2:char a\n2:setcursor\n2:move 320,240\n"
            "3:ldown\n3:lup\n3:ldouble\n"
            "4:lup\n4:rdown\n4:syskeydown 121\n4:keyup 27\n"
            "5:rup\n"
            "6:close\n6:destroy\n");
  EXPECT_EQ(passes, 6);
  ASSERT_EQ(ticks.size(), 6u);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], kFirstTick + 10 * (i + 1)) << i;
  EXPECT_EQ(CalendarTime(), 777);
  SleepMs(100000);  // no wait on the virtual clock
}

TEST(Script, KeysOfOnePassSeeEachOtherAsAPersonsDo) {
  std::string errors;
  ASSERT_TRUE(
      StartScript("at 1 key 18 down\n"
                  "at 1 key enter press\n"
                  "at 1 key 65 down\n"
                  "at 1 key 65 down\n"
                  "at 2 key 18 up\n"
                  "at 2 key 65 up\n",
                  "s.txt", errors))
      << errors;
  OpenScriptWindow();
  RunLoop();
  std::string keys;
  for (const Received& r : received) {
    const Message& m = r.message;
    if (m.message < WM_KEYDOWN || m.message > WM_SYSKEYUP) continue;
    keys += std::to_string(r.pass) + ":" + std::to_string(m.message - WM_KEYDOWN) + " " + std::to_string(m.wParam) +
            " " + std::to_string(HighWord(m.lParam)) + "\n";
  }
  // Messages 4/5 are the system key down/up; flags 0x2000 Alt held, 0x4000 held before, 0x8000 released.
  EXPECT_EQ(keys,
            "1:4 18 8192\n1:4 13 8192\n1:4 65 8192\n1:4 65 24576\n"
            "2:5 13 57344\n2:5 18 49152\n2:1 65 49152\n");
}

TEST(Script, QuitEndsTheRunAtItsPass) {
  std::string errors;
  ASSERT_TRUE(StartScript("at 300 quit\nat 400 key 65 down\n", "s.txt", errors)) << errors;
  OpenScriptWindow();
  EXPECT_EQ(RunLoop(), 300);
  EXPECT_EQ(CalendarTime(), 1000000000);
  EXPECT_EQ(TickCount(), kFirstTick + 300 * 16);
}

TEST(Script, ShotsSaveTheFramePresentedInTheirPass) {
  std::string errors;
  ASSERT_TRUE(
      StartScript("at 0 shot out/first.bmp\n"
                  "at 2 shot out/deeper/second.bmp\n"
                  "at 2 quit\n"
                  "at 3 shot never.bmp\n",
                  "s.txt", errors))
      << errors;
  OpenScriptWindow();
  ASSERT_TRUE(OpenVideo(scriptWindow, false)) << VideoError();
  RunLoop(nullptr, true);
  // The top left pixel's red byte: the last of its three, in the last row of the bottom-up file.
  auto topLeftRed = [](const std::string& bmp) { return static_cast<uint8_t>(bmp.at(54 + 479 * 1920 + 2)); };
  std::string first = ReadTestFile("out/first.bmp"), second = ReadTestFile("out/deeper/second.bmp");
  ASSERT_EQ(first.size(), 54u + 640 * 480 * 3);
  ASSERT_EQ(second.size(), 54u + 640 * 480 * 3);
  EXPECT_EQ(topLeftRed(first), 1 << 3) << "pass 0's frame, not the back buffer written after it";
  // The shot at the quit pass still comes, from the last frame (pass 1's); one after it cannot.
  EXPECT_EQ(topLeftRed(second), 2 << 3);
  EXPECT_FALSE(TestFileExists("never.bmp"));
  EXPECT_TRUE(ScriptShotFailed());
}

TEST(Script, UnwritableShotIsAFailure) {
  std::string errors;
  ASSERT_TRUE(StartScript("at 1 shot /proc/no/shot.bmp\n", "s.txt", errors)) << errors;
  OpenScriptWindow();
  RunLoop();
  EXPECT_TRUE(ScriptShotFailed());
}

TEST(PresentedFrameBmp, TwentyFourBitsBottomUpWithFullChannels) {
  OpenScriptWindow();
  ASSERT_TRUE(OpenVideo(scriptWindow, false)) << VideoError();
  uint16_t* pixels = BackBuffer();
  pixels[0] = 0xF800;                    // top left: full red
  pixels[1] = 0x07E0;                    // full green
  pixels[639 * 1 + 479 * 640] = 0x001F;  // bottom right: full blue
  pixels[479 * 640] = 0x8410;            // bottom left: r 16, g 32, b 16
  ASSERT_TRUE(PresentBackBuffer());
  pixels[0] = 0;
  ASSERT_TRUE(SavePresentedFrameBmp("shot.bmp"));
  std::string bmp = ReadTestFile("shot.bmp");
  ASSERT_EQ(bmp.size(), 54u + 640 * 480 * 3);
  auto at = [&](size_t i) { return static_cast<uint8_t>(bmp[i]); };
  auto u32 = [&](size_t i) { return at(i) | at(i + 1) << 8 | at(i + 2) << 16 | uint32_t(at(i + 3)) << 24; };
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), bmp.size());
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(18), 640u);
  EXPECT_EQ(u32(22), 480u);
  EXPECT_EQ(at(28), 24);
  const size_t bottomRow = 54, topRow = 54 + 479 * 1920;
  // Stored blue, green, red; the bottom row comes first.
  EXPECT_EQ(bmp.substr(bottomRow, 3), std::string("\x84\x82\x84", 3));
  EXPECT_EQ(bmp.substr(bottomRow + 639 * 3, 3), std::string("\xFF\x00\x00", 3));
  EXPECT_EQ(bmp.substr(topRow, 6), std::string("\x00\x00\xFF\x00\xFF\x00", 6));
  EXPECT_EQ(bmp.substr(topRow + 6, 3), std::string("\x00\x00\x00", 3));
}

// A window line sizes the window before its pass; later scripted positions land in the new client area.
TEST(Script, WindowLineSizesTheClientArea) {
  std::string errors;
  ASSERT_TRUE(StartScript("at 1 window 1280 960\nat 2 mouse 320 240\n", "s.txt", errors)) << errors;
  OpenScriptWindow();
  RunLoop();
  EXPECT_NE(DescribeAll().find("2:move 640,480\n"), std::string::npos) << DescribeAll();
  WindowRect client;
  EXPECT_FALSE(GetClientRect(scriptWindow, client)) << "closed after the script";
}
