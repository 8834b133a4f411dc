// The tile map's land types and its bounds-checked cell look-up.
#include "base/qv/game/platform.h"

Platform::Platform() {
  // "0".."9" and "A".."N" are free, "O".."t" platforms, "u".."z" free, "{" and "|" (and above) walls.
  for (int code = 0; code < 256; ++code) {
    TileType type = TILE_IMPASSABLE;
    if (code < 24 || (code >= 56 && code < 62)) type = TILE_FREE;
    else if (code < 56) type = TILE_PLATFORM;
    land_types[code] = type;
  }
}

Platform::~Platform() { delete[] cells; }

TileType Platform::LandTypeOf(int code) const {
  unsigned index = static_cast<unsigned>(code);
  return static_cast<TileType>(land_types[index > 63 ? 63 : index]);
}

TileType Platform::LandTypeAt(int col, int row) const {
  if (row >= rows) return TILE_FREE;
  if (row < 0 || col < 0 || col >= cols || !cells) return TILE_IMPASSABLE;
  return LandTypeOf(cells[col + row * cols]);
}
