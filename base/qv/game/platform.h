// The level's tile map: the tile code of every cell, the land type of every code, and the level's tile layer.
#pragma once

#include <cstdint>

#include "base/common/property_file.h"

class PropertyBlock;
class Tiles;

enum TileType { TILE_FREE = 0, TILE_PLATFORM = 1, TILE_IMPASSABLE = 2 };

class Platform {
 public:
  // An empty map with the default land types and no layer.
  Platform();
  // Parses the level text, sets the world, sizes the display's screen to the map, and builds the layer "tiles"
  // (made the graphics factory's main layer) with a cell per map byte. A map wider or taller than kMaxMapCells,
  // of more than kMaxMapArea cells, or whose screen cannot be allocated is refused: it is built as a map of no
  // cells, which level loading does not load.
  explicit Platform(const MiniString& levelText);
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  virtual bool Update();
  // Draws the layer's dirty cells into the screen surface.
  virtual bool Draw();

  // Applies one "land" block: the land type of its character's code. False for a block without pairs.
  bool ReadLand(const PropertyBlock& block);
  void InvalidateRow(int row);

  // The land type of a cell, safe for any column and row: beside or above the map is wall, below it is free
  // (things may fall out of the level). Every wall, ceiling and ground test reads cells through here.
  TileType LandTypeAt(int col, int row) const;
  // The land type of a tile code; codes above 63 do not arise and are capped where they index.
  TileType LandTypeOf(int code) const;

  static constexpr int kMaxMapCells = 4096;
  // The most cells a map may have: its screen takes 2 KiB a cell, so this is a 512 MiB screen, hundreds of times
  // the largest level played.
  static constexpr int64_t kMaxMapArea = int64_t{1} << 18;

  PropertyFile level_file;
  Tiles* tiles = nullptr;
  int* cells = nullptr;  // owned, cols x rows, row-major: cell (col, row) is cells[col + row * cols]
  int cols = 0;
  int rows = 0;
  int tile_width = 1;
  int tile_height = 1;
  int land_types[256];
};

// The tile code of a map character: "0".."9" 0..9, "A".."Z" 10..35, "a".."z", "{", "|" 36..63, others 0.
int TileCodeOf(char character);
