// Turns the glyphs of a TrueType font file into coverage bitmaps, for baking fonts and painting labels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;   // from the pen position to the bitmap's top-left, y down
    float advance = 0.f;            // pixels the pen moves
    std::vector<uint8_t> coverage;  // width * height, row by row from the top
};

class FontRasterizer {
public:
    ~FontRasterizer();
    // None (with a warning) when the file is missing or not a font.
    static std::unique_ptr<FontRasterizer> open(const std::string& path);
    // The font's usual Debian location for the game's text.
    static std::string defaultFontPath();

    // Scale for a font whose ascent to descent spans `pixelHeight` pixels.
    float scaleForPixelHeight(float pixelHeight) const;
    // Ascent and descent (negative) in pixels at that scale.
    void verticalMetrics(float scale, float& ascent, float& descent, float& lineGap) const;
    bool rasterize(int codepoint, float scale, GlyphBitmap& out) const;

private:
    FontRasterizer() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
