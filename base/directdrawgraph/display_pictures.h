// The display's two pictures that go straight into the back buffer: the background and the animated cursor.
// Both are copied from the picture in memory, so nothing needs rebuilding when the video is set up again.
#pragma once
#include <cstdint>

#include "base/directdrawgraph/rect.h"

class Surface;
class Surface16Base;
struct PixelTarget;

// The layer's back buffer as a blit target (RGB565), as the display copies into it.
PixelTarget BackBufferTarget();

class DisplayPicture {
 public:
  DisplayPicture() = default;
  ~DisplayPicture();
  DisplayPicture(const DisplayPicture&) = delete;
  DisplayPicture& operator=(const DisplayPicture&) = delete;

  // Frees the old picture and reads the new one (no mirrored copy); true when it has pixels.
  bool LoadPicture(const char* path);
  void Free();
  bool IsLoaded() const;
  // No reference added; null before the first load.
  Surface16Base* Picture() const { return picture; }

 protected:
  // The part of the picture that exists into the back buffer at (x, y), as a blit clips its source: what lies
  // outside the picture is not drawn. With keyed set, black pixels are left out.
  void CopyToBack(const PixelTarget& back, int64_t x, int64_t y, int64_t left, int64_t top, int64_t right,
                  int64_t bottom, bool keyed) const;

  Surface16Base* picture = nullptr;  // owned
};

// The background behind every black pixel of the screen surface.
class DD_AddBack : public DisplayPicture {
 public:
  bool Load(const char* path) { return LoadPicture(path); }
  // The rectangle of the picture into the back buffer at (x, y), unkeyed.
  bool Draw(const PixelTarget& back, int32_t x, int32_t y, const Rect& rect) const;
  // The rectangle of the picture into the screen surface at (x, y), unkeyed.
  bool DrawToScreen(Surface* screen, int32_t x, int32_t y, const Rect& rect) const;
};

// A row of 32 x 32 frames, animated by the millisecond tick.
class DD_Cursor : public DisplayPicture {
 public:
  static constexpr int32_t kFrameSize = 32;

  // Animation type 0 cycles, 1 goes back and forth, any other stays on its frame.
  bool Load(const char* path, int32_t animationType);
  // The current frame into the back buffer at (x, y), black left out. False without a picture.
  bool Draw(const PixelTarget& back, int32_t x, int32_t y);
  int32_t CurrentFrame() const { return frame; }

 private:
  int32_t animationType = 0;
  int32_t frame = 0;
  int32_t firstFrame = 0;
  int32_t lastFrame = 0;
};
