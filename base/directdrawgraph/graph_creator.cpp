// The graphics factory: makes, caches and keeps graphics objects, and owns the display.
#include "base/directdrawgraph/graph_creator.h"

#include <cstring>
#include <new>

#include "base/common/fatal.h"
#include "base/common/log.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph_makers.h"
#include "base/directdrawgraph/graph_util.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/singleton.h"
#include "base/framework/string_hash.h"

namespace {

// Named requests first try Reuse, which adds a reference to a cached object; on a miss a maker
// builds the object and Store enters it in the cache and the registry. Neither of those holds a
// reference, so a cached pointer is handed out only while the registry still lists it. Unregister
// takes a dying object out of both. Keep mode adds a reference of the factory's own to what is
// stored, which lasts until ReleaseKept.
const char kSourceFile[] = "base\\directdrawgraph\\graph_creator";

// Kind "Font" with an empty folder and the name "small" gives "Font__small". The kind keeps a
// sprite and a font of one name apart, and the folder does the same for one name found in two
// worlds.
MiniString CacheKey(const char* kind, const char* folder, const char* name) {
  MiniString key(kind);
  key += "_";
  key += folder;
  key += "_";
  key += name;
  return key;
}

bool IsSurfaceKind(const char* kind) { return strcmp(kind, "Surface") == 0 || strcmp(kind, "FlipSurface") == 0; }

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

GraphCreator::~GraphCreator() { util = nullptr; }

GraphCacheEntry* GraphCreator::FindKey(const MiniString& key) {
  int32_t hash = StringHash(key);
  for (GraphCacheEntry& entry : cache)
    if (entry.hash == hash && entry.key == key) return &entry;
  return nullptr;
}

// Surfaces have one possible key, made from the resolved path. Other kinds are tried without a
// folder, then in the current world's folder, then in "default", so a world's own object wins over
// the default one.
GraphObject* GraphCreator::Lookup(const char* kind, const char* name) {
  GraphCacheEntry* entry = nullptr;
  if (IsSurfaceKind(kind)) {
    entry = FindKey(CacheKey(kind, "", ResolveImageName(name).path.CStr()));
  } else {
    entry = FindKey(CacheKey(kind, "", name));
    if (!entry) entry = FindKey(CacheKey(kind, CurrentWorld().CStr(), name));
    if (!entry) entry = FindKey(CacheKey(kind, "default", name));
  }
  if (!entry) return nullptr;
  // IsLive only compares addresses, so the object is not touched even if it is already destroyed.
  // A stale entry is erased, and the caller then makes the object anew.
  if (IsLive(entry->object)) return entry->object;
  cache.Erase(entry);
  return nullptr;
}

GraphObject* GraphCreator::Reuse(const char* kind, const char* name) {
  GraphObject* hit = Lookup(kind, name);
  if (hit) hit->AddRef();
  return hit;
}

void GraphCreator::Store(const char* kind, const char* name, GraphObject* object) {
  if (!object) return;
  // This must build the same key that Lookup will search for. For kinds other than surfaces the
  // folder is known only from the finished object, which is why the key is made after loading.
  MiniString key = IsSurfaceKind(kind) ? CacheKey(kind, "", ResolveImageName(name).path.CStr())
                                       : CacheKey(kind, object->GetFolder(), name);
  // An entry under the same key is pointed at the new object, so the cache holds one entry per
  // key.
  if (GraphCacheEntry* entry = FindKey(key))
    entry->object = object;
  else
    cache.PushBack(GraphCacheEntry{key, StringHash(key), object});
  registry.PushBack(object);
  Keep(object);
}

Surface* GraphCreator::NewSurface(uint32_t width, uint32_t height) {
  Surface16Base* surface = new (std::nothrow) Surface16Base(width, height);
  // A surface made by size has no name to be found by, so it is registered but neither cached nor
  // kept.
  if (surface) registry.PushBack(surface);
  return surface;
}

Surface* GraphCreator::GetSurface(const char* name, bool flip) {
  name = OrEmpty(name);
  const char* kind = flip ? "FlipSurface" : "Surface";
  // The cast relies on the kind being part of the key: what is found under these two kinds was
  // stored by this method.
  if (GraphObject* hit = Reuse(kind, name)) return static_cast<Surface*>(hit);
  Surface* surface = LoadSurface16(name, flip);
  Store(kind, name, surface);
  return surface;
}

Sprite* GraphCreator::GetSprite(const char* name, int32_t columns, int32_t rows) {
  return GetSpriteOfKind("Sprite", name, columns, rows, NewSprite);
}

Sprite* GraphCreator::GetFlipSprite(const char* name, int32_t columns, int32_t rows) {
  return GetSpriteOfKind("FlipSprite", name, columns, rows, NewFlipSprite);
}

// The grid is not part of the key. A request for a cached name returns the existing sprite, and
// columns and rows count only when the sprite is first made.
Sprite* GraphCreator::GetSpriteOfKind(const char* kind, const char* name, int32_t columns, int32_t rows,
                                      Sprite* (*make)(const char*, int32_t, int32_t)) {
  name = OrEmpty(name);
  if (GraphObject* hit = Reuse(kind, name)) return static_cast<Sprite*>(hit);
  Sprite* sprite = make(name, columns, rows);
  Store(kind, name, sprite);
  return sprite;
}

Tiles* GraphCreator::NewTiles(const char* name, int32_t columns, int32_t rows, int32_t tileWidth, int32_t tileHeight) {
  name = OrEmpty(name);
  if (GraphObject* hit = Reuse("Tiles", name)) return static_cast<Tiles*>(hit);
  Tiles* tiles = MakeTiles(name, columns, rows, tileWidth, tileHeight);
  if (!tiles) OutOfMemory("GraphCreator::NewTiles", kSourceFile, 206);
  Store("Tiles", name, tiles);
  return tiles;
}

Font* GraphCreator::NewFont(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter) {
  name = OrEmpty(name);
  if (GraphObject* hit = Reuse("Font", name)) return static_cast<Font*>(hit);
  Font* font = MakeFont(name, columns, rows, firstCharacter);
  if (!font) OutOfMemory("GraphCreator::NewFont", kSourceFile, 235);
  Store("Font", name, font);
  return font;
}

bool GraphCreator::IsLive(GraphObject* object) {
  if (!object) return false;
  for (GraphObject* live : registry)
    if (live == object) return true;
  return false;
}

// The cache entries stay behind. Lookup finds them no longer live and erases each one when its
// name is next asked for.
void GraphCreator::ForgetAll() { registry.Clear(); }

void GraphCreator::SetMainTiles(Tiles* tiles) {
  mainTiles = tiles;
  LogMessage("##QV GraphCreator::SetMainTiles tiles = %p\n", static_cast<void*>(tiles));
}

Tiles* GraphCreator::GetMainTiles() { return mainTiles; }

Surface* GraphCreator::GetScreen() {
  Display* display = GetDisplay();
  return display ? display->GetScreen() : nullptr;
}

void GraphCreator::SetUtil(Util* service) { util = service; }

Util* GraphCreator::GetUtil() { return util; }

void GraphCreator::SetKeepMode(bool keep) { keepMode = keep; }

bool GraphCreator::GetKeepMode() { return keepMode; }

void GraphCreator::ReleaseKept() {
  // Taken out first: releasing one object can release others.
  MiniVector<GraphObject*> kept = keepList;
  keepList.Clear();
  for (GraphObject* object : kept) object->Release();
}

// An object passed twice is listed twice with two references, and ReleaseKept gives back both.
void GraphCreator::Keep(GraphObject* object) {
  if (!keepMode || !object) return;
  object->AddRef();
  keepList.PushBack(object);
}

void GraphCreator::Unregister(GraphObject* object) {
  // Asking for the live factory, instead of calling GetGraphCreator, keeps a late destructor from
  // making a new factory during exit.
  if (GraphCreator* graph = LiveGraphCreator()) graph->Forget(object);
}

void GraphCreator::Forget(GraphObject* object) {
  for (GraphObject** p = registry.begin(); p != registry.end(); ++p) {
    if (*p == object) {
      registry.Erase(p);
      break;
    }
  }
  // The whole cache is searched, since one object may stand under several keys. The pointer moves
  // on only when nothing was erased, because Erase already returns the entry that follows; a
  // further step would skip it.
  for (GraphCacheEntry* entry = cache.begin(); entry != cache.end();) {
    if (entry->object == object)
      entry = cache.Erase(entry);
    else
      ++entry;
  }
}

// The base class members are destroyed after this body, so the registry and the cache still exist
// while the display goes.
DD_GraphCreator::~DD_GraphCreator() { delete PublishedDisplay(); }

Display* DD_GraphCreator::CreateDisplay(void* window, int32_t width, int32_t height, bool fullScreen,
                                        int32_t bitsPerPixel) {
  // With a display already published, the window, size, mode and depth passed in are ignored.
  if (Display* display = PublishedDisplay()) {
    display->AddRef();
    return display;
  }
  return MakeDisplay(window, width, height, fullScreen, bitsPerPixel);
}

Display* DD_GraphCreator::GetDisplay() { return PublishedDisplay(); }

DD_GraphCreator* GetGraphCreator() { return Singleton<DD_GraphCreator>::Get("base\\directdrawgraph\\graph_creator"); }

// Exists is asked first because GetGraphCreator would make the factory.
GraphCreator* LiveGraphCreator() { return Singleton<DD_GraphCreator>::Exists() ? GetGraphCreator() : nullptr; }

Graph* GetGraph() { return GetGraphCreator(); }

Sprite* NewSprite(const char* name, int32_t columns, int32_t rows) {
  Sprite* sprite = MakeSprite(name, false);
  // The sprite is used right after this, so the code depends on OutOfMemory not returning.
  if (!sprite) OutOfMemory("NewSprite", kSourceFile, 49);
  sprite->SetGrid(uint32_t(columns), uint32_t(rows));
  return sprite;
}

Sprite* NewFlipSprite(const char* name, int32_t columns, int32_t rows) {
  Sprite* sprite = MakeSprite(name, true);
  if (!sprite) OutOfMemory("NewFlipSprite", kSourceFile, 64);
  sprite->SetGrid(uint32_t(columns), uint32_t(rows));
  return sprite;
}
