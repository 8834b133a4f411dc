// SDL events to messages: the virtual-key table, text as single bytes, mouse positions and buttons, focus.
#include "base/platform/sdl_input.h"

#include "base/platform/input_messages.h"
#include "base/platform/key_state.h"
#include "base/platform/script.h"
#include "base/platform/sdl_window.h"
#include "base/platform/window.h"

namespace platform {
namespace {

// Translates SDL events into window messages. TakeWindowSystemMessages polls SDL until an event
// has produced something, and TranslateEvent picks the translation by event type. In a scripted
// run only quit, close, repaint and display changes get through; real keys, text, mouse and focus
// are ignored so that the script alone drives the input. VirtualKeyFromSdl tries the keypad first,
// then the key's symbol, and last its place on the keyboard.
int KeypadKey(SDL_Scancode scancode, bool numLock) {
  if (scancode == SDL_SCANCODE_KP_ENTER) return VK_RETURN;
  // -1 says the key is not handled here and the search goes on, unlike 0, which says the key has
  // no code.
  if (scancode < SDL_SCANCODE_KP_1 || scancode > SDL_SCANCODE_KP_0) return -1;
  // SDL numbers keypad 0 after keypad 9, so the plain subtraction would give 10, past the end of
  // the table below.
  int digit = scancode == SDL_SCANCODE_KP_0 ? 0 : scancode - SDL_SCANCODE_KP_1 + 1;
  if (numLock) return 0x60 + digit;
  // Without NumLock the keypad is the cursor block; 5 has no key there.
  const int navigation[10] = {VK_INSERT, VK_END, VK_DOWN, VK_NEXT, VK_LEFT, 0, VK_RIGHT, VK_HOME, VK_UP, VK_PRIOR};
  return navigation[digit];
}

// Left and right Shift, Ctrl and Alt share one code each. Returns 0 for a symbol without a name
// here.
int NamedKey(SDL_Keycode symbol) {
  switch (symbol) {
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_RETURN:
      return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_PAUSE:
      return VK_PAUSE;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_END:
      return VK_END;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_DELETE:
      return VK_DELETE;
    default:
      break;
  }
  // SDL numbers F1 to F12 in a row, so F5 becomes VK_F1 + 4.
  if (symbol >= SDLK_F1 && symbol <= SDLK_F12) return VK_F1 + (symbol - SDLK_F1);
  return 0;
}

// Letters and digits by their place on a US keyboard.
int KeyAtUsPosition(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  // SDL places the 0 key after 9, while in ASCII it comes before 1, so it needs a line of its own.
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

// Decodes UTF-8 and sends one message per character that fits the byte ranges below. Anything
// else, such as the euro sign (U+20AC), is dropped without a substitute.
void AppendText(WindowRecord* window, const char* text, std::deque<Message>& out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t code = *p;
    if (code >= 0x80 && code < 0xC0) {  // a stray continuation byte
      ++p;
      continue;
    }
    int length = code < 0x80 ? 1 : code >= 0xF0 ? 4 : code >= 0xE0 ? 3 : 2;
    // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. For C3
    // A9 that leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    if (length > 1) code &= 0xFFu >> (length + 1);
    int i = 1;
    // The closing NUL is no continuation byte, so a sequence cut off at the end stops here and is
    // not read past.
    for (; i < length && (p[i] & 0xC0) == 0x80; ++i) code = (code << 6) | (p[i] & 0x3F);
    // Skips only the bytes that were used; the one that broke a sequence is read again as a new
    // start.
    p += i;
    if (i < length) continue;  // cut short: not a character
    // One byte per character: printable ASCII, and Latin-1 for the accented letters.
    if ((code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF))
      out.push_back(CharMessage(window, static_cast<uint8_t>(code)));
  }
}

void Activate(WindowRecord* window, bool active, std::deque<Message>& out) {
  // Only changes count, as when the program as a whole gains or loses the focus.
  if (window->lastActivation == int(active)) return;
  // Remembered in the window's record, so a focus loss followed by a minimize sends a single
  // message.
  window->lastActivation = int(active);
  out.push_back(ActivateMessage(window, active));
}

// The same numbering as the script's buttons. Other buttons give -1 and send nothing.
int ButtonIndex(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_MIDDLE:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    default:
      return -1;
  }
}

void TranslateWindowEvent(const SDL_WindowEvent& event, WindowRecord* window, bool scripted, std::deque<Message>& out) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back(Message{window, WM_CLOSE, 0, 0});
      return;
    case SDL_WINDOWEVENT_EXPOSED:
      out.push_back(Message{window, WM_PAINT, 0, 0});
      return;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
      // data1 is the index of the display. Its size is packed with the width low: 1920 x 1080
      // becomes 0x04380780. When the mode cannot be read, no message is sent.
      SDL_DisplayMode mode;
      if (SDL_GetDesktopDisplayMode(event.data1, &mode) == 0)
        out.push_back(Message{window, WM_DISPLAYCHANGE, 16, MakeMessageLong(mode.w, mode.h)});
      return;
    }
    default:
      break;
  }
  // Focus and pointer changes of the real desktop stop here, or they would alter a scripted run.
  if (scripted) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Activate(window, true, out);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      Activate(window, false, out);
      break;
    case SDL_WINDOWEVENT_ENTER:
      out.push_back(SetCursorMessage(window, HTCLIENT, WM_MOUSEMOVE));
      break;
    case SDL_WINDOWEVENT_LEAVE:
      // HTNOWHERE marks the pointer as outside the client area, where entering reports HTCLIENT.
      out.push_back(SetCursorMessage(window, HTNOWHERE, WM_MOUSEMOVE));
      break;
    default:
      break;
  }
}

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode symbol, SDL_Scancode scancode, uint16_t modifiers) {
  int keypad = KeypadKey(scancode, (modifiers & KMOD_NUM) != 0);
  // 0 is a final answer too: keypad 5 without NumLock must not go on to the lookups below.
  if (keypad >= 0) return keypad;
  // Letter keys are coded by their capital, whether or not Shift is held.
  if (symbol >= 'a' && symbol <= 'z') return symbol - 'a' + 'A';
  if (symbol >= '0' && symbol <= '9') return symbol;
  if (int named = NamedKey(symbol)) return named;
  // A layout whose letters are not Latin still needs its letter keys.
  if (symbol >= 0x80) return KeyAtUsPosition(scancode);
  return 0;
}

void TranslateEvent(const SDL_Event& event, WindowRecord* window, bool scripted, std::deque<Message>& out) {
  switch (event.type) {
    case SDL_QUIT:  // the terminal's interrupt or termination signal: close as the close button does
      out.push_back(Message{window, WM_CLOSE, 0, 0});
      return;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, window, scripted, out);
      return;
    default:
      break;
  }
  // What follows comes from the person's keyboard and mouse.
  if (scripted) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& key = event.key.keysym;
      // Only the key itself is sent here; the character it types arrives separately as
      // SDL_TEXTINPUT.
      if (int vk = VirtualKeyFromSdl(key.sym, key.scancode, key.mod))
        out.push_back(
            KeyMessage(window, vk, event.type == SDL_KEYDOWN, (key.mod & KMOD_ALT) != 0, event.key.repeat != 0));
      return;
    }
    case SDL_TEXTINPUT:
      AppendText(window, event.text.text, out);
      return;
    case SDL_MOUSEMOTION: {
      int32_t x = event.motion.x, y = event.motion.y;
      WindowToClient(window, x, y);
      // The cursor message goes ahead of the move, in the same order as a scripted mouse event.
      out.push_back(SetCursorMessage(window, HTCLIENT, WM_MOUSEMOVE));
      out.push_back(MouseMoveMessage(window, x, y));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = ButtonIndex(event.button.button);
      if (button < 0) return;
      int32_t x = event.button.x, y = event.button.y;
      WindowToClient(window, x, y);
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Every second press of a run of clicks is a double click.
      bool doubleClick = down && event.button.clicks >= 2 && event.button.clicks % 2 == 0;
      out.push_back(ButtonMessage(window, button, down, doubleClick, x, y));
      return;
    }
    default:
      return;
  }
}

// Returns true when at least one message was added to out.
bool TakeWindowSystemMessages(std::deque<Message>& out) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  size_t before = out.size();
  SDL_Event event;
  // Stops at the first event that yields messages and leaves the rest with SDL. Events that mean
  // nothing are used up on the way.
  while (out.size() == before && SDL_PollEvent(&event)) {
    if (event.type == SDL_MOUSEMOTION) {
      SDL_Event next;
      // A run of waiting moves shrinks to its newest. Peeking at every type ends the run at any
      // other event, so in move, click, move the click keeps its place.
      while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
             next.type == SDL_MOUSEMOTION)
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    }
    WindowRecord* window = TheWindow();
    // Without a live window the event is dropped and polling goes on.
    if (IsLiveWindow(window)) TranslateEvent(event, window, IsScriptedRun(), out);
  }
  return out.size() > before;
}

}  // namespace platform
