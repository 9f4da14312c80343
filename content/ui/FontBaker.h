// Bakes the game's bitmap font from a Debian TrueType font: the printable ASCII glyphs with an outline,
// three times over in the silver, gold and epic colour rows, and the text description the font engine reads.
#pragma once

#include <string>

#include "content/paint/Canvas.h"

namespace ruckmill::content {

constexpr float FONT_PIXEL_HEIGHT = 40.f;
constexpr int FONT_ATLAS_WIDTH = 512;
constexpr int FONT_ATLAS_HEIGHT = 1024;

struct BakedFont {
    Canvas atlas{FONT_ATLAS_WIDTH, FONT_ATLAS_HEIGHT};
    std::string properties;  // the text description
    int glyphCount = 0;
};

// With the font file missing the description still reads, with the space only, and a warning.
BakedFont bakeFont(float pixelHeight, const std::string& fontPath = "");

}  // namespace ruckmill::content
