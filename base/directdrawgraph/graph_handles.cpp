// Sprite and font handles.
#include "base/directdrawgraph/graph_handles.h"

#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"

// A handle stores the arguments of a factory request and makes the object only when Get is first
// called, then holds the one reference the factory gives. Drop returns that reference, and Set
// calls it when the arguments change, so the next Get asks the factory again. Assigning a sprite
// handle goes through Set and carries over the arguments, not the object.
SpriteHandle::SpriteHandle(const char* spriteName, bool flipped, int32_t spriteColumns, int32_t spriteRows)
    : columns(spriteColumns), rows(spriteRows), name(spriteName ? spriteName : ""), flip(flipped) {}

// The object is left out on purpose: a pointer copied without AddRef would be released by both
// handles.
SpriteHandle::SpriteHandle(const SpriteHandle& other)
    : columns(other.columns), rows(other.rows), name(other.name), flip(other.flip) {}

SpriteHandle& SpriteHandle::operator=(const SpriteHandle& other) {
  if (this != &other) Set(other.name.CStr(), other.flip, other.columns, other.rows);
  return *this;
}

SpriteHandle::~SpriteHandle() { Drop(); }

void SpriteHandle::Drop() {
  if (object) object->Release();
  // Clearing the pointer lets Drop run again without a second release, and tells Get to create.
  object = nullptr;
}

Sprite* SpriteHandle::Create() {
  Graph* graph = GetGraph();
  return flip ? graph->GetFlipSprite(name.CStr(), columns, rows) : graph->GetSprite(name.CStr(), columns, rows);
}

void SpriteHandle::CopyFrom(const SpriteHandle* other) {
  if (!other) return;
  name = other->name;
  flip = other->flip;
  columns = other->columns;
  rows = other->rows;
}

bool SpriteHandle::Equals(const SpriteHandle* other) {
  return other && name == other->name && flip == other->flip && columns == other->columns && rows == other->rows;
}

bool SpriteHandle::Set(const char* spriteName, bool flipped, int32_t spriteColumns, int32_t spriteRows) {
  // The name is copied before anything changes, so a caller may pass a pointer into this handle's
  // own name.
  MiniString wanted(spriteName ? spriteName : "");
  if (object && wanted == name && flipped == flip && spriteColumns == columns && spriteRows == rows) return true;
  Drop();
  name = wanted;
  flip = flipped;
  columns = spriteColumns;
  rows = spriteRows;
  return true;
}

// The caller gets no reference of its own; the pointer is good while this handle keeps the object.
Sprite* SpriteHandle::Get() {
  if (!object) object = Create();
  return object;
}

// The other handle's object is not taken over, since its reference belongs to that handle.
GraphHandle& GraphHandle::operator=(const GraphHandle& other) {
  if (this != &other) Drop();
  return *this;
}

GraphHandle::~GraphHandle() { Drop(); }

void GraphHandle::Drop() {
  if (object) object->Release();
  object = nullptr;
}

FontHandle::FontHandle(const char* fontName, int32_t fontColumns, int32_t fontRows, uint8_t first)
    : name(fontName ? fontName : ""), columns(fontColumns), rows(fontRows), firstCharacter(first) {}

GraphObject* FontHandle::Create() { return GetGraph()->NewFont(name.CStr(), columns, rows, firstCharacter); }

void FontHandle::CopyFrom(const GraphHandle* other) {
  // The cast gives null both for a null pointer and for a handle of another type, and this handle
  // then stays unchanged.
  const FontHandle* font = dynamic_cast<const FontHandle*>(other);
  if (!font) return;
  name = font->name;
  columns = font->columns;
  rows = font->rows;
  firstCharacter = font->firstCharacter;
}

bool FontHandle::Equals(const GraphHandle* other) {
  const FontHandle* font = dynamic_cast<const FontHandle*>(other);
  return font && name == font->name && columns == font->columns && rows == font->rows &&
         firstCharacter == font->firstCharacter;
}

bool FontHandle::Set(const char* fontName, int32_t fontColumns, int32_t fontRows, uint8_t first) {
  MiniString wanted(fontName ? fontName : "");
  if (object && wanted == name && fontColumns == columns && fontRows == rows && first == firstCharacter) return true;
  Drop();
  name = wanted;
  columns = fontColumns;
  rows = fontRows;
  firstCharacter = first;
  return true;
}

Font* FontHandle::Get() {
  if (!object) object = Create();
  // The cast holds because Create gets the object from NewFont.
  return static_cast<Font*>(object);
}
