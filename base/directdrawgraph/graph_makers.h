// How the factory makes the display, sprites, tile layers and fonts; each maker returns null when the object
// cannot be allocated.
#pragma once
#include <cstdint>

class Display;
class Font;
class Sprite;
class Tiles;

Display* MakeDisplay(void* window, int32_t width, int32_t height, bool fullScreen, int32_t bitsPerPixel);
// The one display alive (its constructor publishes it, its destructor clears it), or none.
Display* PublishedDisplay();
// A sprite over the picture of that name, with its mirrored copy when flip is set.
Sprite* MakeSprite(const char* name, bool flip);
Tiles* MakeTiles(const char* name, int32_t columns, int32_t rows, int32_t tileWidth, int32_t tileHeight);
Font* MakeFont(const char* name, int32_t columns, int32_t rows, uint8_t firstCharacter);
