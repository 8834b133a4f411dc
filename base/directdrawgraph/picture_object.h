// The base of the sprite, tile layer and font: one picture held for the object's life, whose cache texts the
// object answers with.
#pragma once
#include "base/directdrawgraph/graph_creator.h"
#include "base/directdrawgraph/ref_counting.h"
#include "base/directdrawgraph/surface.h"

template <class Interface>
class PictureObject : public RefCountImpl<Interface> {
 public:
  // Takes over the picture's reference (none is fine).
  explicit PictureObject(Surface* picture) : image(picture) {}
  ~PictureObject() override {
    GraphCreator::Unregister(this);
    if (image) image->Release();
  }
  PictureObject(const PictureObject&) = delete;
  PictureObject& operator=(const PictureObject&) = delete;

  const char* GetTypeTag() override { return image ? image->GetTypeTag() : ""; }
  const char* GetFolder() override { return image ? image->GetFolder() : ""; }
  const char* GetAlias() override { return image ? image->GetAlias() : ""; }

 protected:
  Surface* image;
};
