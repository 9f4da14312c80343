/*
 * Parses a small font description and checks the strings laid out with it against positions worked
 * out by hand. createString returns the id of an anchor sprite whose children are the glyphs, and
 * the helpers glyphs() and at() read those back from the font's sprite engine. The other cases
 * cover input that cannot be drawn in full: malformed lines, unknown characters, a full sprite
 * pool and an unusable font.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "ui/font/FontEngine.h"

namespace ruckmill::test {
namespace {

using eng::Vector3;

// Mixes both kinds of line ending, repeated blanks and left-out fields on purpose. The kerning
// line is passed over without counting as skipped, and its -1 does not show up in the glyph
// positions.
const char* FONT =
    "info face=\"Test\" size=32\r\n"
    "common lineHeight=40 base=30 scaleW=512 scaleH=1024 pages=1\r\n"
    "char id=65   x=10 y=20 width=16 height=20 xoffset=1 yoffset=5 xadvance=18 page=0 chnl=0\n"
    "char id=66 x=40 y=20 width=14 height=20 xoffset=2 yoffset=5 xadvance=16 page=0 chnl=0\n"
    "char id=49 x=70 y=20 width=10 height=20 xoffset=0 yoffset=5 xadvance=12\n"
    "char id=50 x=90 y=20 width=10 height=20 xoffset=0 yoffset=5 xadvance=12\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10\n"
    "char id=300 x=1 y=1 width=5 height=5 xadvance=5\n"
    "char id=67 x=oops y=1 width=5 height=5\n"
    "kerning first=65 second=66 amount=-1\n"
    "char id=68 x=120 y=20 width=12 height=20 xoffset=0 yoffset=5 xadvance=14";  // no line break at the end

class Fonts : public eng::test::EngineFixture {
protected:
    Fonts() : font(FontDescription::parse(FONT), "Font/material", 500, nullptr, 8) {}
    std::vector<int> glyphs(int anchor) const {
        const Sprite& a = font.m_spriteEngine->sprite(anchor);
        // Only the first childAmount entries of children are in use, so the rest must not be
        // copied.
        return std::vector<int>(a.children.begin(), a.children.begin() + a.childAmount);
    }
    Vector3 at(int sprite) const { return font.m_spriteEngine->sprite(sprite).globalPos; }
    FontEngine font;
};

TEST_F(Fonts, ReadsTheDescriptionAndSkipsWhatIsMalformed) {
    FontDescription d = FontDescription::parse(FONT);
    EXPECT_TRUE(d.usable());
    EXPECT_EQ(d.lineHeight, 40);
    EXPECT_EQ(d.base, 30);
    EXPECT_EQ(d.width, 512);
    EXPECT_EQ(d.height, 1024);
    EXPECT_EQ(d.characters['A'].xAdvance, 18);
    EXPECT_EQ(d.characters['D'].width, 12);  // the last line without a line break counts
    EXPECT_EQ(d.characters['C'].width, 0);   // malformed: skipped
    EXPECT_EQ(d.characters[' '].xAdvance, 10);
    EXPECT_EQ(d.skippedLines, 2);  // id 300 and the bad x

    // The first text has a zero texture width, the second lacks the texture size altogether and
    // the third is empty. All of them parse without an error and have to be caught by usable().
    EXPECT_FALSE(FontDescription::parse("common lineHeight=40 base=30 scaleW=0 scaleH=1024").usable());
    EXPECT_FALSE(FontDescription::parse("common lineHeight=40").usable());
    EXPECT_FALSE(FontDescription::parse("").usable());
}

TEST_F(Fonts, PlacesGlyphsByAdvanceOffsetAndBase) {
    int anchor = font.createString("AB", {0, 0, 0}, 1.f, FAlign::LEFT, FAlign::TOP);
    ASSERT_GE(anchor, 0);
    auto g = glyphs(anchor);
    ASSERT_EQ(g.size(), 2u);
    // y = -L/2 + (L - yoffset - h/2) - base = -20 + (40 - 5 - 10) - 30 = -25.
    EXPECT_FLOAT_EQ(at(g[0]).x, 16 / 2.f + 1);
    // Positions are glyph centres: the advance of A (18), half the width of B (7) and its x offset
    // (2) make 27.
    EXPECT_FLOAT_EQ(at(g[1]).x, 18 + 14 / 2.f + 2);
    EXPECT_FLOAT_EQ(at(g[0]).y, -25.f);
    // The anchor takes a sprite slot of its own but is not drawn.
    EXPECT_TRUE(font.m_spriteEngine->sprite(anchor).invisible);
}

// Expected centre of the first glyph, A, for one pair of alignments.
struct AlignCase {
    FAlign x, y;
    float firstX, firstY;
};

TEST_F(Fonts, AlignmentsMoveTheLayoutAroundTheAnchor) {
    // "AB" is 34 wide; one line of 40.
    const AlignCase cases[] = {
        {FAlign::LEFT, FAlign::TOP, 9.f, -25.f},
        {FAlign::RIGHT, FAlign::TOP, 9.f - 34.f, -25.f},
        {FAlign::CENTER, FAlign::CENTER, 9.f - 17.f, -25.f + 20.f},
        {FAlign::LEFT, FAlign::BOTTOM, 9.f, -25.f + 40.f},
    };
    // RIGHT shifts by the full width, 9 - 34 = -25, and CENTER by half of it, 9 - 17 = -8.
    // Vertically, BOTTOM lifts the text by the full line of 40 and CENTER by 20.
    for (const auto& c : cases) {
        int anchor = font.createString("AB", {0, 0, 0}, 1.f, c.x, c.y);
        auto g = glyphs(anchor);
        ASSERT_EQ(g.size(), 2u);
        EXPECT_FLOAT_EQ(at(g[0]).x, c.firstX);
        EXPECT_FLOAT_EQ(at(g[0]).y, c.firstY);
        font.removeStringWithAnchor(anchor);
    }
}

TEST_F(Fonts, LinesColourRowsSizeAndOddCharacters) {
    int two = font.createString("1\n2", {0, 0, 0}, 2.f, FAlign::LEFT, FAlign::TOP);
    auto g = glyphs(two);
    ASSERT_EQ(g.size(), 2u);
    // The line distance grows with the size: 40 * 2 = 80.
    EXPECT_FLOAT_EQ(at(g[0]).y - at(g[1]).y, 2.f * 40.f);
    EXPECT_FLOAT_EQ(font.m_spriteEngine->sprite(g[0]).scale, 2.f);

    int gold = font.createString("A", {}, 1.f, FAlign::LEFT, FAlign::TOP, FontColor::Gold);
    int epic = font.createString("A", {}, 1.f, FAlign::LEFT, FAlign::TOP, FontColor::Epic);
    // A colour picks another copy of the glyphs further down the texture, so only frame.y changes:
    // 20 becomes 308 for Gold and 596 for Epic.
    EXPECT_EQ(font.m_spriteEngine->sprite(glyphs(gold)[0]).frame.y, 20 + 288);
    EXPECT_EQ(font.m_spriteEngine->sprite(glyphs(epic)[0]).frame.y, 20 + 576);

    int spaces = font.createString("   ", {}, 1.f, FAlign::LEFT, FAlign::TOP);
    EXPECT_GE(spaces, 0);
    // A space only moves the pen and uses no sprite, so the string is an anchor without children.
    EXPECT_TRUE(glyphs(spaces).empty());
    // U+00E9 is not in the font: no glyph, no advance; B follows A directly.
    int accented = font.createString(
        "A\xC3\xA9"
        "B",
        {}, 1.f, FAlign::LEFT, FAlign::TOP);
    auto ga = glyphs(accented);
    ASSERT_EQ(ga.size(), 2u);
    EXPECT_FLOAT_EQ(at(ga[1]).x, 18 + 14 / 2.f + 2);
    // A broken UTF-8 sequence reads as one unknown character, never as a crash.
    EXPECT_GE(font.createString("\xE2\x28", {}, 1.f, FAlign::LEFT, FAlign::TOP), 0);
}

TEST_F(Fonts, AFullPoolKeepsTheAnchorAndDropsGlyphs) {
    SpriteEngine& se = *font.m_spriteEngine;
    while (se.aliveSprites() < 499) se.addSprite({}, {0, 0, 1, 1});
    // One slot of the 500 is left and the anchor takes it, so both glyphs are dropped while the
    // string itself stays valid. The next string cannot even get an anchor and returns -1.
    int anchor = font.createString("AB", {}, 1.f, FAlign::LEFT, FAlign::TOP);
    EXPECT_GE(anchor, 0);
    EXPECT_TRUE(glyphs(anchor).empty());
    EXPECT_EQ(font.createString("A", {}, 1.f, FAlign::LEFT, FAlign::TOP), -1);
}

TEST_F(Fonts, AnUnusableFontDrawsNothing) {
    FontEngine broken(FontDescription::parse("garbage"), "Font/material", 10, nullptr, 8);
    EXPECT_FALSE(broken.usable());
    // Callers still get a valid anchor they can keep, just with nothing under it.
    int anchor = broken.createString("AB", {}, 1.f, FAlign::LEFT, FAlign::TOP);
    EXPECT_GE(anchor, 0);
    EXPECT_EQ(broken.m_spriteEngine->sprite(anchor).childAmount, 0);
}

}  // namespace
}  // namespace ruckmill::test
