// Inside the layer only: how presenting picks its texture format, and the presented frame in either format.
#pragma once
#include <SDL.h>

#include "base/platform/video.h"

namespace platform {

// RGB565 where the renderer takes it as it is: an accelerated renderer that lists it among its texture
// formats, or the software renderer drawing into a window of that format. The software renderer lists RGB565
// too, but into any other window it converts every pixel while it scales, many times slower than our
// conversion.
TextureFormat ChooseTextureFormat(const SDL_RendererInfo& info, Uint32 windowFormat);

// The presented frame's pixels in a texture format (rows of 640), made from the other format when the frame
// was kept in that one.
const void* PresentedPixels(TextureFormat format);
// The presented frame becomes black.
void ClearPresentedFrame();

}  // namespace platform
