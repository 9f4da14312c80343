// The bitmap font's colour rows, alignments and glyph records.
#pragma once

namespace ruckmill {

enum class FontColor : int { Silver = 0, Gold = 1, Epic = 2 };

enum class FAlign : int { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, CENTER = 4 };

// Atlas pixels; x, y is the glyph's top-left corner in the first colour row.
struct CharacterSprite {
    int x = 0, y = 0, width = 0, height = 0, offsetX = 0, offsetY = 0, xAdvance = 0;
};

// How far below the first row each colour's copy of the glyph set lies.
constexpr int FONT_ROW_OFFSET_GOLD = 288;
constexpr int FONT_ROW_OFFSET_EPIC = 576;

}  // namespace ruckmill
