// Presenting: the texture format taken from what the renderer lists, and a present that runs no conversion
// on a renderer taking RGB565 while the presented frame stays what it was.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "base/platform/sdl_video.h"
#include "base/platform/sdl_window.h"
#include "base/platform/video.h"
#include "base/platform/window.h"

namespace platform {
namespace {

MessageResult Procedure(WindowHandle window, uint32_t message, MessageParam wParam, MessageLong lParam) {
  return DefaultWindowProcedure(window, message, wParam, lParam);
}

SDL_RendererInfo Info(Uint32 flags, std::initializer_list<Uint32> formats) {
  SDL_RendererInfo info{};
  info.name = "test";
  info.flags = flags;
  for (Uint32 format : formats) info.texture_formats[info.num_texture_formats++] = format;
  return info;
}

TEST(Video, TextureFormatFromWhatTheRendererTakesAsItIs) {
  const Uint32 software = SDL_RENDERER_SOFTWARE, accelerated = SDL_RENDERER_ACCELERATED;
  struct Case {
    const char* what;
    SDL_RendererInfo info;
    Uint32 window;
    TextureFormat expected;
  } cases[] = {
      {"OpenGL as SDL 2.26 lists it", Info(accelerated, {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}),
       SDL_PIXELFORMAT_RGB888, TextureFormat::kXrgb8888},
      {"an accelerated renderer listing RGB565", Info(accelerated, {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565}),
       SDL_PIXELFORMAT_RGB888, TextureFormat::kRgb565},
      {"software into a 32-bit window, though it lists RGB565",
       Info(software, {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565}),
       SDL_PIXELFORMAT_RGB888, TextureFormat::kXrgb8888},
      {"software into a 16-bit window", Info(software, {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565}),
       SDL_PIXELFORMAT_RGB565, TextureFormat::kRgb565},
      {"nothing listed", Info(accelerated, {}), SDL_PIXELFORMAT_RGB565, TextureFormat::kXrgb8888},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseTextureFormat(c.info, c.window), c.expected) << c.what;
}

void PaintBackBuffer() {
  for (int i = 0; i < kBackBufferPixels; ++i) BackBuffer()[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
}

uint32_t Widened(uint16_t p) {
  uint32_t r = p >> 11, g = p >> 5 & 0x3F, b = p & 0x1F;
  return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// The presenting step on the processor: kept as it is for an RGB565 texture, converted for XRGB8888, and the
// presented frame the same either way (it is what scripted shots write).
TEST(Video, KeepingTheFrameConvertsOnlyForXrgb8888) {
  PaintBackBuffer();
  uint64_t before = PresentConversions();
  const uint16_t* kept = static_cast<const uint16_t*>(KeepPresentedFrame(TextureFormat::kRgb565));
  EXPECT_EQ(memcmp(kept, BackBuffer(), kBackBufferPixels * sizeof(uint16_t)), 0);
  BackBuffer()[0] = 0x1234;  // drawing goes on after the present; the presented frame stays
  const uint32_t* shown = PresentedFrame();
  EXPECT_EQ(PresentConversions(), before) << "widening for a picture of the frame is no present's conversion";
  for (int i = 1; i < kBackBufferPixels; ++i) ASSERT_EQ(shown[i], Widened(BackBuffer()[i])) << i;
  EXPECT_NE(shown[0], Widened(0x1234));

  const uint32_t* converted = static_cast<const uint32_t*>(KeepPresentedFrame(TextureFormat::kXrgb8888));
  EXPECT_EQ(PresentConversions(), before + 1);
  EXPECT_EQ(converted[0], Widened(0x1234));
  const uint16_t* narrowed = static_cast<const uint16_t*>(PresentedPixels(TextureFormat::kRgb565));
  EXPECT_EQ(memcmp(narrowed, BackBuffer(), kBackBufferPixels * sizeof(uint16_t)), 0)
      << "a frame kept converted gives back its RGB565 pixels, for a texture of that format made since";
}

// The RGB565 way through SDL itself: the software renderer over a 16-bit picture lists RGB565, takes the
// kept frame into a texture of that format and draws exactly the back buffer's pixels.
TEST(Video, AnRgb565TextureShowsTheBackBufferAsItIs) {
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, kBackBufferWidth, kBackBufferHeight, 16, SDL_PIXELFORMAT_RGB565);
  ASSERT_NE(picture, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
  ASSERT_NE(renderer, nullptr);
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
  ASSERT_EQ(ChooseTextureFormat(info, picture->format->format), TextureFormat::kRgb565);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                           kBackBufferWidth, kBackBufferHeight);
  ASSERT_NE(texture, nullptr);

  PaintBackBuffer();
  uint64_t before = PresentConversions();
  ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, KeepPresentedFrame(TextureFormat::kRgb565), kBackBufferPitch), 0);
  ASSERT_EQ(SDL_RenderCopy(renderer, texture, nullptr, nullptr), 0);
  SDL_RenderPresent(renderer);
  EXPECT_EQ(PresentConversions(), before);
  for (int y = 0; y < kBackBufferHeight; ++y)
    ASSERT_EQ(memcmp(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch, BackBuffer() + y * kBackBufferWidth,
                     kBackBufferPitch),
              0)
        << "row " << y;

  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(picture);
}

// The dummy driver's window is 32-bit, so its software renderer takes XRGB8888, converted on every present.
TEST(Video, ASoftwareRendererInto32BitsConvertsEveryPresent) {
  ASSERT_TRUE(RegisterWindowClass("video", Procedure));
  WindowHandle window = OpenWindow(0, "video", "video", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(PresentTextureFormat(), TextureFormat::kXrgb8888) << "no video open yet";
  ASSERT_TRUE(OpenVideo(window, false)) << VideoError();
  EXPECT_EQ(PresentTextureFormat(), TextureFormat::kXrgb8888);
  PaintBackBuffer();
  uint64_t before = PresentConversions();
  ASSERT_TRUE(PresentBackBuffer());
  ASSERT_TRUE(PresentBackBuffer());
  EXPECT_EQ(PresentConversions(), before + 2);
  EXPECT_EQ(PresentedFrame()[12345], Widened(BackBuffer()[12345]));
  EXPECT_TRUE(DestroyWindow(window));
}

}  // namespace
}  // namespace platform
