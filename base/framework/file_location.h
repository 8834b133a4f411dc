// FileLocation: where a file finder found a name.
#pragma once

enum FileLocation {
  LOCATION_NONE = 0,
  LOCATION_EXACT = 1,           // the name exists exactly as passed
  LOCATION_WITH_EXTENSION = 2,  // the name plus an image extension exists
  LOCATION_WORLD = 3,           // in the current world's folder
  LOCATION_DEFAULT = 4,         // in the data folder's "default" folder
  LOCATION_MAPPED = 5,          // in the folder mapped to the name
};
