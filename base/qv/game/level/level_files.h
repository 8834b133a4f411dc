// The checks a level's text passes before it is played, shared by level loading and saved games.
#pragma once
#include "base/common/mini_string.h"

class PropertyFile;

// A level can be played when it has blocks, a world word that is a plain folder name inside the data folder and a
// map with cells that the tile map does not refuse as too large.
bool IsPlayableLevel(const PropertyFile& file);
