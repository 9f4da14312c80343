/*
 * Lays out strings as sprites: each call makes one hidden anchor, then walks the text line by line
 * and places a child sprite for each glyph that has a width. The glyph table and metrics are
 * copied from a parsed description at construction, and the sprites live in a SpriteEngine this
 * class owns. The anchor's sprite id is the handle for later recolouring or removal.
 */
#include "ui/font/FontEngine.h"

#include "platform/os/Log.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

using eng::Vector3;

// A missing properties text leaves the description at its defaults, which are not usable, so it
// ends in the same error as a broken one.
FontEngine::FontEngine(std::string fontFolder, int maxCharacters, eng::Camera* cam, int layer,
                       bool useDynamicMeshResize) {
    FontDescription d;
    const std::string* text = eng::Resources::loadText(fontFolder + "/properties");
    if (text) d = FontDescription::parse(*text);
    if (text && d.skippedLines > 0)
        eng::Log::warning("font '", fontFolder, "': skipped ", d.skippedLines, " malformed lines");
    build(d, fontFolder + "/material", maxCharacters, cam, layer, useDynamicMeshResize);
    if (!m_usable) eng::Log::error("font '", fontFolder, "' has no usable description: texts will draw nothing");
}

FontEngine::FontEngine(const FontDescription& d, std::string materialPath, int maxCharacters, eng::Camera* cam,
                       int layer) {
    build(d, materialPath, maxCharacters, cam, layer, false);
}

void FontEngine::build(const FontDescription& d, const std::string& materialPath, int maxCharacters, eng::Camera* cam,
                       int layer, bool dynamic) {
    m_usable = d.usable();
    if (m_usable) {
        m_characters = d.characters;
        m_lineHeight = static_cast<float>(d.lineHeight);
        m_baseLine = d.base;
        m_width = d.width;
        m_height = d.height;
    }
    // Built even without a usable description, with a 1 by 1 texture size, because the other
    // methods dereference this pointer unchecked.
    m_spriteEngine = std::make_unique<SpriteEngine>(materialPath, cam, layer, maxCharacters, m_usable ? m_width : 1,
                                                    m_usable ? m_height : 1, dynamic, true);
}

// Returns the anchor's id, or -1 when no sprite could be added for it. An unusable font still
// yields an anchor, but without glyphs. The line height is read at each call, which lets
// Q2D::createString override it for one string.
int FontEngine::createString(std::string_view text, Vector3 pos, float size, FAlign xAlign, FAlign yAlign,
                             FontColor fontColor) {
    SpriteEngine& se = *m_spriteEngine;
    int anchor = se.addSprite(pos, Q2DSpriteFrame(0, 0, m_width, m_height));
    if (anchor < 0) return -1;
    se.removeAndDeleteAllChildrenFromSprite(anchor);
    se.setSpriteVisibility(anchor, false, false);
    if (!m_usable) return anchor;

    int rowOffset = fontColor == FontColor::Gold   ? FONT_ROW_OFFSET_GOLD
                    : fontColor == FontColor::Epic ? FONT_ROW_OFFSET_EPIC
                                                   : 0;
    float s = size;  // the engine's global scale stays 1
    float L = m_lineHeight, B = static_cast<float>(m_baseLine);
    int lines = 1;
    // A trailing newline counts as a further, empty line and so shifts centred and bottom-aligned
    // text.
    for (char ch : text) lines += ch == '\n';
    // The reference height of the first line. With two lines, L = 40, s = 0.5 and pos.y = 0 it is
    // -10 for top alignment, 10 for centre and 30 for bottom; each following line lies 20 lower.
    float y = pos.y - s * L / 2.f;
    if (yAlign == FAlign::BOTTOM)
        y += s * L * lines;
    else if (yAlign == FAlign::CENTER)
        y += s * L * lines / 2.f;

    // Lay out line by line from the decoded code points; nothing is allocated for short texts.
    constexpr int MAX_CODES = 1024;
    // The limit applies per line, not per string; code points past it are not drawn.
    char32_t codes[MAX_CODES];
    size_t start = 0;
    for (int line = 0; line < lines; ++line) {
        size_t nl = text.find('\n', start);
        std::string_view part = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() : nl + 1;
        int count = 0;
        decodeUtf8(part, codes, count, MAX_CODES);
        float width = 0.f;
        // Codes from 256 up use slot 0 here and in the drawing loop alike, so the measured width
        // matches the pen's travel.
        for (int i = 0; i < count; ++i)
            width += static_cast<float>(character(codes[i] < 256 ? static_cast<int>(codes[i]) : 0).xAdvance);
        width *= s;
        float x = pos.x;
        if (xAlign == FAlign::RIGHT)
            x -= width;
        else if (xAlign == FAlign::CENTER)
            x -= width / 2.f;
        for (int i = 0; i < count; ++i) {
            const CharacterSprite& g = character(codes[i] < 256 ? static_cast<int>(codes[i]) : 0);
            if (g.width > 0) {
                // Sprites are placed by their centre, hence the half sizes. With the pen at 100, s
                // = 0.5, width 20 and offsetX 2, the centre is at 106. The vertical offset is
                // subtracted because it runs downwards while y grows upwards.
                Vector3 at{x + s * (g.width / 2.f + g.offsetX), y + s * (L - g.offsetY - g.height / 2.f) - s * B,
                           pos.z};
                int glyph = se.addSprite(at, Q2DSpriteFrame(g.x, g.y + rowOffset, g.width, g.height));
                if (glyph >= 0) {
                    se.setSpriteScale(glyph, size);
                    se.addChildToSprite(anchor, glyph, true, true, true, true);
                }
            }
            // The pen moves on even if the glyph has no width, as a space may, or got no sprite,
            // so the remaining letters keep their places.
            x += s * g.xAdvance;
        }
        y -= s * L;
    }
    return anchor;
}

void FontEngine::removeStringWithAnchor(int anchorId) { m_spriteEngine->removeSprite(anchorId); }

void FontEngine::setStringColor(int anchorId, eng::Color color) {
    m_spriteEngine->setSpriteColor(anchorId, color, false);
}

void FontEngine::update() { m_spriteEngine->update(); }

}  // namespace ruckmill
