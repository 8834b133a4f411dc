// Presenting on SDL: the back buffer uploaded into one streaming texture, as it is where the renderer takes
// RGB565 and converted to XRGB8888 elsewhere, and scaled into the window by the renderer.
#include "base/platform/sdl_video.h"

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/platform/clock.h"
#include "base/platform/sdl_window.h"
#include "base/platform/video.h"

namespace platform {
namespace {

// Without a trusted vsync this keeps the loop from spinning a core, and keeps play from outrunning real time
// (the game's shortest step is 1 ms).
constexpr auto kMinimumPresentInterval = std::chrono::milliseconds(2);

struct Video {
  SDL_Renderer* renderer = nullptr;  // the texture's owner
  SDL_Texture* texture = nullptr;
  TextureFormat format = TextureFormat::kXrgb8888;
  std::string error;
  std::chrono::steady_clock::time_point lastPresent{};
};

Video video;

constexpr int PixelBytes(TextureFormat format) { return format == TextureFormat::kRgb565 ? 2 : 4; }

TextureFormat RendererFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return TextureFormat::kXrgb8888;
  SDL_Window* window = SdlWindow();
  return ChooseTextureFormat(info, window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN));
}

bool MakeTexture(SDL_Renderer* renderer) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  video.format = RendererFormat(renderer);
  Uint32 format =
      video.format == TextureFormat::kRgb565 ? Uint32(SDL_PIXELFORMAT_RGB565) : Uint32(SDL_PIXELFORMAT_XRGB8888);
  video.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kBackBufferWidth, kBackBufferHeight);
  if (!video.texture) {
    video.error = SDL_GetError();
    return false;
  }
  video.renderer = renderer;
  return true;
}

void DropTexture() {
  if (video.texture && video.renderer) SDL_DestroyTexture(video.texture);
  video.texture = nullptr;
  video.renderer = nullptr;
}

// The texture is made again when the renderer lost it or the window behind it is a new one.
bool TextureReady() {
  SDL_Renderer* renderer = SdlRenderer();
  if (!renderer || !video.renderer) return false;
  if (video.renderer != renderer) {
    DropTexture();
    return MakeTexture(renderer);
  }
  return video.texture || MakeTexture(renderer);
}

// Where the picture goes in the renderer's output: everywhere windowed, the centred 4:3 part in full screen.
bool PictureRect(SDL_Renderer* renderer, SDL_Rect& rect) {
  if (!IsFullScreenWindow(TheWindow())) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  WindowRect r = LetterboxRect(w, h);
  rect = SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  return true;
}

bool DrawFrame(SDL_Renderer* renderer, const void* pixels) {
  if (SDL_UpdateTexture(video.texture, nullptr, pixels, kBackBufferWidth * PixelBytes(video.format)) != 0) {
    // A lost texture: the next present makes it again; the back buffer still holds the frame.
    DropTexture();
    video.renderer = renderer;
    return false;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect picture;
  return SDL_RenderCopy(renderer, video.texture, nullptr, PictureRect(renderer, picture) ? &picture : nullptr) == 0;
}

void KeepPresentInterval() {
  if (IsVirtualClock()) return;  // scripted time does not pass in real time
  auto due = video.lastPresent + kMinimumPresentInterval;
  auto now = std::chrono::steady_clock::now();
  if (now < due) std::this_thread::sleep_for(due - now);
  video.lastPresent = std::chrono::steady_clock::now();
}

}  // namespace

TextureFormat ChooseTextureFormat(const SDL_RendererInfo& info, Uint32 windowFormat) {
  if (info.flags & SDL_RENDERER_SOFTWARE)
    return windowFormat == SDL_PIXELFORMAT_RGB565 ? TextureFormat::kRgb565 : TextureFormat::kXrgb8888;
  for (Uint32 i = 0; i < info.num_texture_formats && i < SDL_arraysize(info.texture_formats); ++i)
    if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565) return TextureFormat::kRgb565;
  return TextureFormat::kXrgb8888;
}

TextureFormat PresentTextureFormat() { return IsVideoOpen() ? video.format : TextureFormat::kXrgb8888; }

void ForgetVideo() {
  // The renderer frees its textures itself.
  video.texture = nullptr;
  video.renderer = nullptr;
}

bool OpenVideo(WindowHandle window, bool fullScreen) {
  CloseVideo();
  if (!IsLiveWindow(window) || window != TheWindow() || !window->renderer) {
    video.error = IsLiveWindow(window) ? "the window has no renderer" : "no window";
    return false;
  }
  if (IsFullScreenWindow(window) != fullScreen) {
    if (SDL_SetWindowFullscreen(window->sdl, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      video.error = SDL_GetError();
      return false;
    }
    // Back from full screen the window has the logical size again, in the middle of the desktop.
    if (!fullScreen) {
      SDL_SetWindowSize(window->sdl, kBackBufferWidth, kBackBufferHeight);
      SDL_SetWindowPosition(window->sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  return MakeTexture(window->renderer);
}

void CloseVideo() {
  if (SdlRenderer() == video.renderer) DropTexture();
  ForgetVideo();
}

bool IsVideoOpen() { return video.renderer && video.renderer == SdlRenderer(); }

std::string VideoError() { return video.error; }

std::string VideoDescription() {
  std::string text;
  if (const char* driver = SDL_GetCurrentVideoDriver()) text = driver;
  SDL_RendererInfo info;
  if (SdlRenderer() && SDL_GetRendererInfo(SdlRenderer(), &info) == 0) text += std::string(", ") + info.name;
  return text;
}

bool PresentBackBuffer() {
  // A render after the window was destroyed must not reach the window system.
  if (!SdlWindow() || !TextureReady()) return false;
  SDL_Renderer* renderer = SdlRenderer();
  if (!DrawFrame(renderer, KeepPresentedFrame(video.format))) return false;
  KeepPresentInterval();
  SDL_RenderPresent(renderer);
  return true;
}

void ClearWindowPicture() {
  ClearPresentedFrame();
  SDL_Renderer* renderer = SdlRenderer();
  if (!renderer) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

bool SaveWindowPictureBmp(const char* hostPath) {
  if (!IsVideoOpen() || !TextureReady()) return false;
  SDL_Renderer* renderer = SdlRenderer();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  // Read before presenting: after a present the renderer's buffer need not hold the picture any more.
  if (!DrawFrame(renderer, PresentedPixels(video.format))) return false;
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, pixels.data(), w * 4) != 0) return false;
  SDL_RenderPresent(renderer);
  return SaveXrgbBmp(hostPath, pixels.data(), w, h);
}

}  // namespace platform
