// The window layer: SDL events to messages, the key table, the queue order, dispatch state and destroying.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/platform/key_state.h"
#include "base/platform/message_queue.h"
#include "base/platform/sdl_input.h"
#include "base/platform/sdl_window.h"
#include "base/platform/video.h"
#include "base/platform/window.h"
#include "support/test_folder.h"

using namespace platform;

namespace {

// Fed only by messages that are sent or dispatched. Messages that TakeAll collects never reach it,
// so a test looks either at the queue or at this list.
std::vector<Message> received;  // what the window procedure was handed

// Records a message before acting on it. The quit posted on WM_DESTROY is the WM_QUIT that tests
// find in the queue after DestroyWindow.
MessageResult RecordingProcedure(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam) {
  received.push_back(Message{window, message, wParam, lParam});
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefaultWindowProcedure(window, message, wParam, lParam);
}

// Uses EXPECT, not ASSERT, because gtest's fatal checks need a function returning void. A test
// therefore goes on after a failure here, with whatever handle came back.
WindowHandle OpenTestWindow(uint32_t style = WS_OVERLAPPEDWINDOW) {
  EXPECT_TRUE(RegisterWindowClass("test", RecordingProcedure)) << WindowSystemError();
  WindowHandle window = OpenWindow(0, "test", "test", style, 0, 0, 640, 480);
  EXPECT_NE(window, nullptr) << WindowSystemError();
  ShowWindow(window);
  Message m;
  // Emptying the queue lets tests compare exact message counts: TakeAll then returns only what the
  // test itself caused.
  while (TakeMessage(m)) {  // whatever creating and showing produced
  }
  received.clear();
  return window;
}

// Takes without dispatching, so neither the window procedure nor the key state sees these
// messages. WM_QUIT is collected like any other message and does not end the loop.
std::vector<Message> TakeAll() {
  std::vector<Message> messages;
  Message m;
  while (TakeMessage(m)) messages.push_back(m);
  return messages;
}

// SDL_PushEvent copies the event, so the local one may go out of scope. The click count is SDL's
// own number for a run of presses, and it is what separates a double click from a plain press.
void PushButton(bool down, uint8_t button, uint8_t clicks, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The modifiers travel in the event itself, so Alt or Num Lock can be set for one key without
// pressing it first.
void PushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

void PushWindowEvent(uint8_t event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

void PushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

}  // namespace

// Needs no window, as the lookup works from its three arguments alone. Left and right modifiers
// share one code. Keypad digits depend on Num Lock: 8 with it would be 0x60 + 8, and without it is
// 0x26, the same as the up arrow.
TEST(KeyTable, VirtualKeyCodes) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    // Only KMOD_NUM changes a result in these rows; y with Shift is still 'Y'.
    uint16_t mod;
    // 0 means the key has no code, and such a key gives no message at all.
    int vk;
  } cases[] = {
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, 0x08},
      {SDLK_TAB, SDL_SCANCODE_TAB, 0, 0x09},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 0x0D},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, 0x0D},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, 0x10},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0, 0x10},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, 0x11},
      {SDLK_LALT, SDL_SCANCODE_LALT, 0, 0x12},
      {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0, 0x13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 0x1B},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 0, 0x20},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, 0x21},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, 0x22},
      {SDLK_END, SDL_SCANCODE_END, 0, 0x23},
      {SDLK_HOME, SDL_SCANCODE_HOME, 0, 0x24},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 0x25},
      {SDLK_UP, SDL_SCANCODE_UP, 0, 0x26},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, 0x27},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 0x28},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, 0, 0x2D},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, 0x2E},
      {SDLK_0, SDL_SCANCODE_0, 0, '0'},
      {SDLK_9, SDL_SCANCODE_9, 0, '9'},
      {SDLK_a, SDL_SCANCODE_A, 0, 'A'},
      {SDLK_y, SDL_SCANCODE_Y, KMOD_SHIFT, 'Y'},
      {SDLK_F1, SDL_SCANCODE_F1, 0, 0x70},
      {SDLK_F12, SDL_SCANCODE_F12, 0, 0x7B},
      // Layout-dependent: a German keyboard's z sits where a US keyboard has y.
      {SDLK_z, SDL_SCANCODE_Y, 0, 'Z'},
      // A non-Latin letter falls back to the key's US place.
      {0x0439, SDL_SCANCODE_Q, 0, 'Q'},
      {0x0439, SDL_SCANCODE_LEFTBRACKET, 0, 0},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, 0x60},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, 0x69},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, 0, 0x26},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, 0, 0x24},
      {SDLK_KP_3, SDL_SCANCODE_KP_3, 0, 0x22},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 0, 0x2D},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 0, 0},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NUM, 0},
      {SDLK_F13, SDL_SCANCODE_F13, 0, 0},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 0, 0},
  };
  // EXPECT keeps going after a wrong row, so one run shows all of them; the symbol and scancode
  // identify the row.
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyFromSdl(c.sym, c.scancode, c.mod), c.vk) << "symbol " << c.sym << " scancode " << c.scancode;
}

// A press with click count 2 becomes the double-click message in place of the button-down one, not
// in addition to it. Eight events go in and seven messages come out, since the X1 button gives
// none.
TEST(WindowEvents, DoubleClickIsPressReleaseDoublePressRelease) {
  WindowHandle window = OpenTestWindow();
  PushButton(true, SDL_BUTTON_LEFT, 1, 10, -3);
  PushButton(false, SDL_BUTTON_LEFT, 1, 10, -3);
  PushButton(true, SDL_BUTTON_LEFT, 2, 10, -3);
  PushButton(false, SDL_BUTTON_LEFT, 2, 10, -3);
  PushButton(true, SDL_BUTTON_LEFT, 3, 10, -3);  // the third press of a run starts a new pair
  // No earlier right or middle press was pushed, so the click count alone makes these double
  // clicks.
  PushButton(true, SDL_BUTTON_RIGHT, 2, 1, 2);
  PushButton(true, SDL_BUTTON_MIDDLE, 2, 1, 2);
  PushButton(true, SDL_BUTTON_X1, 1, 1, 2);  // no code for it
  std::vector<Message> m = TakeAll();
  uint32_t expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                         WM_LBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
  // Must be fatal: the loop below indexes expected by the size of m.
  ASSERT_EQ(m.size(), sizeof expected / sizeof expected[0]);
  for (size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(m[i].message, expected[i]) << i;
    EXPECT_EQ(m[i].window, window);
  }
  EXPECT_EQ(LowWord(m[0].lParam), 10);
  // -3 travels as 0xFFFD in the upper sixteen bits, and the cast to int16_t brings the sign back.
  // Positions left of or above the client area need this.
  EXPECT_EQ(static_cast<int16_t>(HighWord(m[0].lParam)), -3);
  // wParam holds the buttons as they are after the event: the left one is in it on the press and
  // gone on the release.
  EXPECT_EQ(m[0].wParam, MK_LBUTTON);
  EXPECT_EQ(m[1].wParam, 0u);
}

// Alt held with a key, or F10 alone, makes the system form of the message, but only the Alt case
// sets KF_ALTDOWN. KF_REPEAT says the key was down before, so a release carries it as well as a
// held key's repeats.
TEST(WindowEvents, KeysCarryTheSystemFlagAndTheirState) {
  OpenTestWindow();
  PushKey(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  PushKey(true, SDLK_F10, SDL_SCANCODE_F10, 0);
  PushKey(true, SDLK_y, SDL_SCANCODE_Y, 0);
  PushKey(true, SDLK_y, SDL_SCANCODE_Y, 0, true);
  PushKey(false, SDLK_y, SDL_SCANCODE_Y, 0);
  PushKey(false, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0);  // no code: no message
  std::vector<Message> m = TakeAll();
  ASSERT_EQ(m.size(), 5u);
  struct Expected {
    uint32_t message;
    MessageParam vk;
    // Compared with the whole upper word of lParam, so no other bit, such as a scan code, may be
    // set there.
    uint16_t flags;
  } expected[] = {{WM_SYSKEYDOWN, 0x0D, KF_ALTDOWN},
                  {WM_SYSKEYDOWN, 0x79, 0},
                  {WM_KEYDOWN, 0x59, 0},
                  {WM_KEYDOWN, 0x59, KF_REPEAT},
                  {WM_KEYUP, 0x59, KF_REPEAT | KF_UP}};
  for (size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(m[i].message, expected[i].message) << i;
    EXPECT_EQ(m[i].wParam, expected[i].vk) << i;
    EXPECT_EQ(HighWord(m[i].lParam), expected[i].flags) << i;
    EXPECT_EQ(LowWord(m[i].lParam), 1) << "repeat count " << i;
  }
}

// One text event is split into one WM_CHAR for each character that fits a byte. The two bytes C3
// A9 decode to 0xE9 and pass; the euro sign is U+20AC, above 0xFF, and is dropped. The stray A9 is
// skipped alone, so the tilde after it still arrives.
TEST(WindowEvents, TextBecomesOneByteCharacters) {
  OpenTestWindow();
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // A hex escape runs on through every hex digit after it. The tilde ends the last one, but a
  // digit or a letter from a to f in its place would be swallowed.
  strcpy(e.text.text, "a\xC3\xA9\xE2\x82\xAC\xA9~");  // a, e acute, euro sign, a stray byte, tilde
  SDL_PushEvent(&e);
  std::vector<Message> m = TakeAll();
  ASSERT_EQ(m.size(), 3u);
  for (const Message& c : m) EXPECT_EQ(c.message, WM_CHAR);
  EXPECT_EQ(m[0].wParam, 'a');
  EXPECT_EQ(m[1].wParam, 0xE9u);
  EXPECT_EQ(m[2].wParam, '~');
}

// Three motions in a row give a single WM_SETCURSOR and WM_MOUSEMOVE pair at the last position,
// 300, 200. The button press behind them keeps its place in the order.
TEST(WindowEvents, MotionIsMergedAndWindowEventsAreMapped) {
  OpenTestWindow();
  PushMotion(1, 1);
  PushMotion(2, 2);
  PushMotion(300, 200);
  PushButton(true, SDL_BUTTON_LEFT, 1, 300, 200);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already inactive: nothing new
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_MOVED);  // means nothing to the program
  // An event that gives no message must not look like an empty queue: TakeAll would stop there and
  // miss the close pushed after it.
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  std::vector<Message> m = TakeAll();
  uint32_t expected[] = {WM_SETCURSOR,   WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_ACTIVATEAPP,
                         WM_ACTIVATEAPP, WM_PAINT,     WM_CLOSE};
  ASSERT_EQ(m.size(), sizeof expected / sizeof expected[0]);
  for (size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i].message, expected[i]) << i;
  EXPECT_EQ(LowWord(m[0].lParam), HTCLIENT);
  // WM_SETCURSOR carries the hit test in the low word and the mouse message that caused it in the
  // high word.
  EXPECT_EQ(HighWord(m[0].lParam), WM_MOUSEMOVE);
  EXPECT_EQ(LowWord(m[1].lParam), 300);
  EXPECT_EQ(HighWord(m[1].lParam), 200);
  // wParam is 0 when the program loses activation and 1 when it gets it back.
  EXPECT_EQ(m[3].wParam, 0u);
  EXPECT_EQ(m[4].wParam, 1u);
}

// The full-screen window takes the display's size, so the test asks SDL for it and works out the
// picture from that. Positions are scaled to 640x480 and held inside it.
TEST(WindowEvents, FullScreenMousePositionsAreThe640x480Picture) {
  WindowHandle window = OpenTestWindow(WS_POPUP | WS_VISIBLE | WS_SYSMENU);
  ASSERT_TRUE(IsFullScreenWindow(window));
  int w = 0, h = 0;
  SDL_GetWindowSize(SdlWindow(), &w, &h);
  WindowRect picture = LetterboxRect(w, h);
  PushMotion(picture.left, picture.top);
  PushMotion(0, 0);  // merged away
  // Beyond the lower right corner, so the result is clamped. In a 1920x1080 window the picture
  // spans 240 to 1680; x = 1685 would scale to 642 and has to come out as 639.
  PushButton(true, SDL_BUTTON_LEFT, 1, picture.right + 5, picture.bottom + 5);
  std::vector<Message> m = TakeAll();
  // The cursor message comes first, then the motion, then the press, which is why the positions
  // are read from m[1] and m[2].
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(LowWord(m[1].lParam), 0);
  EXPECT_EQ(HighWord(m[1].lParam), 0);
  EXPECT_EQ(LowWord(m[2].lParam), 639);
  EXPECT_EQ(HighWord(m[2].lParam), 479);
  WindowRect client;
  // The client area stays 640x480 whatever size the real window has.
  ASSERT_TRUE(GetClientRect(window, client));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
}

// The tighter side sets the scale and the rest is split evenly. 1920x1080 allows a width of 1080 *
// 4 / 3 = 1440, leaving 480, so 240 on each side. 1280x1024 allows a height of 960, leaving 32
// above and below. An empty window gives an empty rectangle.
TEST(Letterbox, CentredFourByThree) {
  struct Case {
    int w, h, left, top, right, bottom;
  } cases[] = {{640, 480, 0, 0, 640, 480},
               {1920, 1080, 240, 0, 1680, 1080},
               {1280, 1024, 0, 32, 1280, 992},
               {1024, 768, 0, 0, 1024, 768},
               {0, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    WindowRect r = LetterboxRect(c.w, c.h);
    EXPECT_EQ(r.left, c.left) << c.w << "x" << c.h;
    EXPECT_EQ(r.top, c.top) << c.w << "x" << c.h;
    EXPECT_EQ(r.right, c.right) << c.w << "x" << c.h;
    EXPECT_EQ(r.bottom, c.bottom) << c.w << "x" << c.h;
  }
}

// Each part puts the messages in against the order expected out: the expose event goes in before
// the posted character but comes out after it, and the quit is posted last but taken first.
TEST(MessageQueue, QuitFirstThenOwnQueueThenWindowSystem) {
  WindowHandle window = OpenTestWindow();
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PostMessage(window, WM_CHAR, 'x', 0);
  std::vector<Message> m = TakeAll();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].message, WM_CHAR);
  EXPECT_EQ(m[1].message, WM_PAINT);

  PostMessage(window, WM_CHAR, 'y', 0);
  PostQuitMessage(3);
  m = TakeAll();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].message, WM_QUIT);
  // The exit code given to PostQuitMessage arrives in wParam.
  EXPECT_EQ(m[0].wParam, 3u);
  EXPECT_EQ(m[1].message, WM_CHAR);
}

// The state changes on dispatch, not when a message is taken, and each message still goes on to
// the window procedure, hence the seven received at the end.
TEST(MessageQueue, DispatchKeepsKeyButtonAndMouseState) {
  WindowHandle window = OpenTestWindow();
  DispatchMessage(Message{window, WM_KEYDOWN, 'A', 0});
  DispatchMessage(Message{window, WM_SYSKEYDOWN, VK_MENU, 0});
  // A double click has to count as a press, since no button-down message comes with it. Its
  // position also updates the mouse, with no motion message needed.
  DispatchMessage(Message{window, WM_RBUTTONDBLCLK, 0, MakeMessageLong(12, 34)});
  EXPECT_TRUE(IsKeyDown('A'));
  EXPECT_TRUE(IsKeyDown(VK_MENU));
  EXPECT_TRUE(IsKeyDown(VK_RBUTTON));
  int32_t x, y;
  GetMousePosition(x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  // 0xFFFF has to be read as a signed word, giving -1 and not 65535.
  DispatchMessage(Message{window, WM_MOUSEMOVE, 0, MakeMessageLong(0xFFFF, 5)});
  GetMousePosition(x, y);
  EXPECT_EQ(x, -1);
  DispatchMessage(Message{window, WM_KEYUP, 'A', 0});
  DispatchMessage(Message{window, WM_RBUTTONUP, 0, 0});
  EXPECT_FALSE(IsKeyDown('A'));
  EXPECT_FALSE(IsKeyDown(VK_RBUTTON));
  // Losing the focus forgets what is held: its releases will not arrive.
  DispatchMessage(Message{window, WM_ACTIVATEAPP, 0, 0});
  EXPECT_FALSE(IsKeyDown(VK_MENU));
  EXPECT_EQ(received.size(), 7u);
}

// Opens its window directly because OpenTestWindow would clear the creation messages checked here.
TEST(Window, CreationDestroyAndWhatComesAfter) {
  received.clear();
  ASSERT_TRUE(RegisterWindowClass("test", RecordingProcedure));
  WindowHandle window = OpenWindow(0, "test", "test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
  ASSERT_NE(window, nullptr);
  // Sent while the window is made, before anyone could attach to it.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].message, WM_CREATE);
  EXPECT_EQ(received[1].message, WM_ERASEBKGND);
  // Only one window can be open at a time.
  EXPECT_EQ(OpenWindow(0, "test", "second", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480), nullptr);
  EXPECT_EQ(OpenWindow(0, "unknown", "x", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480), nullptr);

  EXPECT_FALSE(PresentBackBuffer()) << "no video opened yet";
  ASSERT_TRUE(OpenVideo(window, false)) << VideoError();
  EXPECT_TRUE(PresentBackBuffer());
  received.clear();
  // Left in the queue on purpose, to show that the quit overtakes it and that it outlives the
  // window.
  PostMessage(window, WM_CHAR, 'x', 0);
  EXPECT_TRUE(DestroyWindow(window));
  // The destroy handler ran at once; the quit comes before anything still queued.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, WM_DESTROY);
  Message m;
  ASSERT_TRUE(TakeMessage(m));
  EXPECT_EQ(m.message, WM_QUIT);
  ASSERT_TRUE(TakeMessage(m));
  DispatchMessage(m);  // dropped: the window is gone
  EXPECT_EQ(received.size(), 1u);
  // The old handle stays usable as an argument after the window is gone: calls with it report
  // failure or return 0.
  EXPECT_FALSE(DestroyWindow(window));
  // Destroying the window closed its video too.
  EXPECT_FALSE(PresentBackBuffer());
  EXPECT_FALSE(IsVideoOpen());
  EXPECT_EQ(SendMessage(window, WM_CLOSE, 0, 0), 0);
  WindowRect client;
  EXPECT_FALSE(GetClientRect(window, client));

  // A new window can be made once the old one is gone, and presents once its video is opened.
  WindowHandle again = OpenWindow(0, "test", "again", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200);
  ASSERT_NE(again, nullptr);
  // Video belongs to a window's lifetime, so the new window cannot present until OpenVideo is
  // called for it.
  EXPECT_FALSE(PresentBackBuffer());
  ASSERT_TRUE(OpenVideo(again, false)) << VideoError();
  EXPECT_TRUE(PresentBackBuffer());
}

// The class's icon comes from a BMP (here made by Pillow, as the data generator makes it); black is transparent.
TEST(Window, ShowsTheIconOfItsClass) {
  // The coloured box covers x 8 to 39 and y 8 to 31, as Pillow leaves out the right and lower
  // edges. The border around it stays black.
  ASSERT_EQ(RunInTestFolder("/usr/bin/python3 -c \"from PIL import Image\n"
                            "icon = Image.new('RGB', (48, 40), (0, 0, 0))\n"
                            "icon.paste((250, 120, 10), (8, 8, 40, 32))\n"
                            "icon.save('icon.bmp')\""),
            0);
  const struct {
    const char* iconPath;
    bool shown;
  } cases[] = {{"icon.bmp", true}, {"missing.bmp", false}, {nullptr, false}, {"", false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(RegisterWindowClass("test", RecordingProcedure, c.iconPath));
    WindowHandle window = OpenWindow(0, "test", "test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
    ASSERT_NE(window, nullptr);  // a window opens with or without its icon
    SDL_Surface* icon = window->icon;
    ASSERT_EQ(icon != nullptr, c.shown) << (c.iconPath ? c.iconPath : "no icon");
    if (icon) {
      EXPECT_EQ(icon->w, 48);
      EXPECT_EQ(icon->h, 40);
      // RGBA32 puts the bytes in the order R, G, B, A on any machine, and the conversion turns a
      // colour key into alpha 0.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_RGBA32, 0);
      ASSERT_NE(rgba, nullptr);
      const uint8_t* pixels = static_cast<const uint8_t*>(rgba->pixels);
      // Pixel 20, 20 lies inside the coloured box. Rows are stepped by pitch because SDL may pad
      // them; a pixel is 4 bytes.
      const uint8_t* inside = pixels + 20 * rgba->pitch + 20 * 4;
      EXPECT_EQ(std::vector<int>(inside, inside + 4), (std::vector<int>{250, 120, 10, 255}));
      EXPECT_EQ(pixels[3], 0) << "black corners are transparent";
      SDL_FreeSurface(rgba);
    }
    EXPECT_TRUE(DestroyWindow(window));
    Message m;
    // Removes the WM_QUIT posted on destroying, so the next case starts with an empty queue.
    while (TakeMessage(m)) {}
  }
}

// SDL reads the driver name when its video starts, so the variable must be set before
// RegisterWindowClass, where the failure shows.
TEST(Window, CannotReachTheWindowSystem) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(RegisterWindowClass("test", RecordingProcedure));
  EXPECT_FALSE(WindowSystemError().empty());
}
