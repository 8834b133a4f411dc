// The checks a level's text passes before it is played, shared by level loading and saved games.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

class PropertyFile;

// A level can be played when it has blocks, a world word that is a plain folder name inside the data folder and a
// map with cells that the tile map does not refuse as too large.
bool IsPlayableLevel(const PropertyFile& file);

// The longest level or save text read: parsing takes many times a text's size, and the largest map the tile map
// takes with a few thousand objects needs well under it (the levels played are a few kilobytes).
constexpr uint32_t kMaxLevelTextBytes = 1u << 20;
// False, with a log line naming the file, for a text longer than kMaxLevelTextBytes.
bool IsLevelTextSizeAccepted(const MiniString& text, const char* fileName);
