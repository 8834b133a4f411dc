// The checks a level's text passes before it is played, shared by level loading and saved games.
#pragma once
#include "base/common/mini_string.h"

class PropertyFile;

// A name taken from a data file that stays inside the data folder: relative, without a drive and without a ".."
// part. The empty name passes (it names nothing).
bool IsNameInsideDataFolder(const MiniString& name);
// A level can be played when it has blocks, a world word that is a plain folder name inside the data folder and a
// map with cells that the tile map does not refuse as too large.
bool IsPlayableLevel(const PropertyFile& file);
