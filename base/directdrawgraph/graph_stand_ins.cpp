// Stand-ins for the display, sprites, tile layers and fonts: each holds its picture and answers the cache texts,
// which is all the factory needs to make, cache and release them. The real objects replace these makers.
#include <new>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph_creator.h"
#include "base/directdrawgraph/graph_makers.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"

namespace {

Display* publishedDisplay = nullptr;

class StandInDisplay : public RefCountImpl<Display> {
 public:
  StandInDisplay(int32_t width, int32_t height)
      : screen(new (std::nothrow) Surface16Base(uint32_t(width > 0 ? width : 0), uint32_t(height > 0 ? height : 0))) {
    publishedDisplay = this;
  }
  ~StandInDisplay() override {
    if (publishedDisplay == this) publishedDisplay = nullptr;
    if (screen) screen->Release();
  }
  Surface* GetScreen() override { return screen; }

 private:
  Surface16Base* screen;
};

// A graphics object over one picture, whose texts it forwards.
template <class Interface>
class PictureObject : public RefCountImpl<Interface> {
 public:
  explicit PictureObject(Surface* picture) : image(picture) {}
  ~PictureObject() override {
    GraphCreator::Unregister(this);
    if (image) image->Release();
  }
  const char* GetTypeTag() override { return image ? image->GetTypeTag() : ""; }
  const char* GetFolder() override { return image ? image->GetFolder() : ""; }
  const char* GetAlias() override { return image ? image->GetAlias() : ""; }

 protected:
  Surface* image;
};

class StandInSprite : public PictureObject<Sprite> {
 public:
  using PictureObject::PictureObject;
  void SetGrid(uint32_t, uint32_t) override {}
};

class StandInTiles : public PictureObject<Tiles> {
 public:
  using PictureObject::PictureObject;
  void InvalidateRect(int32_t, int32_t, int32_t, int32_t) override {}
};

class StandInFont : public PictureObject<Font> {
 public:
  using PictureObject::PictureObject;
};

}  // namespace

Display* MakeDisplay(void*, int32_t width, int32_t height, bool, int32_t) {
  return new (std::nothrow) StandInDisplay(width, height);
}

Display* PublishedDisplay() { return publishedDisplay; }

Sprite* MakeSprite(const char* name, bool flip) {
  return new (std::nothrow) StandInSprite(GetGraph()->GetSurface(name, flip));
}

Tiles* MakeTiles(const char* name, int32_t, int32_t, int32_t, int32_t) {
  // A tile layer owns its picture alone; it is not shared through the cache.
  return new (std::nothrow) StandInTiles(LoadSurface16(name, false));
}

Font* MakeFont(const char* name, int32_t, int32_t, uint8_t) {
  return new (std::nothrow) StandInFont(GetGraph()->GetSurface(name, false));
}
