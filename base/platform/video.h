// The layer's 640 x 480 RGB565 back buffer and the step that presents it in the window.
#pragma once
#include <cstdint>

#include "base/platform/window.h"

namespace platform {

constexpr int kBackBufferWidth = 640;
constexpr int kBackBufferHeight = 480;
constexpr int kBackBufferPitch = kBackBufferWidth * 2;  // bytes per row

// The pixels, row after row without gaps; zero (black) until something draws. They persist across presents.
uint16_t* BackBuffer();

// The display's video code installs the function that shows the back buffer in the window.
using PresentFunction = bool (*)(const uint16_t* pixels);
void SetPresentFunction(PresentFunction present);
// Shows the back buffer. False without a live window or without a present function.
bool PresentBackBuffer();

// Writes the back buffer as a 24-bit bottom-up BMP file (a host path). False when the file cannot be written.
bool SaveBackBufferBmp(const char* hostPath);

// Where the 4:3 picture lies, centred with black borders, in an output of the given size.
WindowRect LetterboxRect(int32_t outputWidth, int32_t outputHeight);

}  // namespace platform
