// The help screen: its entry in the main menu, its background and caption, and the way back.
#include "base/menu/help.h"

#include "base/directdrawgraph/surface.h"
#include "base/platform/key_state.h"

using namespace platform;

namespace {

constexpr int32_t kScreenWidth = 640, kScreenHeight = 480;
constexpr int32_t kCaptionX = 165, kCaptionY = 10;

void BlitKeyed(Surface* screen, Surface* picture, int32_t x, int32_t y) {
  if (!screen || !picture) return;
  screen->Blt(x, y, picture, nullptr, true);
}

}  // namespace

MenuHelpScreen::MenuHelpScreen(const char* helpName, int32_t atX, int32_t atY, Menu* owner)
    : MenuScreen(helpName, "help", atX, atY, owner) {
  background.Set((GetMenuFolder() + "back_help").CStr(), false);
  selectedTitle.Set((GetMenuFolder() + name + "_a").CStr(), false);
  caption.Set((GetMenuFolder() + "label\\help").CStr(), false);
  sound = false;
}

bool MenuHelpScreen::Update() {
  MenuScreen::Update();
  return true;
}

bool MenuHelpScreen::Draw() {
  Surface* screen = GetMenuScreenSurface();
  if (!screen) return false;
  if (!IsCurrent()) {
    Surface* title = IsSelected() && IsUsablePicture(selectedTitle.Get()) ? selectedTitle.Get() : label.Get();
    BlitKeyed(screen, title, x, y);
    return true;
  }
  if (Surface* back = background.Get()) {
    BlitKeyed(screen, back, (kScreenWidth - static_cast<int32_t>(back->GetWidth())) / 2,
              (kScreenHeight - static_cast<int32_t>(back->GetHeight())) / 2);
  }
  BlitKeyed(screen, caption.Get(), kCaptionX, kCaptionY);
  return true;
}

void MenuHelpScreen::OnKey(int virtualKey, bool down) {
  if (!down) return;
  if (virtualKey == VK_ESCAPE || virtualKey == VK_RETURN || virtualKey == VK_SPACE) MenuGoBack(this);
}

void MenuHelpScreen::OnClick(int32_t, int32_t, bool) { MenuGoBack(this); }
