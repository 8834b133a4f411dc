// The one-button windows.
#include "base/menu/windows/message_windows.h"

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"

namespace {

// Caption and button places, relative to the window.
constexpr int32_t kCaptionX = 54, kCaptionY = 50;
constexpr int32_t kButtonX = 143, kButtonY = 160;

bool SendUnlessEmpty(const MiniString& command) {
  if (command.Empty() || !WindowCommandSink) return false;
  SendWindowCommand(command.CStr());
  return true;
}

// The display's view, or false without a display.
bool ViewSize(int32_t* width, int32_t* height) {
  Display* display = GetGraph()->GetDisplay();
  if (!display) return false;
  Rect view;
  display->GetViewRect(&view);
  *width = view.right - view.left;
  *height = view.bottom - view.top;
  return true;
}

}  // namespace

MessageWindow::MessageWindow(const char* background, const char* caption, const char* button, const char* windowCommand,
                             int32_t x, int32_t y)
    : DialogWindow(background, x, y), command(windowCommand ? windowCommand : "") {
  AddImage(100, kCaptionX, y + kCaptionY, caption);
  AddButton(101, kButtonX, y + kButtonY, button, windowCommand, true);
}

bool MessageWindow::OnClose() { return SendUnlessEmpty(command); }

LevelCompleteWindow::LevelCompleteWindow(const char* background, const char* caption, const char* buttonImage,
                                         const char* windowCommand, int32_t x, int32_t y)
    : DialogWindow(background, x, y), command(windowCommand ? windowCommand : "") {
  AddImage(100, kCaptionX, y + kCaptionY, caption);
  button = AddButton(101, kButtonX, y + kButtonY, buttonImage, windowCommand, true);
}

void LevelCompleteWindow::SetPicture(const char* path) { pictureName = path ? path : ""; }

Surface* LevelCompleteWindow::ShownPicture() {
  if (pictureName.Empty()) return nullptr;
  return LoadedPicture(picture);
}

bool LevelCompleteWindow::Show(bool overGame) {
  // The name is taken as it is: the game passes a path in the data folder.
  picture.Set(pictureName.CStr(), false);
  // The button is placed after the window has been laid out: placed before the first show, the layout would
  // offset a place computed from the view by the window's position too, and push the button off the screen.
  bool shown = DialogWindow::Show(overGame);
  button->MoveTo(x + kButtonX, y + kButtonY);
  int32_t viewWidth, viewHeight;
  if (Surface* surface = ShownPicture(); surface && ViewSize(&viewWidth, &viewHeight)) {
    int32_t height = int32_t(surface->GetHeight());
    button->MoveTo(x + kButtonX, (viewHeight - height) / 2 + height + 8);
  }
  return shown;
}

bool LevelCompleteWindow::OnClose() { return SendUnlessEmpty(command); }

bool LevelCompleteWindow::Draw() {
  Surface* surface = ShownPicture();
  int32_t viewWidth, viewHeight;
  if (!surface || !LoadedPicture(background) || !SharedWindowSurface || !ViewSize(&viewWidth, &viewHeight))
    return DialogWindow::Draw();
  SharedWindowSurface->Blt((viewWidth - int32_t(surface->GetWidth())) / 2,
                           (viewHeight - int32_t(surface->GetHeight())) / 2, surface, nullptr, true);
  button->Draw();
  return true;
}
