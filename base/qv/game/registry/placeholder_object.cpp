// The placeholder object: keeps its whole block, stands still, and shows where it is with a labelled box.
#include "base/qv/game/registry/placeholder_object.h"

#include <cstdint>

#include "base/common/folders.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/rect.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

constexpr uint16_t kBoxColour = 0xF81F;  // magenta, to stand out from the level

// One label font for all placeholders, held while any exists, so drawing does not reload it every frame.
Font* labelFont = nullptr;
Graph* labelFontGraph = nullptr;
int livePlaceholders = 0;

Font* LabelFont(Graph* graph) {
  if (labelFont && labelFontGraph == graph) return labelFont;
  if (labelFont) labelFont->Release();
  labelFontGraph = graph;
  labelFont = graph->NewFont((GetMenuPath() + "small_font").CStr(), 16, 16, 0);
  return labelFont;
}

void ReleaseLabelFont() {
  if (labelFont) labelFont->Release();
  labelFont = nullptr;
  labelFontGraph = nullptr;
}

// The outline of a rectangle, clipped to the surface.
void DrawBox(Surface* target, const Rect& box) {
  uint16_t* pixels = static_cast<uint16_t*>(target->Lock());
  if (!pixels) return;
  int32_t width = static_cast<int32_t>(target->GetWidth());
  int32_t height = static_cast<int32_t>(target->GetHeight());
  int32_t stride = static_cast<int32_t>(target->GetPitch() / 2);
  Rect clipped;
  if (IntersectRects(&clipped, box, Rect{0, 0, width, height})) {
    for (int32_t row = clipped.top; row < clipped.bottom; ++row) {
      bool edgeRow = row == box.top || row == box.bottom - 1;
      uint16_t* line = pixels + static_cast<int64_t>(row) * stride;
      for (int32_t column = clipped.left; column < clipped.right; ++column)
        if (edgeRow || column == box.left || column == box.right - 1) line[column] = kBoxColour;
    }
  }
  target->Unlock();
}

}  // namespace

PlaceholderObject::PlaceholderObject(const PropertyBlock& block) : GameObject(block), kept(block) {
  ++livePlaceholders;
}

PlaceholderObject::~PlaceholderObject() {
  if (--livePlaceholders == 0) ReleaseLabelFont();
}

bool PlaceholderObject::Update() { return true; }

bool PlaceholderObject::Hit() { return false; }

bool PlaceholderObject::Draw() {
  Graph* graph = GetGameGraph();
  Display* display = graph ? graph->GetDisplay() : nullptr;
  Surface* screen = display ? display->GetScreen() : nullptr;
  if (!screen) return false;
  int32_t half = TruncToInt(r > 4 ? r : 4);
  Rect box{TruncToInt(x) - half, TruncToInt(y) - half, TruncToInt(x) + half, TruncToInt(y) + half};
  if (!display->IntersectsView(&box)) return true;
  DrawBox(screen, box);
  Font* font = LabelFont(graph);
  if (font && font->IsLoaded()) {
    font->SetTarget(screen);
    font->DrawText(box.left + 2, box.top + 2, name.CStr());
    font->SetTarget(nullptr);
  }
  return true;
}

bool PlaceholderObject::SaveProperties(PropertyBlock& block) {
  block = kept;
  return GameObject::SaveProperties(block);
}

GameObject* NewPlaceholderObject(const PropertyBlock& block, const ObjectType& type) {
  PlaceholderObject* object = NewGameObject<PlaceholderObject>(block);
  // Stands in for its class, which may set the kind itself.
  object->go_type = type.go_type;
  return object;
}
