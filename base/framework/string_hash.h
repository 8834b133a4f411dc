// StringHash: the hash of text-table keys and of the graphics name cache.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

// h = h * 5 + byte (taken as signed) over the text, wrapping at 32 bits.
int32_t StringHash(const MiniString& text);
