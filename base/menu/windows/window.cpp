// The dialog window framework.
#include "base/menu/windows/window.h"

#include "base/common/folders.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/graph_creator.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/command_handler.h"
#include "base/menu/menu_sounds.h"
#include "base/platform/key_state.h"
#include "base/qv/game/game.h"

using namespace platform;

// Runs one dialog window at a time: the module functions pass the application's updates, keys and
// mouse events to CurrentWindow, which Show sets and WindowClose clears. Show fills the shared
// surface with a blurred backdrop once, Draw paints the background and the widgets over it, and
// WindowDraw copies the result to the back buffer. Keys and the mouse only move focusedWidget; a
// closing key or a click then goes through WindowClose to OnClose, where a derived window can act
// on the focused button.
Window* CurrentWindow = nullptr;
Surface* SharedWindowSurface = nullptr;
CommandHandler* WindowCommandSink = nullptr;

namespace {

// The shared surface is counted by the windows alive rather than by its own count, so nothing else that
// happens to hold it can keep it beyond the last window.
int liveWindows = 0;

Display* CurrentDisplay() { return GetGraph()->GetDisplay(); }

}  // namespace

Surface* LoadedPicture(ImageHandle& picture) {
  Surface* surface = picture.Get();
  return IsUsablePicture(surface) ? surface : nullptr;
}

bool DrawIntoSharedSurface(ImageHandle& picture, int32_t x, int32_t y) {
  if (!SharedWindowSurface) return false;
  if (Surface* surface = picture.Get()) SharedWindowSurface->Blt(x, y, surface, nullptr, true);
  return true;
}

bool SendWindowCommand(const char* name, const char* argument) {
  return WindowCommandSink && WindowCommandSink->Command(name, argument);
}

Window::Window(int32_t windowX, int32_t windowY) : x(windowX), y(windowY) {
  ++liveWindows;
  // The first window creates the surface and later ones share it. If it is null, the next window
  // constructed tries again.
  if (!SharedWindowSurface) SharedWindowSurface = GetGraph()->NewSurface(640, 480);
}

Window::~Window() {
  // Without this the module functions would go on calling a destroyed window.
  if (CurrentWindow == this) CurrentWindow = nullptr;
  if (--liveWindows > 0 || !SharedWindowSurface) return;
  // The surface is released only while the graph creator lives; after that the pointer is just
  // dropped.
  if (LiveGraphCreator()) SharedWindowSurface->Release();
  SharedWindowSurface = nullptr;
}

bool WindowClose(Window* window) {
  PlayButtonPushSound();
  bool result = window->OnClose();
  // The window is still read here, so OnClose must not delete it, though it may change hideCursor
  // to decide whether the command is sent.
  if (window->hideCursor) SendWindowCommand("hide_a_cursor_if_game");
  // OnClose may have opened another window, which stays open.
  if (CurrentWindow == window) CurrentWindow = nullptr;
  return result;
}

void WindowClearCurrent() { CurrentWindow = nullptr; }

bool WindowUpdate(float dt, float clock) { return CurrentWindow && CurrentWindow->Update(dt, clock); }

bool WindowDraw() {
  if (!CurrentWindow) return false;
  CurrentWindow->Draw();
  Display* display = CurrentDisplay();
  // This runs whatever Draw returned, so a window whose background failed to load still shows its
  // backdrop.
  if (SharedWindowSurface && display) display->DrawToBack(0, 0, SharedWindowSurface, nullptr);
  return true;
}

void WindowKey(int key, bool down) {
  if (CurrentWindow) CurrentWindow->OnKey(key, down);
}

void WindowChar(uint8_t character) {
  if (CurrentWindow) CurrentWindow->OnChar(character);
}

void WindowMouseMove(int x, int y) {
  if (CurrentWindow) CurrentWindow->OnMouseMove(x, y);
}

void WindowClick(int x, int y, bool doubleClick) {
  if (CurrentWindow) CurrentWindow->OnClick(x, y, doubleClick);
}

Widget::Widget(int widgetKind, uint32_t widgetId, int32_t x, int32_t y, bool isFocused)
    : kind(widgetKind), left(x), top(y), right(x), bottom(y), focused(isFocused), id(widgetId) {}

Widget::~Widget() = default;

bool Widget::Draw() { return true; }

bool Widget::Contains(int x, int y) const {
  return left < right && top < bottom && left <= x && x <= right && top <= y && y <= bottom;
}

void Widget::Offset(int dx, int dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
}

// A rectangle at (10, 20) sized 100 x 30 and moved to (50, 60) is shifted by (40, 40) and ends at
// (150, 90). If the picture cannot be loaded, the empty rectangle is moved all the same.
void Widget::MoveTo(int x, int y) {
  if (left == right || top == bottom) UpdateSize();
  Offset(x - left, y - top);
}

void Widget::SizeFrom(ImageHandle& picture) {
  Surface* surface = picture.Get();
  // The old rectangle stays. For a new widget that is an empty one, which Contains never matches,
  // so the mouse cannot reach it.
  if (!surface) return;
  right = left + int32_t(surface->GetWidth());
  bottom = top + int32_t(surface->GetHeight());
}

ImageWidget::ImageWidget(uint32_t widgetId, int32_t x, int32_t y, const char* imageName)
    : Widget(kImage, widgetId, x, y, false), name(imageName) {
  // Being disabled keeps pictures out of the Up and Down order and away from the mouse.
  enabled = false;
  image.Set((GetMenuPath() + name).CStr(), false);
}

bool ImageWidget::Draw() { return DrawIntoSharedSurface(image, left, top); }

void ImageWidget::UpdateSize() { SizeFrom(image); }

ButtonWidget::ButtonWidget(uint32_t widgetId, int32_t x, int32_t y, const char* imageName, const char* buttonCommand,
                           bool isFocused)
    : Widget(kButton, widgetId, x, y, isFocused), name(imageName), command(buttonCommand ? buttonCommand : "") {
  normal.Set((GetMenuPath() + name).CStr(), false);
  selected.Set((GetMenuPath() + name + "_a").CStr(), false);
}

bool ButtonWidget::Draw() { return DrawIntoSharedSurface(focused ? selected : normal, left, top); }

// Measured from the unfocused picture alone, so the area that takes the mouse does not change with
// the focus.
void ButtonWidget::UpdateSize() { SizeFrom(normal); }

DialogWindow::DialogWindow(const char* backgroundName, int32_t windowX, int32_t windowY) : Window(windowX, windowY) {
  background.Set((GetMenuPath() + backgroundName).CStr(), false);
}

DialogWindow::~DialogWindow() {
  // The window owns its widgets; the pointers that AddButton and AddImage return are valid only as
  // long as it lives.
  for (Widget* widget : widgets) delete widget;
}

// The focused argument only selects the picture drawn. It leaves focusedWidget alone, so FocusNext
// and FocusPrev do nothing until SetFocus has been given a widget.
ButtonWidget* DialogWindow::AddButton(uint32_t id, int32_t bx, int32_t by, const char* image, const char* command,
                                      bool focused) {
  ButtonWidget* button = new ButtonWidget(id, bx, by, image, command, focused);
  widgets.PushBack(button);
  return button;
}

ImageWidget* DialogWindow::AddImage(uint32_t id, int32_t ix, int32_t iy, const char* image) {
  ImageWidget* picture = new ImageWidget(id, ix, iy, image);
  widgets.PushBack(picture);
  return picture;
}

void DialogWindow::SetFocus(Widget* widget) {
  if (!widget || widget == focusedWidget) return;
  if (focusedWidget && focusedWidget->enabled) focusedWidget->focused = false;
  if (widget->enabled) widget->focused = true;
  // A disabled widget still holds the focus, only without the highlight.
  focusedWidget = widget;
}

uint32_t DialogWindow::FocusIndex() const {
  for (size_t i = 0; i < widgets.Size(); ++i)
    if (widgets[i] == focusedWidget) return uint32_t(i);
  return uint32_t(widgets.Size());
}

Widget* DialogWindow::FocusNext() {
  if (!focusedWidget) return nullptr;
  // With the focus on 1 and widget 2 disabled, the search goes on to 3. A focused widget outside
  // the list has the list's size as its index, so nothing is searched.
  for (size_t i = size_t(FocusIndex()) + 1; i < widgets.Size(); ++i)
    if (widgets[i]->enabled) {
      SetFocus(widgets[i]);
      return widgets[i];
    }
  return nullptr;
}

Widget* DialogWindow::FocusPrev() {
  if (!focusedWidget) return nullptr;
  // The test comes before the decrement: from index 2 it looks at 1, then 0, and from index 0 it
  // ends at once.
  for (size_t i = FocusIndex(); i-- > 0;)
    if (widgets[i]->enabled) {
      SetFocus(widgets[i]);
      return widgets[i];
    }
  return nullptr;
}

bool DialogWindow::Show(bool overGame) {
  if (CurrentWindow == this) return false;
  // The window that was open leaves silently: no close, no sound, no command.
  if (CurrentWindow) WindowClearCurrent();
  CurrentWindow = this;
  SendWindowCommand("show_a_cursor");
  Surface* picture = LoadedPicture(background);
  // Done once only, because LayOut adds the window's position to each rectangle and a second pass
  // would shift the widgets again.
  if (picture && firstShow) LayOut(picture);
  // Also when the background failed: such a window is never laid out.
  firstShow = false;
  // TakeBackdrop uses the display unchecked, so this test must come first. The window is already
  // current when false is returned here.
  if (!CurrentDisplay()) return false;
  TakeBackdrop(overGame);
  return true;
}

// A 300 x 200 picture with both coordinates negative is placed at (170, 140), and a button added
// at (20, 30) then lies at (190, 170). The position must be settled before the widgets are offset
// by it.
void DialogWindow::LayOut(Surface* picture) {
  if (x < 0) x = (640 - int32_t(picture->GetWidth())) / 2;
  if (y < 0) y = (480 - int32_t(picture->GetHeight())) / 2;
  for (Widget* widget : widgets) {
    widget->Offset(x, y);
    widget->UpdateSize();
  }
}

void DialogWindow::TakeBackdrop(bool overGame) {
  if (!SharedWindowSurface) return;
  // Asking for the game's picture when no game exists falls back to the faded view.
  Game* game = overGame ? GetGame() : nullptr;
  if (game)
    game->DrawToSurface(SharedWindowSurface);
  else
    CurrentDisplay()->GrabViewFaded(SharedWindowSurface, 0, 0);
  SharedWindowSurface->Blur();
}

bool DialogWindow::OnClose() { return true; }

bool DialogWindow::Update(float, float) { return true; }

bool DialogWindow::Draw() {
  if (!SharedWindowSurface || !LoadedPicture(background)) return false;
  DrawIntoSharedSurface(background, x, y);
  for (Widget* widget : widgets) widget->Draw();
  return true;
}

void DialogWindow::OnKey(int key, bool down) {
  // Only the press counts, so letting the key go does not close anything.
  if (down && (key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE || key == VK_F10)) WindowClose(this);
}

void DialogWindow::OnChar(uint8_t) {}

void DialogWindow::OnMouseMove(int mx, int my) {
  // With overlapping buttons the last one wins.
  for (Widget* widget : widgets) {
    if (widget->kind != Widget::kButton || !widget->enabled || !widget->Contains(mx, my)) continue;
    // Compared before SetFocus changes the focus, so the sound marks a change and stays silent
    // while the mouse moves within one button.
    if (widget != focusedWidget) PlayButtonSelectSound();
    SetFocus(widget);
  }
}

void DialogWindow::OnClick(int mx, int my, bool) {
  for (Widget* widget : widgets) {
    if (widget->kind != Widget::kButton || !widget->enabled || !widget->Contains(mx, my)) continue;
    // The focus must be set before closing, since OnClose may look up the focused button's
    // command.
    SetFocus(widget);
    WindowClose(this);
    // One click closes once, even where buttons overlap.
    return;
  }
}

const char* DialogWindow::FocusedCommand() const {
  if (!focusedWidget || focusedWidget->kind != Widget::kButton) return nullptr;
  // The kind check is what makes the cast valid. The text belongs to the button, so it must not be
  // kept beyond the button's life.
  return static_cast<ButtonWidget*>(focusedWidget)->command.CStr();
}

bool DialogWindow::SendFocusedCommand() {
  const char* command = FocusedCommand();
  if (!WindowCommandSink || !command) return false;
  SendWindowCommand(command);
  // True means the command was sent, not that the sink accepted it.
  return true;
}

bool DialogWindow::MoveFocusByKey(int key) {
  if (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END) return false;
  // Plays even when the focus is already at the end of the list and stays there.
  PlayButtonSelectSound();
  if (key == VK_UP) FocusPrev();
  if (key == VK_DOWN) FocusNext();
  // Home and End take the first or last widget even if it is disabled, and they work without a
  // previous focus, unlike Up and Down.
  if (key == VK_HOME && !widgets.Empty()) SetFocus(widgets[0]);
  if (key == VK_END && !widgets.Empty()) SetFocus(widgets[widgets.Size() - 1]);
  return true;
}
