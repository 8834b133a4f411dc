// The background and the cursor: loading, the cursor's animation, and copies clipped to their pictures.
#include "base/directdrawgraph/display_pictures.h"

#include <algorithm>
#include <new>

#include "base/directdrawgraph/surface_16.h"
#include "base/platform/clock.h"

// A picture file is read into one owned 16-bit surface, and parts of it are copied into a back
// buffer target on request. Background and cursor drawing both pass through CopyToBack, which cuts
// the wanted rectangle to the picture; DrawToScreen uses the screen surface's own Blt instead.
// Until a load has produced pixels, the draw calls return false and copy nothing.
DisplayPicture::~DisplayPicture() { Free(); }

bool DisplayPicture::LoadPicture(const char* path) {
  Free();
  // A failed allocation leaves null here, which IsLoaded treats the same as a surface without
  // pixels.
  picture = new (std::nothrow) Surface16Base(path, false);
  return IsLoaded();
}

void DisplayPicture::Free() {
  if (picture) picture->Release();
  picture = nullptr;
}

bool DisplayPicture::IsLoaded() const { return picture && !picture->IsEmpty(); }

void DisplayPicture::CopyToBack(const PixelTarget& back, int64_t x, int64_t y, int64_t left, int64_t top, int64_t right,
                                int64_t bottom, bool keyed) const {
  if (!IsLoaded()) return;
  // Cut to the picture, moving the destination with the left and top edges.
  if (left < 0) {
    // With left = -5 and x = 10, x becomes 15 and the copy starts at picture column 0.
    x -= left;
    left = 0;
  }
  if (top < 0) {
    y -= top;
    top = 0;
  }
  right = std::min<int64_t>(right, picture->GetWidth());
  bottom = std::min<int64_t>(bottom, picture->GetHeight());
  if (right <= left || bottom <= top || x >= back.width || y >= back.height) return;
  // Whatever lies left of or above the back buffer is cut by the copy itself.
  if (x + (right - left) <= 0 || y + (bottom - top) <= 0) return;
  // After the tests above the coordinates are bounded by the picture and back buffer sizes, so
  // narrowing to 32 bits keeps their values.
  Rect part{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
            static_cast<int32_t>(bottom)};
  picture->BltToDDSurface(&back, static_cast<int32_t>(x), static_cast<int32_t>(y), &part, keyed);
}

bool DD_AddBack::Draw(const PixelTarget& back, int32_t x, int32_t y, const Rect& rect) const {
  if (!IsLoaded() || !back.pixels) return false;
  CopyToBack(back, x, y, rect.left, rect.top, rect.right, rect.bottom, false);
  return true;
}

bool DD_AddBack::DrawToScreen(Surface* screen, int32_t x, int32_t y, const Rect& rect) const {
  return screen && IsLoaded() && screen->Blt(x, y, picture, &rect, false);
}

bool DD_Cursor::Load(const char* path, int32_t type) {
  animationType = type;
  frame = firstFrame = 0;
  return LoadPicture(path);
}

bool DD_Cursor::Draw(const PixelTarget& back, int32_t x, int32_t y) {
  if (!IsLoaded()) return false;
  lastFrame = static_cast<int32_t>(picture->GetWidth() / kFrameSize) - 1;
  int32_t d = lastFrame > firstFrame ? lastFrame - firstFrame : firstFrame - lastFrame;
  uint32_t step = platform::TickCount() / 100;
  if (d > 0 && animationType == 0) frame = firstFrame + static_cast<int32_t>(step % uint32_t(d + 1));
  if (d > 0 && animationType == 1) {
    // One round takes 2 * d steps of 100 ms. With four frames d is 3, t runs 0 to 5 and the frames
    // are 3, 2, 1, 0, 1, 2, so neither end frame is shown twice in a row.
    int32_t t = static_cast<int32_t>(step % uint32_t(2 * d));
    frame = firstFrame + (d > t ? d - t : t - d);
  }
  int64_t left = int64_t(frame) * kFrameSize;
  CopyToBack(back, x, y, left, 0, left + kFrameSize, kFrameSize, true);
  return true;
}
