// What of the screen's texts is in the font engine's mesh: a hidden glyph keeps its slot but its quad
// collapses to one point, so a drawn glyph is one whose corners differ.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "ui/q2d/Q2D.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill::test {

inline bool quadDrawn(const SpriteEngine& se, const Sprite& s) {
    const eng::Vector3* q = &se.vertices()[4 * static_cast<size_t>(s.vertDataId)];
    return !(q[0] == q[1] && q[1] == q[2] && q[2] == q[3]);
}

// The corners of the text's drawn glyphs, in the order of its characters; empty while it is not drawn.
inline std::vector<eng::Vector3> drawnGlyphs(const Q2DString& text) {
    std::vector<eng::Vector3> out;
    const SpriteEngine* se = text.spriteEngine;
    if (!se || !se->isAlive(text.stringID)) return out;
    const Sprite& anchor = se->sprite(text.stringID);
    for (int i = 0; i < anchor.childAmount; ++i) {
        const Sprite& glyph = se->sprite(anchor.children[i]);
        if (!quadDrawn(*se, glyph)) continue;
        const eng::Vector3* q = &se->vertices()[4 * static_cast<size_t>(glyph.vertDataId)];
        out.insert(out.end(), q, q + 4);
    }
    return out;
}

// Drawn glyphs of every text on the screen.
inline int drawnGlyphCount() {
    FontEngine* font = Q2D::fontEngine();
    if (!font) return 0;
    const SpriteEngine& se = *font->m_spriteEngine;
    int n = 0;
    for (int id = 0; id < se.capacity(); ++id)
        if (se.isAlive(id) && quadDrawn(se, se.sprite(id))) ++n;
    return n;
}

}  // namespace ruckmill::test
