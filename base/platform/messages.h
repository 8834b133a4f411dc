// Window messages as the program knows them: the message numbers, flags and packing of the window interface
// the game was designed around, so handlers read their arguments the way they always did.
#pragma once
#include <cstdint>

namespace platform {

struct WindowRecord;
using WindowHandle = WindowRecord*;
using MessageParam = uintptr_t;  // the first parameter (wParam)
using MessageLong = intptr_t;    // the second parameter (lParam)
using MessageResult = intptr_t;
using WindowProcedure = MessageResult (*)(WindowHandle window, uint32_t message, MessageParam wParam,
                                          MessageLong lParam);

enum MessageId : uint32_t {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_DISPLAYCHANGE = 0x007E,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
};

// Key flags of mouse messages (their wParam).
enum MouseKeyFlag : uint32_t {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// Hit-test codes of WM_SETCURSOR.
enum HitTest : uint16_t {
  HTNOWHERE = 0,
  HTCLIENT = 1,
};

// Key message flags: the high word of lParam.
enum KeyFlag : uint16_t {
  KF_ALTDOWN = 0x2000,
  KF_REPEAT = 0x4000,  // the key was already down
  KF_UP = 0x8000,      // the key is being released
};

struct Message {
  WindowHandle window = nullptr;
  uint32_t message = 0;
  MessageParam wParam = 0;
  MessageLong lParam = 0;
};

inline MessageLong MakeMessageLong(uint32_t low, uint32_t high) {
  return static_cast<MessageLong>(static_cast<uint32_t>((low & 0xFFFFu) | (high << 16)));
}
inline uint16_t LowWord(MessageLong value) { return static_cast<uint16_t>(static_cast<uintptr_t>(value) & 0xFFFFu); }
inline uint16_t HighWord(MessageLong value) {
  return static_cast<uint16_t>((static_cast<uintptr_t>(value) >> 16) & 0xFFFFu);
}

}  // namespace platform
