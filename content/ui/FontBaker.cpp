/*
 * Draws the printable ASCII glyphs into one texture and writes their text description in the same
 * pass. A pen walks left to right in shelves; at each stop the glyph's coverage is grown into an
 * outline, and both are blended once per colour row. The description gives the position of the
 * silver copy, and the gold and epic copies lie at the same x, lower by their row offset.
 */
#include "content/ui/FontBaker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "platform/text/FontRasterizer.h"
#include "ui/font/FontTypes.h"

namespace ruckmill::content {
namespace {

constexpr int OUTLINE = 2;
constexpr int PAD = 1;  // empty pixels between neighbouring glyphs

struct RowColours {
    Rgba top, bottom;
};
// Silver, gold and epic purple, each a light-to-deep gradient over the glyph's height.
const RowColours ROWS[3] = {
    {rgb(255, 255, 255), rgb(176, 184, 196)},
    {rgb(255, 236, 120), rgb(230, 150, 30)},
    {rgb(236, 180, 255), rgb(150, 70, 220)},
};
const int ROW_OFFSETS[3] = {0, FONT_ROW_OFFSET_GOLD, FONT_ROW_OFFSET_EPIC};

Rgba lerp(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

BakedFont bakeFont(float pixelHeight, const std::string& fontPath) {
    BakedFont out;
    std::unique_ptr<eng::FontRasterizer> font =
        eng::FontRasterizer::open(fontPath.empty() ? eng::FontRasterizer::defaultFontPath() : fontPath);
    float scale = font ? font->scaleForPixelHeight(pixelHeight) : 1.f;
    float ascent = pixelHeight * 0.8f, descent = -pixelHeight * 0.2f, gap = 0.f;
    if (font) font->verticalMetrics(scale, ascent, descent, gap);
    int base = static_cast<int>(std::lround(ascent)) + OUTLINE;
    int lineHeight = static_cast<int>(std::lround(ascent - descent + gap)) + 2 * OUTLINE;

    std::ostringstream desc;
    desc << "info face=\"Ruckmill\" size=" << static_cast<int>(pixelHeight) << "\n";
    desc << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << FONT_ATLAS_WIDTH
         << " scaleH=" << FONT_ATLAS_HEIGHT << " pages=1\n";

    int penX = PAD, penY = PAD, rowHeight = 0;
    eng::GlyphBitmap g;
    for (int code = 32; code <= 126; ++code) {
        // Without a font all codes land here, and the space still gets an advance, 13 at 40
        // pixels. Other characters that fail are left out of the description.
        if (!font || !font->rasterize(code, scale, g)) {
            if (code == ' ')
                desc << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance="
                     << static_cast<int>(pixelHeight / 3) << " page=0 chnl=15\n";
            continue;
        }
        int advance = static_cast<int>(std::lround(g.advance));
        // A glyph with an advance but no pixels takes no atlas room and is not counted in
        // glyphCount.
        if (g.width <= 0 || g.height <= 0) {
            desc << "char id=" << code << " x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" << advance
                 << " page=0 chnl=15\n";
            continue;
        }
        int w = g.width + 2 * OUTLINE, h = g.height + 2 * OUTLINE;
        // Starts a new shelf below the tallest glyph of the current one.
        if (penX + w + PAD > FONT_ATLAS_WIDTH) {
            penX = PAD;
            penY += rowHeight + PAD;
            rowHeight = 0;
        }
        if (penY + h + PAD > FONT_ROW_OFFSET_GOLD) break;  // the colour rows would overlap
        // Coverage of the glyph and of its outline (the glyph grown by a small disc).
        std::vector<float> fill(static_cast<size_t>(w) * h, 0.f), edge(static_cast<size_t>(w) * h, 0.f);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                fill[static_cast<size_t>(y + OUTLINE) * w + x + OUTLINE] =
                    g.coverage[static_cast<size_t>(y) * g.width + x] / 255.f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float best = 0.f;
                for (int dy = -OUTLINE; dy <= OUTLINE; ++dy)
                    for (int dx = -OUTLINE; dx <= OUTLINE; ++dx) {
                        // The bound is 5, so an offset of (2, 1) counts while the corner (2, 2),
                        // at 8, is dropped and the disc stays round.
                        if (dx * dx + dy * dy > OUTLINE * OUTLINE + 1) continue;
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        best = std::max(best, fill[static_cast<size_t>(sy) * w + sx]);
                    }
                edge[static_cast<size_t>(y) * w + x] = best;
            }
        for (int row = 0; row < 3; ++row) {
            int oy = penY + ROW_OFFSETS[row];
            for (int y = 0; y < h; ++y) {
                // Runs from 0 on the top row to 1 on the bottom one; a height of 1 would divide by
                // zero.
                Rgba colour = lerp(ROWS[row].top, ROWS[row].bottom, h > 1 ? static_cast<float>(y) / (h - 1) : 0.f);
                for (int x = 0; x < w; ++x) {
                    float e = edge[static_cast<size_t>(y) * w + x], f = fill[static_cast<size_t>(y) * w + x];
                    // The outline goes first and covers the glyph's own pixels too, so the fill
                    // has to be blended over it.
                    if (e > 0.f) out.atlas.blend(penX + x, oy + y, rgb(20, 16, 30), e);
                    if (f > 0.f) out.atlas.blend(penX + x, oy + y, colour, f);
                }
            }
        }
        int xoffset = g.offsetX - OUTLINE;
        // Turns an offset from the baseline into one from the line's top: with base 34 and offsetY
        // -28 the outlined glyph starts at 4.
        int yoffset = base + g.offsetY - OUTLINE;
        desc << "char id=" << code << " x=" << penX << " y=" << penY << " width=" << w << " height=" << h
             << " xoffset=" << xoffset << " yoffset=" << yoffset << " xadvance=" << advance << " page=0 chnl=15\n";
        ++out.glyphCount;
        penX += w + PAD;
        rowHeight = std::max(rowHeight, h);
    }
    out.properties = desc.str();
    return out;
}

}  // namespace ruckmill::content
