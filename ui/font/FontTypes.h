// The bitmap font's glyph records and colour rows (its colour and alignment enums are in the core).
#pragma once

#include "core/FontEnums.h"

namespace ruckmill {

// Atlas pixels; x, y is the glyph's top-left corner in the first colour row.
struct CharacterSprite {
    int x = 0, y = 0, width = 0, height = 0, offsetX = 0, offsetY = 0, xAdvance = 0;
};

// How far below the first row each colour's copy of the glyph set lies.
constexpr int FONT_ROW_OFFSET_GOLD = 288;
constexpr int FONT_ROW_OFFSET_EPIC = 576;

}  // namespace ruckmill
