// GameResources: the game's loads of pictures, sprites and fonts, each held once more while a game runs so that
// the graphics caches keep them from level to level.
#pragma once
#include <cstdint>

#include "base/common/mini_vector.h"

class Font;
class GraphObject;
class Sprite;
class Surface;

class GameResources {
 public:
  // The one instance, made on first use and destroyed at exit; its list is then freed without releasing.
  static GameResources* Get();

  // Each returns the factory's object with the reference it gives its caller, or null without a graph.
  Surface* LoadSurface(const char* name, bool flip);
  Surface* CreateSurface(uint32_t width, uint32_t height);
  Sprite* LoadSprite(const char* name, int32_t columns, int32_t rows);
  Sprite* LoadFlipSprite(const char* name, int32_t columns, int32_t rows);
  Font* LoadFont(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter);
  // Releases every tracked object in list order and empties the list; tracking stays as it is.
  void ReleaseAll();
  // While tracking, one more reference to the object, kept in the list (the same object again is added again).
  void Track(GraphObject* object);

  bool tracking = false;
  MiniVector<GraphObject*> tracked;
};
