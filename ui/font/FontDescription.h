// Reads a bitmap font's text description (line height, base, texture size and one line per glyph).
#pragma once

#include <array>
#include <string_view>

#include "ui/font/FontTypes.h"

namespace ruckmill {

struct FontDescription {
    std::array<CharacterSprite, 256> characters{};
    int lineHeight = 0;
    int base = 0;
    int width = 0;
    int height = 0;
    int skippedLines = 0;
    bool hasCommon = false;

    // Malformed lines are skipped and counted; never throws.
    static FontDescription parse(std::string_view text);
    bool usable() const { return hasCommon && width > 0 && height > 0; }
};

// Code points of a UTF-8 text; a malformed byte reads as one unknown character (0xFFFD).
void decodeUtf8(std::string_view text, char32_t* out, int& count, int capacity);

}  // namespace ruckmill
