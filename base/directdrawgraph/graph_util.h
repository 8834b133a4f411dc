// The graphics layer's use of the Util service: image search, the current world, name mappings and logging.
#pragma once
#include "base/common/mini_string.h"
#include "base/framework/file_location.h"

struct ResolvedImage {
  MiniString path;  // the file to read
  FileLocation location;
  bool leavesDataFolder = false;  // refused: the name is not opened at all
};

// Where an image name is read from.
ResolvedImage ResolveImageName(const char* name);
// The current world's name, a folder key of the graphics cache; empty without a Util service.
MiniString CurrentWorld();
// The folder mapped to the name, or empty.
MiniString ImageMapping(const char* name);
// A printf-style line through the factory's Util service; nothing when none is set.
void GraphLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
