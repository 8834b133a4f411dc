// The two-button windows.
#include "base/menu/windows/question_windows.h"

#include <cstdlib>

#include "base/directdrawgraph/sprite.h"
#include "base/framework/frame_timer.h"
#include "base/menu/menu_sounds.h"
#include "base/platform/key_state.h"

using namespace platform;

// Asks the player to choose between two buttons and turns the focused one into a command on
// closing. Keys and clicks set the focus first and then call WindowClose, and OnClose reads the
// focus, so that order must be kept. The hero window builds on this: it sends the chosen button's
// command as the argument of "new_game", tracks cancelling with its own flag and animates the
// focused hero.
YesNoWindow::YesNoWindow(const char* background, const char* caption, const char* yesImage, const char* noImage,
                         const char* yesCommand, const char* noCommand, int32_t x, int32_t y)
    : DialogWindow(background, x, y) {
  captionWidget = AddImage(100, 54, y + 50, caption);
  yesButton = AddButton(100, 47, y + 160, yesImage, yesCommand, false);
  noButton = AddButton(101, 238, y + 160, noImage, noCommand, false);
  SetFocus(yesButton);
}

bool YesNoWindow::Show(bool overGame) {
  SetFocus(yesButton);
  return DialogWindow::Show(overGame);
}

bool YesNoWindow::OnClose() { return SendFocusedCommand(); }

void YesNoWindow::OnKey(int key, bool down) {
  if (!down) return;
  switch (key) {
    case 'Y':
      SetFocus(yesButton);
      WindowClose(this);
      break;
    case 'N':
    case VK_ESCAPE:
    case VK_F10:
      SetFocus(noButton);
      WindowClose(this);
      break;
    case VK_RETURN:
    case VK_SPACE:
      WindowClose(this);
      break;
    case VK_LEFT:
      SetFocus(yesButton);
      PlayButtonSelectSound();
      break;
    case VK_RIGHT:
      SetFocus(noButton);
      PlayButtonSelectSound();
      break;
    default:
      break;
  }
}

void YesNoWindow::OnClick(int mx, int my, bool) {
  // The highlight is left alone: the window closes at once.
  Widget* chosen = yesButton->Contains(mx, my) ? yesButton : noButton->Contains(mx, my) ? noButton : nullptr;
  if (!chosen) return;
  focusedWidget = chosen;
  WindowClose(this);
}

HeroSelectWindow::HeroSelectWindow(const char* background, int32_t x, int32_t y)
    : YesNoWindow(background, "label\\info_choose_hero", "button\\max", "button\\maya", "boy", "maya", x, y) {
  captionWidget->Offset(0, -24);
}

void HeroSelectWindow::OnKey(int key, bool down) {
  // Esc and F10 are caught before the base class sees them: there they would focus the second
  // button, and closing would start a game with "maya".
  if (down && (key == VK_ESCAPE || key == VK_F10)) {
    cancelled = true;
    WindowClose(this);
    return;
  }
  cancelled = false;
  YesNoWindow::OnKey(key, down);
}

bool HeroSelectWindow::OnClose() {
  if (!cancelled && WindowCommandSink) {
    const char* hero = FocusedCommand();
    SendWindowCommand("new_game", hero ? hero : "");
  }
  // Reset for the next showing, since a click closes the window without passing through OnKey,
  // where the flag is otherwise cleared.
  cancelled = false;
  return true;
}

namespace {

// One frame of the sprite into the shared surface; a sprite that cannot be made is not drawn.
void DrawHero(SpriteHandle& handle, int32_t x, int32_t y, uint32_t frame) {
  Sprite* sprite = handle.Get();
  if (!sprite) return;
  Surface* target = sprite->GetTarget();
  sprite->SetTarget(SharedWindowSurface);
  sprite->Draw(x, y, frame);
  sprite->SetTarget(target);
}

}  // namespace

bool HeroSelectWindow::Draw() {
  bool drawn = DialogWindow::Draw();
  if (!SharedWindowSurface) return drawn;
  // The standing step runs 3, 2, 1, 0, 1, 2 and repeats: at t = 1, int(5 * t) % 6 is 5, which
  // gives 2, while the running step is 10 % 8 = 2. The boy's frames are offset by 4 and 8, so he
  // stands with frames 4 to 7 and runs with 8 to 15.
  float t = GetFrameTimer()->currentTime;
  // Standing heroes turn from one side to the other and back at 5 steps a second; running ones loop at 10.
  uint32_t stand = uint32_t(std::abs(3 - int(5 * t) % 6));
  uint32_t run = uint32_t(int(10 * t) % 8);
  if (focusedWidget == yesButton)
    DrawHero(boyRun, x + 80, y + 80, run + 8);
  else
    DrawHero(boyStand, x + 80, y + 80, stand + 4);
  if (focusedWidget == noButton)
    DrawHero(girlRun, x + 270, y + 80, run);
  else
    DrawHero(girlStand, x + 270, y + 80, stand);
  return drawn;
}
