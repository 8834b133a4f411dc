// Handles through which menus and windows hold a sprite or a font by its parameters: the object is made on
// first access and released when the parameters change.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

class Font;
class GraphObject;
class Sprite;

class SpriteHandle {
 public:
  SpriteHandle() = default;
  SpriteHandle(const char* name, bool flip, int32_t columns, int32_t rows);
  // A copy takes the parameters only; it makes its own sprite when asked.
  SpriteHandle(const SpriteHandle& other);
  SpriteHandle& operator=(const SpriteHandle& other);
  virtual ~SpriteHandle();
  // Asks the factory for the sprite and returns it without keeping it.
  virtual Sprite* Create();
  virtual void CopyFrom(const SpriteHandle* other);
  virtual bool Equals(const SpriteHandle* other);

  // Keeps the held sprite when nothing changes, otherwise releases it. Returns true.
  bool Set(const char* name, bool flip, int32_t columns, int32_t rows);
  // The sprite, made on first access and held from then on.
  Sprite* Get();

 private:
  void Drop();

  int32_t columns = 4;
  int32_t rows = 4;
  MiniString name;
  bool flip = false;
  Sprite* object = nullptr;  // one reference
};

class GraphHandle {
 public:
  GraphHandle() = default;
  GraphHandle(const GraphHandle&) : object(nullptr) {}
  GraphHandle& operator=(const GraphHandle& other);
  virtual ~GraphHandle();
  virtual GraphObject* Create() = 0;
  virtual void CopyFrom(const GraphHandle* other) = 0;
  virtual bool Equals(const GraphHandle* other) = 0;

 protected:
  void Drop();

  GraphObject* object = nullptr;  // one reference
};

class FontHandle : public GraphHandle {
 public:
  FontHandle() = default;
  FontHandle(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter);
  FontHandle(const FontHandle& other) = default;
  FontHandle& operator=(const FontHandle& other) = default;
  GraphObject* Create() override;
  void CopyFrom(const GraphHandle* other) override;
  bool Equals(const GraphHandle* other) override;

  bool Set(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter);
  Font* Get();

 private:
  MiniString name;
  int32_t columns = 16;
  int32_t rows = 16;
  uint8_t firstCharacter = 0;
};
