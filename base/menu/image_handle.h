// ImageHandle: a picture named once and loaded on first use, for the menus, the intro and the dialog windows.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

class Surface;

class ImageHandle {
 public:
  ImageHandle() = default;
  ImageHandle(const ImageHandle&) = delete;
  ImageHandle& operator=(const ImageHandle&) = delete;
  // Releases the held picture.
  virtual ~ImageHandle();

  // Names the picture; a held picture of another name or flip is released. Loads nothing. Always true.
  bool Set(const char* name, bool flip);
  // The picture, loaded on the first call that finds it; an empty name makes a blank one of width x height.
  // Null while it cannot be made (tried again on the next call).
  Surface* Get();
  // Gives the picture back and keeps the name, so the next Get loads it again.
  void Release();

  int32_t width = 0;
  int32_t height = 0;
  MiniString name;
  bool flip = false;
  Surface* surface = nullptr;  // one reference held
};

// A picture that was found: a missing file loads as an empty picture, which counts as none.
bool IsUsablePicture(Surface* surface);
