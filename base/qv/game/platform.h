// The level's tile map: the tile code of every cell and the land type of every code.
#pragma once

enum TileType { TILE_FREE = 0, TILE_PLATFORM = 1, TILE_IMPASSABLE = 2 };

class Platform {
 public:
  // An empty map with the default land types; level loading builds the cells from the level's text.
  Platform();
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The land type of a cell, safe for any column and row: beside or above the map is wall, below it is free
  // (things may fall out of the level). Every wall, ceiling and ground test reads cells through here.
  TileType LandTypeAt(int col, int row) const;
  // The land type of a tile code; codes above 63 do not arise and are capped where they index.
  TileType LandTypeOf(int code) const;

  int* cells = nullptr;  // owned, cols x rows, row-major: cell (col, row) is cells[col + row * cols]
  int cols = 0;
  int rows = 0;
  int tile_width = 1;
  int tile_height = 1;
  int land_types[256];
};
