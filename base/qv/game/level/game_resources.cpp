// The game's loader of pictures, sprites and fonts, with the extra reference per object while a game runs.
#include "base/qv/game/level/game_resources.h"

#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/singleton.h"
#include "base/qv/game/level/game_main.h"

// Loads pictures, sprites and fonts through the running game's graph, and gives null while there
// is no graph. Each Load method passes its result through Tracked, which lets Track add a second
// reference while tracking is on. That reference outlives the caller's own until ReleaseAll drops
// it. CreateSurface stays outside this scheme.
GameResources* GameResources::Get() { return Singleton<GameResources>::Get(); }

namespace {
template <class T>
T* Tracked(GameResources* resources, T* object) {
  // Track skips null, so a failed load comes back to the caller as null and leaves no entry.
  resources->Track(object);
  return object;
}
}  // namespace

Surface* GameResources::LoadSurface(const char* name, bool flip) {
  Graph* graph = GetGameImpl()->graph;
  return graph ? Tracked(this, graph->GetSurface(name, flip)) : nullptr;
}

Surface* GameResources::CreateSurface(uint32_t width, uint32_t height) {
  Graph* graph = GetGameImpl()->graph;
  // Not tracked: a new surface belongs to its caller alone.
  return graph ? graph->NewSurface(width, height) : nullptr;
}

Sprite* GameResources::LoadSprite(const char* name, int32_t columns, int32_t rows) {
  Graph* graph = GetGameImpl()->graph;
  return graph ? Tracked(this, graph->GetSprite(name, columns, rows)) : nullptr;
}

Sprite* GameResources::LoadFlipSprite(const char* name, int32_t columns, int32_t rows) {
  Graph* graph = GetGameImpl()->graph;
  return graph ? Tracked(this, graph->GetFlipSprite(name, columns, rows)) : nullptr;
}

Font* GameResources::LoadFont(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter) {
  Graph* graph = GetGameImpl()->graph;
  return graph ? Tracked(this, graph->NewFont(name, columns, rows, firstCharacter)) : nullptr;
}

void GameResources::ReleaseAll() {
  // One Release per entry matches one AddRef per Track, so an object listed twice is released
  // twice.
  for (uint32_t i = 0; i < tracked.Size(); ++i) tracked[i]->Release();
  tracked.Clear();
}

void GameResources::Track(GraphObject* object) {
  if (!tracking || !object) return;
  object->AddRef();
  tracked.PushBack(object);
}
