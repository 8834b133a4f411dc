// The ground test of a game object against the level's tile map.
#include "base/qv/game/game_object.h"

#include <climits>
#include <cmath>

#include "base/framework/fast_math.h"
#include "base/qv/game/platform.h"

bool GameObject::IsFreeBelow(const Platform& map, float dy) {
  int col = TruncToInt(x / static_cast<float>(map.tile_width));
  int row = TruncToInt((y + dy) / static_cast<float>(map.tile_height));
  TileType land = map.LandTypeOf(0);

  if (std::fabs(std::trunc(prev_y - y)) >= r) {
    // A fast fall may have crossed a floor between the previous position and this one: take the first.
    int row2 = TruncToInt((prev_y + dy) / static_cast<float>(map.tile_height));
    int from = row < row2 ? row : row2;
    int to = row < row2 ? row2 : row;
    if (to > map.rows) to = map.rows;  // every row below the map is free: no need to walk them
    for (int scan = from; scan < to; ++scan) {
      TileType found = map.LandTypeAt(col, scan);
      if (found != TILE_FREE) {
        row = scan;
        land = found;
        break;
      }
    }
  } else {
    if (row < INT_MAX) ++row;
    land = map.LandTypeAt(col, row);
  }
  if (land == TILE_FREE) return true;

  // The radius, not the tile height, multiplies the row: objects of other sizes land at their own heights.
  float h = (y + dy + r) - static_cast<float>(row) * r;
  return 0.5f * r < h && h < r;
}
