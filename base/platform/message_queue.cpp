// The pump: quit first, then the layer's queue, then the window system; dispatch keeps the input state.
#include "base/platform/message_queue.h"

#include <deque>

#include "base/platform/key_state.h"
#include "base/platform/script.h"
#include "base/platform/sdl_input.h"
#include "base/platform/window.h"

namespace platform {
namespace {

// TakeMessage hands out one message per call, and DispatchMessage records its keys, buttons and
// mouse position before passing it to the window. Input state therefore follows dispatch, not
// arrival: a message still waiting in the queue has changed neither IsKeyDown nor
// GetMousePosition.
std::deque<Message> queue;
bool quitPosted = false;
int quitCode = 0;
int32_t mouseX = 0;
int32_t mouseY = 0;

void RecordMouse(MessageLong lParam) {
  // The signed cast keeps positions left of or above the origin negative: a low word of 0xFFFF
  // reads as -1.
  mouseX = static_cast<int16_t>(LowWord(lParam));
  mouseY = static_cast<int16_t>(HighWord(lParam));
}

void RecordInput(const Message& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      SetKeyDown(static_cast<int>(message.wParam), message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN);
      break;
    case WM_MOUSEMOVE:
      RecordMouse(message.lParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP: {
      uint32_t offset = message.message - WM_LBUTTONDOWN;  // three messages per button: down, up, double
      const int buttons[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
      // WM_RBUTTONUP has offset 4: 4 / 3 = 1 picks VK_RBUTTON and 4 % 3 = 1 means up. A double
      // click, remainder 2, counts as held.
      SetKeyDown(buttons[offset / 3], offset % 3 != 1);
      RecordMouse(message.lParam);
      break;
    }
    case WM_ACTIVATEAPP:
      // Releases that happen while another program has the focus never arrive.
      if (message.wParam == 0) ReleaseAllKeys();
      break;
    default:
      break;
  }
}

}  // namespace

bool TakeMessage(Message& message) {
  if (quitPosted) {
    // Cleared so that one post yields one WM_QUIT; messages still queued stay there behind it.
    quitPosted = false;
    message = Message{nullptr, WM_QUIT, static_cast<MessageParam>(quitCode), 0};
    ScriptLoopEnds();
    return true;
  }
  ScriptQueueDueMessages();
  // Asked only when the queue is empty, so messages already posted go first.
  if (queue.empty()) TakeWindowSystemMessages(queue);
  if (!queue.empty()) {
    message = queue.front();
    queue.pop_front();
    return true;
  }
  ScriptPassRuns();
  return false;
}

void PostMessage(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam) {
  queue.push_back(Message{window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}

MessageResult DispatchMessage(const Message& message) {
  // A message for a window that is no longer live is dropped before it can change the held keys.
  if (!IsLiveWindow(message.window)) return 0;
  RecordInput(message);
  return SendMessage(message.window, message.message, message.wParam, message.lParam);
}

void GetMousePosition(int32_t& x, int32_t& y) {
  x = mouseX;
  y = mouseY;
}

}  // namespace platform
