// Font: a bitmap font cut from a picture as a grid of glyphs.
#pragma once
#include "base/directdrawgraph/ref_counting.h"

class Font : public GraphObject {};
