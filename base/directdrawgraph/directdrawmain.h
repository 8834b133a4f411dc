// DD_Display: the display on the platform layer's video: the screen surface and its view, the copy into the
// back buffer, presenting, the background and the cursor.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/surface_16.h"

class DD_AddBack;
class DD_Cursor;

class DD_Display : public RefCountImpl<Display> {
 public:
  // Publishes itself as the one display; a failed video set-up leaves a display that presents nothing. Full
  // screen covers the desktop at its own depth, so the bits per pixel asked for change nothing.
  DD_Display(void* window, int32_t width, int32_t height, bool fullScreen, int32_t bitsPerPixel);
  ~DD_Display() override;
  DD_Display(const DD_Display&) = delete;
  DD_Display& operator=(const DD_Display&) = delete;

  int32_t SetFullScreen(bool fullScreen) override;
  void SetViewRect(const Rect* rect) override;
  void GetViewRect(Rect* rect) override;
  bool Present() override;
  bool DrawToBack(int32_t x, int32_t y, Surface* surface, const Rect* sourceRect) override;
  bool GrabView(Surface* target) override;
  bool GrabViewFaded(Surface* target, int32_t x, int32_t y) override;
  bool MakeFaded(Surface* destination, Surface* source, const Rect* sourceRect) override;
  int32_t ClearPrimary() override;
  Surface* GetScreen() override { return screen; }
  bool ResizeScreen(uint32_t width, uint32_t height) override;
  int32_t GetWidth() override { return width; }
  int32_t GetHeight() override { return height; }
  bool IsFullScreen() override { return fullScreen; }
  bool IsPageFlipping() override { return fullScreen && pageFlipping; }
  bool IntersectsView(const Rect* rect) override;
  bool IsVisible(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void SetAddBackEnabled(bool enabled) override { addBackEnabled = enabled; }
  bool IsAddBackEnabled() override { return addBackEnabled; }
  bool LoadAddBack(const char* path) override;
  void SetCursorVisible(bool visible) override { cursorVisible = visible; }
  bool IsCursorVisible() override { return cursorVisible; }

  // For the tile layer: the part of the background that lies behind a 32 x 32 cell at (x, y) of the screen
  // surface, painted there unkeyed.
  void DrawAddBackAt(int32_t x, int32_t y);

 private:
  // The names of the set-up and tear-down the display always had; they open and close the layer's video.
  int32_t InitDirectDraw();
  void ReleaseDirectDraw();
  void DrawCursor(const PixelTarget& back);
  void DrawAddBack(const PixelTarget& back);

  void* window;
  int32_t width;
  int32_t height;
  bool fullScreen;
  bool pageFlipping = true;
  bool videoOpen = false;  // stands for the primary surface and the back buffer
  Surface16Base* screen = nullptr;
  Rect view;
  DD_AddBack* addBack = nullptr;
  bool addBackEnabled = false;
  DD_Cursor* cursor = nullptr;
  bool cursorVisible = true;
  uint32_t addBackX = 0;  // the background's top left shown, set by every Present
  uint32_t addBackY = 0;
};
