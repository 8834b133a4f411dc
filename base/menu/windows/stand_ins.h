// The menu pieces the windows draw on: the lazily loaded picture and the two interface sounds.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

class Surface;

// A picture loaded on first use and held (one reference) until its name changes.
class ImageHandle {
 public:
  ImageHandle() = default;
  ImageHandle(const ImageHandle&) = delete;
  ImageHandle& operator=(const ImageHandle&) = delete;
  virtual ~ImageHandle();
  // Keeps the held picture when nothing changes. Nothing is loaded here.
  bool Set(const char* name, bool flip);
  // The picture, or null (asked for again on the next call); an empty name gives a blank width x height one.
  Surface* Get();

  int32_t width = 0;
  int32_t height = 0;
  MiniString name;
  bool flip = false;
  Surface* surface = nullptr;
};

void PlayButtonPushSound();
// At most once per 100 ms; the first call of a run plays nothing.
void PlayButtonSelectSound();
