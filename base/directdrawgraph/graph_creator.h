// The graphics factory: registry of live objects, name cache, keep mode, main tile layer and the display.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/directdrawgraph/graph.h"

struct GraphCacheEntry {
  MiniString key;  // kind + "_" + folder + "_" + name
  int32_t hash;
  GraphObject* object;  // holds no reference
};

class GraphCreator : public Graph {
 public:
  GraphCreator() = default;
  ~GraphCreator() override;
  GraphCreator(const GraphCreator&) = delete;
  GraphCreator& operator=(const GraphCreator&) = delete;

  Surface* NewSurface(uint32_t width, uint32_t height) override;
  Surface* GetSurface(const char* name, bool flip) override;
  Sprite* GetSprite(const char* name, int32_t columns, int32_t rows) override;
  Sprite* GetFlipSprite(const char* name, int32_t columns, int32_t rows) override;
  Tiles* NewTiles(const char* name, int32_t columns, int32_t rows, int32_t tileWidth, int32_t tileHeight) override;
  Font* NewFont(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter) override;
  bool IsLive(GraphObject* object) override;
  void ForgetAll() override;
  void SetMainTiles(Tiles* tiles) override;
  Tiles* GetMainTiles() override;
  Surface* GetScreen() override;
  void SetUtil(Util* util) override;
  Util* GetUtil() override;
  void SetKeepMode(bool keep) override;
  bool GetKeepMode() override;
  void ReleaseKept() override;
  void Keep(GraphObject* object) override;

  // Every graphics destructor calls this. Once the factory is gone it does nothing: objects held by other exit
  // routines may be released after it.
  static void Unregister(GraphObject* object);

 private:
  GraphObject* Lookup(const char* kind, const char* name);
  GraphCacheEntry* FindKey(const MiniString& key);
  // A cached object of that kind and name with one more reference, or none.
  GraphObject* Reuse(const char* kind, const char* name);
  Sprite* GetSpriteOfKind(const char* kind, const char* name, int32_t columns, int32_t rows,
                          Sprite* (*make)(const char* name, int32_t columns, int32_t rows));
  // Caches, registers and keeps a newly made object.
  void Store(const char* kind, const char* name, GraphObject* object);
  void Forget(GraphObject* object);

  MiniVector<GraphObject*> registry;
  MiniVector<GraphCacheEntry> cache;
  bool keepMode = false;
  MiniVector<GraphObject*> keepList;  // one reference each
  Tiles* mainTiles = nullptr;         // no reference
  Util* util = nullptr;
};

class DD_GraphCreator : public GraphCreator {
 public:
  // Destroys the display outright, whatever its count.
  ~DD_GraphCreator() override;
  Display* CreateDisplay(void* window, int32_t width, int32_t height, bool fullScreen, int32_t bitsPerPixel) override;
  Display* GetDisplay() override;
};

// The one factory, made on first use and destroyed at exit.
DD_GraphCreator* GetGraphCreator();
// The factory while it exists, without making one (null before first use and after exit).
GraphCreator* LiveGraphCreator();

Sprite* NewSprite(const char* name, int32_t columns, int32_t rows);
Sprite* NewFlipSprite(const char* name, int32_t columns, int32_t rows);
