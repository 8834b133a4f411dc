// Display: the screen, one per run: the 16-bit screen surface everything is drawn into, the view scrolled over
// it, presenting, the background picture and the cursor.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/rect.h"
#include "base/directdrawgraph/ref_counting.h"

class Surface;

class Display : public RefObject {
 public:
  // Sets the video up again in the other mode, keeping the screen, the view, the background and the cursor.
  virtual int32_t SetFullScreen(bool fullScreen) = 0;
  // None means the whole logical screen.
  virtual void SetViewRect(const Rect* rect) = 0;
  virtual void GetViewRect(Rect* rect) = 0;
  // The cursor into the back buffer, the back buffer onto the monitor, then the next frame's background into it.
  virtual bool Present() = 0;
  // Copies the surface (or the rectangle of it) into the back buffer at (x, y); with the background on, black
  // pixels are left out so that it shows through.
  virtual bool DrawToBack(int32_t x, int32_t y, Surface* surface, const Rect* sourceRect) = 0;
  // The visible part of the screen into the target at (0, 0), black not copied.
  virtual bool GrabView(Surface* target) = 0;
  virtual bool GrabViewFaded(Surface* target, int32_t x, int32_t y) = 0;
  virtual bool MakeFaded(Surface* destination, Surface* source, const Rect* sourceRect) = 0;
  virtual int32_t ClearPrimary() = 0;
  // No reference added.
  virtual Surface* GetScreen() = 0;
  virtual bool ResizeScreen(uint32_t width, uint32_t height) = 0;
  // The logical screen given at construction.
  virtual int32_t GetWidth() = 0;
  virtual int32_t GetHeight() = 0;
  virtual bool IsFullScreen() = 0;
  virtual bool IsPageFlipping() = 0;
  // Rectangles that only touch the view count as meeting it.
  virtual bool IntersectsView(const Rect* rect) = 0;
  virtual bool IsVisible(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual void SetAddBackEnabled(bool enabled) = 0;
  // The switch only: whether a background picture is loaded plays no part.
  virtual bool IsAddBackEnabled() = 0;
  virtual bool LoadAddBack(const char* path) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual bool IsCursorVisible() = 0;
};
