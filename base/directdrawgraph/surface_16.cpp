// Surface16Base: construction from nothing or from a file, size, colour key, mirror and the simple pixel access.
#include "base/directdrawgraph/surface_16.h"

#include <cstring>
#include <new>
#include <string>

#include "base/common/fatal.h"
#include "base/common/log.h"
#include "base/directdrawgraph/graph_creator.h"
#include "base/directdrawgraph/graph_util.h"
#include "base/directdrawgraph/image_loaders.h"
#include "base/directdrawgraph/pixel_format.h"
#include "base/platform/files.h"

namespace {

// The longest path the program hands to the file system; a longer name is not cut to open some other file.
constexpr size_t kMaxPath = 259;

// A surface of no size has no pixels, like one whose allocation failed.
uint16_t* AllocatePixels(uint64_t count) {
  if (count == 0 || count > (uint64_t(1) << 40)) return nullptr;
  size_t bytes = static_cast<size_t>(count) * sizeof(uint16_t);
  void* block = AllocateBytes(bytes);
  if (block) memset(block, 0, bytes);
  return static_cast<uint16_t*>(block);
}

// The extension from the file name's last dot, lower-cased; empty without one.
MiniString LowerExtension(const MiniString& path) {
  const char* text = path.CStr();
  const char* dot = nullptr;
  for (const char* p = text; *p; ++p) {
    if (*p == '.') dot = p;
    if (*p == '\\' || *p == '/') dot = nullptr;
  }
  MiniString extension(dot ? dot : "");
  for (uint32_t i = 0; i < extension.Length(); ++i)
    if (extension[i] >= 'A' && extension[i] <= 'Z') extension[i] = static_cast<char>(extension[i] - 'A' + 'a');
  return extension;
}

}  // namespace

Surface16Base::Surface16Base(uint32_t w, uint32_t h) : SurfaceBase(w, h), pitch(2 * w) {
  pixels = AllocatePixels(uint64_t(w) * h);
}

Surface16Base::Surface16Base(const char* name, bool flipped) : SurfaceBase(0, 0), pitch(0), flip(flipped) {
  LoadFile(name ? name : "");
}

Surface16Base::~Surface16Base() {
  FreeBytes(alphaCanal);
  FreeBytes(pixels);
  GraphCreator::Unregister(this);
  LogMessage("#### destroy Surface16Base %s\n", fileName.CStr());
}

bool Surface16Base::LoadFile(const char* name) {
  alias = ImageMapping(name);
  ResolvedImage found = ResolveImageName(name);
  if (found.location == LOCATION_WORLD) folder = CurrentWorld();
  if (found.location == LOCATION_DEFAULT) folder = "default";
  fileName = found.path;
  if (found.leavesDataFolder) {
    // Logged as a missing picture is, with the name asked for, so a bad name in the data can be found.
    fileName = name;
    LogMessage("not find file %s\n", fileName.CStr());
    return false;
  }

  MiniString extension = LowerExtension(fileName);
  bool (*loader)(Surface16Base&, const char*) = nullptr;
  if (extension == ".tga") loader = LoadTga;
  if (extension == ".bmp") loader = LoadBmp;
  if (extension == ".jpg" || extension == ".jpeg") loader = LoadJpeg;
  if (!loader) return false;

  bool loaded = fileName.Length() <= kMaxPath && loader(*this, fileName.CStr());
  if (loaded) {
    if (flip) height *= 2;
    LogMessage("load sur. file %s\n", fileName.CStr());
  } else {
    // A picture that could not be read whole is an empty surface, as a missing file is.
    FreeImage();
    LogMessage("not find file %s\n", fileName.CStr());
  }
  pitch = 2 * width;
  return loaded;
}

bool Surface16Base::AllocateImage(uint32_t imageWidth, uint32_t imageHeight) {
  FreeImage();
  pixels = AllocatePixels(uint64_t(imageWidth) * imageHeight * (flip ? 2 : 1));
  if (!pixels) return false;
  width = imageWidth;
  height = imageHeight;
  pitch = 2 * width;
  return true;
}

void Surface16Base::FreeImage() {
  DropOpaqueSpans();
  FreeBytes(alphaCanal);
  alphaCanal = nullptr;
  FreeBytes(pixels);
  pixels = nullptr;
  width = height = pitch = 0;
}

bool ReadImageFile(Surface16Base& surface, const char* path,
                   bool (*reader)(Surface16Base& surface, const uint8_t* data, size_t size)) {
  std::string contents;
  if (!path || !platform::ReadWholeFile(path, contents)) return false;
  return reader(surface, reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
}

Surface16Base* LoadSurface16(const char* name, bool flip) {
  Surface16Base* surface = new (std::nothrow) Surface16Base(name, flip);
  if (surface && flip) surface->Mirror();
  // Every keyed copy from a loaded picture reads it through its spans; they are made once, here.
  if (surface) surface->BuildOpaqueSpans();
  return surface;
}

bool Surface16Base::Resize(uint32_t w, uint32_t h) {
  // The outline map belongs to the old picture; it is rebuilt on first use.
  FreeBytes(alphaCanal);
  alphaCanal = nullptr;
  DropOpaqueSpans();
  if (pixels && w <= width && h <= height) {
    width = w;
    height = h;
    pitch = 2 * w;
    return true;
  }
  // The new pixels first: a size that cannot be had leaves the surface as it was, not a size without pixels.
  uint16_t* grown = AllocatePixels(uint64_t(w) * h);
  if (!grown) return false;
  FreeBytes(pixels);
  pixels = grown;
  width = w;
  height = h;
  pitch = 2 * w;
  return true;
}

void Surface16Base::Fill(uint8_t red, uint8_t green, uint8_t blue) {
  if (!pixels) return;
  DropOpaqueSpans();
  uint16_t value = PackColor(red, green, blue);
  size_t count = size_t(width) * height;
  for (size_t i = 0; i < count; ++i) pixels[i] = value;
}

// The pixels stay; what counts as opaque changes with the key.
void Surface16Base::SetColorKey(uint8_t red, uint8_t green, uint8_t blue) {
  colorKey = PackColor(red, green, blue);
  if (HasOpaqueSpans()) BuildOpaqueSpans();
}

void Surface16Base::GetColorKey(uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* alpha) {
  UnpackColor(colorKey, red, green, blue);
  if (alpha) *alpha = 255;
}

bool Surface16Base::Mirror() {
  if (!pixels) return false;
  bool hadSpans = HasOpaqueSpans();
  uint32_t half = height / 2;
  for (uint32_t i = 0; i < half; ++i) {
    const uint16_t* upper = pixels + size_t(i) * width;
    uint16_t* lower = pixels + size_t(half + i) * width;
    for (uint32_t j = 0; j < width; ++j) lower[width - 1 - j] = upper[j];
  }
  if (hadSpans) BuildOpaqueSpans();
  return true;
}

Surface* Surface16Base::GetFlipped() {
  if (flip) {
    AddRef();
    return this;
  }
  Surface16Base* flipped = new (std::nothrow) Surface16Base(width, 2 * height);
  if (!flipped) return nullptr;
  flipped->colorKey = colorKey;
  flipped->fileName = fileName;
  flipped->flip = true;
  if (flipped->pixels && pixels) {
    memcpy(flipped->pixels, pixels, size_t(width) * height * sizeof(uint16_t));
    flipped->Mirror();
    if (HasOpaqueSpans()) flipped->BuildOpaqueSpans();
  }
  return flipped;
}

void Surface16Base::BuildOpaqueSpans() {
  // A failed build leaves none, and keyed copies test every pixel as they do for any other surface.
  opaqueSpans.Build(pixels, width, height, colorKey);
}

void* Surface16Base::Lock() {
  spansAtUnlock = spansAtUnlock || HasOpaqueSpans();
  DropOpaqueSpans();
  return pixels;
}

void Surface16Base::Unlock() {
  if (spansAtUnlock) BuildOpaqueSpans();
  spansAtUnlock = false;
}

void* Surface16Base::GetBits() {
  DropOpaqueSpans();
  spansAtUnlock = false;
  return pixels;
}

uint16_t Surface16Base::GetPixel(int32_t x, int32_t y) {
  if (!pixels || x < 0 || y < 0 || uint32_t(x) >= width || uint32_t(y) >= height) return 0;
  return pixels[size_t(y) * width + uint32_t(x)];
}
