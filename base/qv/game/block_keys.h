// Reading an object's keys from its property block: a missing or empty value leaves the field as it is.
#pragma once
#include <cstdint>

class PropertyBlock;

// A decimal number; one without a usable (finite) number reads as 0.
bool ReadFloatKey(const PropertyBlock& block, const char* key, float* field);
// The same, held within [low, high]: for values whose use turns them into ints (pixels, lengths, lines).
bool ReadFloatKeyWithin(const PropertyBlock& block, const char* key, float low, float high, float* field);
// A speed factor: a negative value, or one too large for a float, reads as the default (it would walk the wrong
// way or nowhere).
bool ReadSpeedKey(const PropertyBlock& block, const char* key, float defaultSpeed, float* field);
// A decimal integer, 32-bit, saturated.
bool ReadIntKey(const PropertyBlock& block, const char* key, int* field);
// A key the game writes unsigned: read back as the same 32 bits, whether the field is signed or not.
bool ReadIntBitsKey(const PropertyBlock& block, const char* key, int* field);
bool ReadUIntKey(const PropertyBlock& block, const char* key, uint32_t* field);
