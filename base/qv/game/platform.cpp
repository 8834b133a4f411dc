// The tile map: parsing the level's map text into cells, the land types, and the level's tile layer.
#include "base/qv/game/platform.h"

#include <cstdint>
#include <new>

#include "base/common/fatal.h"
#include "base/common/log.h"
#include "base/common/property_block.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/util.h"
#include "base/qv/game/game_context.h"

namespace {

constexpr int kTileSize = 32;

// Map bytes are read as signed, so 128..255 count as below 32: neither cells nor part of the first row.
bool IsCellByte(char byte) { return static_cast<signed char>(byte) > 32; }

struct MapSize {
  int64_t cols;
  int64_t rows;
};

// Columns from the first run of cell bytes after the leading control bytes (a leading space ends it at once),
// rows from all the cell bytes, a short last row counting as one.
MapSize MeasureMap(const MiniString& map) {
  uint32_t i = 0;
  while (i < map.Length() && static_cast<signed char>(map[i]) < 32) ++i;
  int64_t cols = 0;
  while (i < map.Length() && IsCellByte(map[i])) ++i, ++cols;
  int64_t cellBytes = 0;
  for (uint32_t k = 0; k < map.Length(); ++k) cellBytes += IsCellByte(map[k]) ? 1 : 0;
  return MapSize{cols, cols ? (cellBytes + cols - 1) / cols : 0};
}

void FillDefaultLandTypes(int* landTypes) {
  // "0".."9" and "A".."N" are free, "O".."t" platforms, "u".."z" free, "{" and "|" (and above) walls.
  for (int code = 0; code < 256; ++code) {
    TileType type = TILE_IMPASSABLE;
    if (code < 24 || (code >= 56 && code < 62))
      type = TILE_FREE;
    else if (code < 56)
      type = TILE_PLATFORM;
    landTypes[code] = type;
  }
}

TileType LandTypeNamed(const MiniString& word) {
  if (word == "platform") return TILE_PLATFORM;
  if (word == "impassable") return TILE_IMPASSABLE;
  return TILE_FREE;
}

}  // namespace

int TileCodeOf(char character) {
  unsigned char byte = static_cast<unsigned char>(character);
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'A' && byte <= 'Z') return byte - 'A' + 10;
  if (byte >= 'a' && byte <= '|') return byte - 'a' + 36;
  return 0;
}

Platform::Platform() { FillDefaultLandTypes(land_types); }

Platform::Platform(const MiniString& levelText) : level_file(levelText) {
  FillDefaultLandTypes(land_types);
  const MiniString& map = level_file.Title();
  bool hasLevel = !map.Empty() || level_file.BlockCount() > 0;
  Graph* graph = GetGameGraph();

  if (hasLevel) {
    if (Util* util = GetGameUtil()) util->SetWorld(level_file.Type().CStr());
    MapSize size = MeasureMap(map);
    // A map too large to be a level is refused as one without cells; the level then does not load.
    if (size.cols <= kMaxMapCells && size.rows <= kMaxMapCells && size.cols * size.rows <= kMaxMapArea) {
      cols = static_cast<int>(size.cols);
      rows = static_cast<int>(size.rows);
    }
    // A screen of the map's size that cannot be had refuses the map the same way (the screen stays as it was).
    Display* display = graph ? graph->GetDisplay() : nullptr;
    if (display && cols > 0 && rows > 0 &&
        !display->ResizeScreen(static_cast<uint32_t>(cols * kTileSize), static_cast<uint32_t>(rows * kTileSize))) {
      LogMessage("##QV Platform::Platform: no screen for %d x %d cells\n", cols, rows);
      cols = rows = 0;
    }
    cells = new (std::nothrow) int[static_cast<size_t>(cols) * static_cast<size_t>(rows)]();
    if (!cells) OutOfMemory("Platform::Platform: new data", "platform", 109);
  }

  if (!graph) return;
  tiles = graph->NewTiles("tiles", cols, rows, kTileSize, kTileSize);
  graph->SetMainTiles(tiles);
  if (!tiles || !hasLevel) return;

  tile_width = static_cast<int>(tiles->GetTileWidth());
  tile_height = static_cast<int>(tiles->GetTileHeight());
  int count = cols * rows;
  int k = 0;
  for (uint32_t i = 0; i < map.Length() && k < count; ++i) {
    if (!IsCellByte(map[i])) continue;
    cells[k] = TileCodeOf(map[i]);
    ++k;
  }
  // Cells the map has no byte for stay code 0; the layer gets every cell.
  for (k = 0; k < count; ++k) tiles->SetCell(k % cols, k / cols, cells[k]);
}

Platform::~Platform() {
  LogMessage("##QV Platform::~Platform()\n");
  if (tiles) tiles->Release();
  if (Graph* graph = GetGameGraph()) graph->SetMainTiles(nullptr);
  delete[] cells;
}

bool Platform::Update() { return true; }

bool Platform::Draw() {
  if (tiles) tiles->Draw(0, 0);
  return true;
}

bool Platform::ReadLand(const PropertyBlock& block) {
  if (block.PairCount() == 0) return false;
  int code = TileCodeOf(ParseCharValue(block.GetValue("char")));
  land_types[code > 63 ? 63 : code] = LandTypeNamed(block.GetValue("type"));
  return true;
}

void Platform::InvalidateRow(int row) {
  if (!tiles) return;
  for (int col = 0; col < cols; ++col) tiles->InvalidateCell(col, row);
}

TileType Platform::LandTypeOf(int code) const {
  unsigned index = static_cast<unsigned>(code);
  return static_cast<TileType>(land_types[index > 63 ? 63 : index]);
}

TileType Platform::LandTypeAt(int col, int row) const {
  if (row >= rows) return TILE_FREE;
  if (row < 0 || col < 0 || col >= cols || !cells) return TILE_IMPASSABLE;
  return LandTypeOf(cells[col + row * cols]);
}
