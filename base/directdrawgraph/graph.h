// Graph: the one graphics factory; every "new" or "get" returns an object carrying one reference for the caller.
#pragma once
#include <cstdint>

class Display;
class Font;
class GraphObject;
class Sprite;
class Surface;
class Tiles;
class Util;

class Graph {
 public:
  // An existing display gets one more reference and is returned as it is.
  virtual Display* CreateDisplay(void* window, int32_t width, int32_t height, bool fullScreen,
                                 int32_t bitsPerPixel) = 0;
  virtual Display* GetDisplay() = 0;
  virtual Surface* NewSurface(uint32_t width, uint32_t height) = 0;
  virtual Surface* GetSurface(const char* name, bool flip) = 0;
  virtual Sprite* GetSprite(const char* name, int32_t columns, int32_t rows) = 0;
  virtual Sprite* GetFlipSprite(const char* name, int32_t columns, int32_t rows) = 0;
  virtual Tiles* NewTiles(const char* name, int32_t columns, int32_t rows, int32_t tileWidth, int32_t tileHeight) = 0;
  virtual Font* NewFont(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter) = 0;
  virtual bool IsLive(GraphObject* object) = 0;
  // Empties the registry without releasing anything: every cached object then counts as gone.
  virtual void ForgetAll() = 0;
  virtual void SetMainTiles(Tiles* tiles) = 0;
  virtual Tiles* GetMainTiles() = 0;
  virtual Surface* GetScreen() = 0;
  virtual void SetUtil(Util* util) = 0;
  virtual Util* GetUtil() = 0;
  virtual void SetKeepMode(bool keep) = 0;
  virtual bool GetKeepMode() = 0;
  virtual void ReleaseKept() = 0;
  virtual void Keep(GraphObject* object) = 0;
  virtual ~Graph() = default;
};

Graph* GetGraph();
