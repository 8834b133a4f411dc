// ImageHandle: naming, loading on first use and giving the picture back.
#include "base/menu/image_handle.h"

#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"

// Set only records which picture is wanted. Get fetches it from the Graph and caches the pointer
// until Release, a differing Set or the destructor gives it back.
ImageHandle::~ImageHandle() { Release(); }

bool ImageHandle::Set(const char* newName, bool newFlip) {
  if (surface && name == MiniString(newName ? newName : "") && flip == newFlip) return true;
  Release();
  name = newName ? newName : "";
  flip = newFlip;
  // Both sizes are cleared here, so for a blank picture width and height must be filled in after
  // Set and before Get.
  width = 0;
  height = 0;
  return true;
}

Surface* ImageHandle::Get() {
  if (surface) return surface;
  Graph* graph = GetGraph();
  if (!graph) return nullptr;
  if (name.Empty())
    surface = graph->NewSurface(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  else
    surface = graph->GetSurface(name.CStr(), flip);
  return surface;
}

void ImageHandle::Release() {
  if (surface) surface->Release();
  surface = nullptr;
}

bool IsUsablePicture(Surface* surface) { return surface && !surface->IsEmpty(); }
