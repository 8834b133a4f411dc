// The dialog window framework: one open window at a time over a blurred backdrop, its widgets, and the module
// functions through which the application drives it.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/menu/image_handle.h"

class CommandHandler;
class Surface;

class Window {
 public:
  // A negative coordinate asks for centring on that axis at the first show.
  Window(int32_t x, int32_t y);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();
  virtual bool Show(bool overGame) = 0;
  // Called by WindowClose before the window leaves.
  virtual bool OnClose() = 0;
  virtual bool Update(float dt, float clock) = 0;
  virtual bool Draw() = 0;
  virtual void OnKey(int key, bool down) = 0;
  virtual void OnChar(uint8_t character) = 0;
  virtual void OnMouseMove(int x, int y) = 0;
  virtual void OnClick(int x, int y, bool doubleClick) = 0;

  int32_t x;
  int32_t y;
  bool firstShow = true;
  // Closing sends "hide_a_cursor_if_game".
  bool hideCursor = true;
};

// The open window, or none.
extern Window* CurrentWindow;
// The one 640 x 480 surface every window draws into over its backdrop; it lives while any window exists.
extern Surface* SharedWindowSurface;
// Where the windows' commands go; none drops them.
extern CommandHandler* WindowCommandSink;

// The picture when it loads and is usable, else null.
Surface* LoadedPicture(ImageHandle& picture);
// The picture keyed at (x, y) into the shared surface when it loads; false only without the shared surface.
bool DrawIntoSharedSurface(ImageHandle& picture, int32_t x, int32_t y);

// The sink's answer to the command; false, and nothing sent, without a sink.
bool SendWindowCommand(const char* name, const char* argument = nullptr);

// The closing sequence; returns the window's OnClose result. A window opened by OnClose stays open.
bool WindowClose(Window* window);
void WindowClearCurrent();
bool WindowUpdate(float dt, float clock);
// The open window into the shared surface, and the shared surface into the back buffer.
bool WindowDraw();
void WindowKey(int key, bool down);
void WindowChar(uint8_t character);
void WindowMouseMove(int x, int y);
void WindowClick(int x, int y, bool doubleClick);

// An element of a dialog window. Its rectangle is relative to the window until the first show lays it out.
class Widget {
 public:
  enum Kind { kImage = 0, kButton = 2 };

  Widget(int kind, uint32_t id, int32_t x, int32_t y, bool focused);
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  virtual ~Widget();
  virtual bool Draw();
  // Takes the size of the picture; nothing when it cannot be loaded.
  virtual void UpdateSize() = 0;

  // All four edges count as inside; an empty rectangle contains nothing.
  bool Contains(int x, int y) const;
  void Offset(int dx, int dy);
  // Sizes an empty rectangle first, then keeps the size.
  void MoveTo(int x, int y);

  int kind;
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  bool focused;
  bool enabled = true;
  uint32_t id;

 protected:
  void SizeFrom(ImageHandle& picture);
};

class ImageWidget : public Widget {
 public:
  ImageWidget(uint32_t id, int32_t x, int32_t y, const char* name);
  bool Draw() override;
  void UpdateSize() override;

  MiniString name;
  ImageHandle image;
};

// Draws name + "_a" while focused.
class ButtonWidget : public Widget {
 public:
  ButtonWidget(uint32_t id, int32_t x, int32_t y, const char* name, const char* command, bool focused);
  bool Draw() override;
  void UpdateSize() override;

  MiniString name;
  MiniString command;
  ImageHandle normal;
  ImageHandle selected;
};

// The base of every concrete window: a background picture with widgets, centred and laid out at the first
// show, with the focus moved by keys and the mouse.
class DialogWindow : public Window {
 public:
  DialogWindow(const char* background, int32_t x, int32_t y);
  ~DialogWindow() override;

  // Positions are relative to the window's top-left corner.
  ButtonWidget* AddButton(uint32_t id, int32_t x, int32_t y, const char* image, const char* command, bool focused);
  ImageWidget* AddImage(uint32_t id, int32_t x, int32_t y, const char* image);
  void SetFocus(Widget* widget);
  // The next enabled widget after the focused one, without wrap-around; none leaves the focus as it is.
  Widget* FocusNext();
  Widget* FocusPrev();
  // The list's size when nothing in it is focused.
  uint32_t FocusIndex() const;

  bool Show(bool overGame) override;
  bool OnClose() override;
  bool Update(float dt, float clock) override;
  bool Draw() override;
  void OnKey(int key, bool down) override;
  void OnChar(uint8_t character) override;
  void OnMouseMove(int x, int y) override;
  void OnClick(int x, int y, bool doubleClick) override;

  // In insertion order: the focus order and the drawing order.
  MiniVector<Widget*> widgets;
  Widget* focusedWidget = nullptr;
  ImageHandle background;

 protected:
  // The focused widget's command when it is a button, else null.
  const char* FocusedCommand() const;
  // Sends the focused button's command, an empty one too; false without a sink or a focused button.
  bool SendFocusedCommand();
  // Up, Down, Home and End move the focus through the list after the select sound; false for other keys.
  bool MoveFocusByKey(int key);

 private:
  void LayOut(Surface* picture);
  void TakeBackdrop(bool overGame);
};
