// Draws all screen text from one bitmap font: a string is an invisible anchor sprite with one child per
// visible glyph, so a whole text moves, fades, colours and scales through its anchor.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"
#include "ui/font/FontDescription.h"
#include "ui/sprite/SpriteEngine.h"

namespace ruckmill {

class FontEngine {
public:
    FontEngine(std::string fontFolder, int maxCharacters, eng::Camera* cam, int layer, bool useDynamicMeshResize);
    // Builds from a description already read (tests and tools).
    FontEngine(const FontDescription& description, std::string materialPath, int maxCharacters, eng::Camera* cam,
               int layer);

    int createString(std::string_view text, eng::Vector3 pos, float size, FAlign xAlign, FAlign yAlign,
                     FontColor fontColor = FontColor::Silver);
    void removeStringWithAnchor(int anchorId);
    void setStringColor(int anchorId, eng::Color color);
    void update();

    bool usable() const { return m_usable; }
    const CharacterSprite& character(int code) const { return m_characters[code >= 0 && code < 256 ? code : 0]; }

    float m_lineHeight = 0.f;
    int m_baseLine = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<SpriteEngine> m_spriteEngine;

private:
    void build(const FontDescription& d, const std::string& materialPath, int maxCharacters, eng::Camera* cam,
               int layer, bool dynamic);

    std::array<CharacterSprite, 256> m_characters{};
    bool m_usable = false;
};

}  // namespace ruckmill
