// Shared by the display, sprite, tile and font tests: pictures written at test time from a pixel function, a
// display on a window of the window system (the dummy driver under CTest), and pixel access.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"
#include "base/platform/input_messages.h"
#include "base/platform/message_queue.h"
#include "base/platform/video.h"
#include "base/platform/window.h"
#include "support/test_folder.h"

using PixelFunction = std::function<uint16_t(int x, int y)>;

inline void Paint(Surface* surface, const PixelFunction& pixel) {
  uint16_t* p = static_cast<uint16_t*>(surface->GetBits());
  for (uint32_t y = 0; y < surface->GetHeight(); ++y)
    for (uint32_t x = 0; x < surface->GetWidth(); ++x) p[y * surface->GetWidth() + x] = pixel(int(x), int(y));
}

// A 24-bit BMP of the 565 pixels; reading it back gives the same pixels, since writing drops exactly the bits
// that reading fills with zeros.
inline void WritePicture(const std::string& name, int width, int height, const PixelFunction& pixel) {
  size_t slash = name.rfind('/');
  if (slash != std::string::npos) { ASSERT_EQ(RunInTestFolder("mkdir -p '" + name.substr(0, slash) + "'"), 0); }
  Surface16Base picture{uint32_t(width), uint32_t(height)};
  Paint(&picture, pixel);
  ASSERT_TRUE(picture.SaveBmp(name.c_str())) << name;
}

using Cells = std::set<std::pair<int, int>>;

// The cells the layer's latest draw painted, as (column, row).
inline Cells Drawn(Tiles* tiles) {
  Cells drawn;
  for (int row = 0; row < tiles->GetRows(); ++row)
    for (int column = 0; column < tiles->GetCols(); ++column)
      if (tiles->IsDrawn(column, row)) drawn.insert({column, row});
  return drawn;
}

inline uint16_t PixelAt(Surface* surface, int x, int y) { return surface->GetPixel(x, y); }

inline uint16_t BackPixel(int x, int y) { return platform::BackBuffer()[y * platform::kBackBufferWidth + x]; }

// The presented frame's pixel as 565 again (the widening repeats the top bits, so the top bits are the pixel).
inline uint16_t ShownPixel(int x, int y) {
  uint32_t p = platform::PresentedFrame()[y * platform::kBackBufferWidth + x];
  return static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F));
}

inline platform::MessageResult TestWindowProcedure(platform::WindowHandle window, uint32_t message,
                                                   platform::MessageParam wParam, platform::MessageLong lParam) {
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

// A shown window with the given client size, or null.
inline platform::WindowHandle OpenTestWindow(int width = 640, int height = 480) {
  if (!platform::RegisterWindowClass("test", TestWindowProcedure)) return nullptr;
  platform::WindowHandle window =
      platform::OpenWindow(0, "test", "test", platform::WS_OVERLAPPEDWINDOW, 0, 0, width, height);
  if (window) platform::ShowWindow(window);
  return window;
}

// The window of the last OpenDisplay.
inline platform::WindowHandle& DisplayWindow() {
  static platform::WindowHandle window = nullptr;
  return window;
}

// The one display on a new window (or on none, when windowless), with the view over the whole screen.
inline Display* OpenDisplay(int clientWidth = 640, int clientHeight = 480, bool windowless = false) {
  platform::WindowHandle window = windowless ? nullptr : OpenTestWindow(clientWidth, clientHeight);
  DisplayWindow() = window;
  if (!windowless && !window) return nullptr;
  Display* display = GetGraph()->CreateDisplay(window, 640, 480, false, 16);
  if (display) display->SetViewRect(nullptr);
  return display;
}

// The mouse where a person would have moved it, in client coordinates of the window.
inline void MoveMouse(platform::WindowHandle window, int x, int y) {
  platform::DispatchMessage(platform::MouseMoveMessage(window, x, y));
}
