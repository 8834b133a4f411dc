// The layer's 640 x 480 RGB565 back buffer, the step that shows it in the window, and pictures of what was shown.
#pragma once
#include <cstdint>
#include <string>

#include "base/platform/window.h"

namespace platform {

constexpr int kBackBufferWidth = 640;
constexpr int kBackBufferHeight = 480;
constexpr int kBackBufferPitch = kBackBufferWidth * 2;  // bytes per row
constexpr int kBackBufferPixels = kBackBufferWidth * kBackBufferHeight;

// The pixels, row after row without gaps; zero (black) until something draws. They persist across presents.
uint16_t* BackBuffer();

// Readies the window for presenting: its full-screen state as asked, and the streaming texture the back buffer
// goes through. False, with VideoError saying why, when the window is not live or has no way to show pictures.
bool OpenVideo(WindowHandle window, bool fullScreen);
// Gives the texture back; the back buffer and the presented frame stay.
void CloseVideo();
bool IsVideoOpen();
std::string VideoError();
// The window system's driver and renderer, for the device report.
std::string VideoDescription();

// Keeps the back buffer as the presented frame, in the texture's format, and shows it: stretched over the whole
// window, or centred at 4:3 with black borders in full screen. Presents are at least 2 ms apart (the renderer's
// vsync cannot always be trusted), except on the virtual clock of scripted runs. False without open video.
bool PresentBackBuffer();
// Shows a black window; the presented frame becomes black too.
void ClearWindowPicture();

// How the back buffer goes into the texture: as it is, where the renderer takes RGB565 without converting it
// itself, or converted to XRGB8888 first (the software renderer into a window of any other format, and every
// renderer that does not list RGB565).
enum class TextureFormat { kRgb565, kXrgb8888 };
// The open video's texture format; XRGB8888 while none is open.
TextureFormat PresentTextureFormat();
// The processor's part of a present: keeps the back buffer as the presented frame in that format (a copy, or
// the conversion) and returns the pixels to upload, rows of 640.
const void* KeepPresentedFrame(TextureFormat format);
// How many conversions to XRGB8888 presents have run since the program started.
uint64_t PresentConversions();

// The back buffer's pixels as XRGB8888: each channel widened by repeating its top bits, so full intensity
// stays 255. Whole frames only, so the loop's length is known to the vectoriser.
void ConvertBackBuffer(const uint16_t* source, uint32_t* target);
// The frame last shown (black before the first present), XRGB8888 rows of 640 pixels. A frame kept as RGB565
// is widened here, when it is asked for.
const uint32_t* PresentedFrame();

// Writes the presented frame as a 24-bit bottom-up BMP file (a host path). False when it cannot be written.
bool SavePresentedFrameBmp(const char* hostPath);
// Draws the presented frame once more as the window shows it and writes what the renderer produced, at the
// window's own size, as a 24-bit BMP. False without open video or when it cannot be read back or written.
bool SaveWindowPictureBmp(const char* hostPath);
// Any XRGB8888 picture as a 24-bit bottom-up BMP.
bool SaveXrgbBmp(const char* hostPath, const uint32_t* pixels, int32_t width, int32_t height);

// Where the 4:3 picture lies, centred with black borders, in an output of the given size.
WindowRect LetterboxRect(int32_t outputWidth, int32_t outputHeight);

}  // namespace platform
