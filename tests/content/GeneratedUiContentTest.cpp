/*
 * Checks generated pictures by counting the pixels that are not fully transparent inside chosen
 * rectangles. The menu atlas is painted once and compared with the places the sprite frame table
 * gives, including a frame that lies past the bottom edge and two that overlap. The font is baked,
 * its properties text is parsed back, and the parsed glyph places are then used to look into the
 * baked picture, so text and picture have to agree.
 */
#include <gtest/gtest.h>

#include "content/ui/FontBaker.h"
#include "content/ui/MenuAtlas.h"
#include "ui/font/FontDescription.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill::content::test {
namespace {

// Any alpha above zero counts, however faint. The rectangle is not clipped here, and one without
// width or height gives 0.
int opaquePixels(const Canvas& c, int x, int y, int w, int h) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) n += c.at(xx, yy).a > 0.f;
    return n;
}

// The tests share one atlas, painted before the first and freed after the last, so they must leave
// it unchanged.
class MenuAtlasContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { atlas = std::make_unique<Canvas>(paintMenuAtlas()); }
    static void TearDownTestSuite() { atlas.reset(); }
    static inline std::unique_ptr<Canvas> atlas;
};

TEST_F(MenuAtlasContent, EveryFrameHasAPictureInsideATransparentMargin) {
    ASSERT_EQ(atlas->width(), 2048);
    ASSERT_EQ(atlas->height(), 1024);
    for (const auto& f : Q2DSpriteFrames::usedFrames()) {
        PixelRect r = texturePlaceOfFrame(f.id);
        // More than a tenth of the frame must be painted; a 64 by 32 frame needs over 204 pixels.
        EXPECT_GT(opaquePixels(*atlas, r.x, r.y, r.w, r.h), r.w * r.h / 10) << f.name;
        // The margin ring stays empty (except where a neighbour's own picture lies).
        int m = MENU_ATLAS_MARGIN;
        // Two samples of the margin are read: the top pixel row and the bottom left corner square.
        EXPECT_EQ(opaquePixels(*atlas, r.x, r.y, r.w, 1), 0) << f.name;
        EXPECT_EQ(opaquePixels(*atlas, r.x, r.y + r.h - m, m, m), 0) << f.name;
    }
}

TEST_F(MenuAtlasContent, FramesBelowTheEdgeArePaintedWhereRepeatWrapReadsThem) {
    // 1024 is the atlas height, so repeat wrap brings this frame round to row 0.
    EXPECT_EQ(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::GSignIn).y, 1024);
    PixelRect r = texturePlaceOfFrame(Q2DSpriteFrames::GSignIn);
    EXPECT_EQ(r.y, 0);
    EXPECT_GT(opaquePixels(*atlas, r.x, r.y, r.w, r.h), r.w * r.h / 2);
}

TEST_F(MenuAtlasContent, TheOverlapBetweenTwoFramesIsLeftEmpty) {
    // The right wing and the disc background share a strip.
    PixelRect wing = texturePlaceOfFrame(Q2DSpriteFrames::DiscWingRight);
    PixelRect disc = texturePlaceOfFrame(Q2DSpriteFrames::DiscBackground);
    // The shared strip runs from the larger start to the smaller end: spans 100 to 180 and 150 to
    // 300 share 150 to 180.
    int x0 = std::max(wing.x, disc.x), x1 = std::min(wing.x + wing.w, disc.x + disc.w);
    int y0 = std::max(wing.y, disc.y), y1 = std::min(wing.y + wing.h, disc.y + disc.h);
    // Without these two checks, frames that no longer overlap would count 0 pixels and pass for
    // nothing.
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    EXPECT_EQ(opaquePixels(*atlas, x0, y0, x1 - x0, y1 - y0), 0);
}

TEST(FontContent, BakedFontReadsBackWithGlyphsInEachColourRow) {
    BakedFont font = bakeFont(FONT_PIXEL_HEIGHT);
    FontDescription d = FontDescription::parse(font.properties);
    ASSERT_TRUE(d.usable());
    EXPECT_EQ(d.skippedLines, 0);
    EXPECT_EQ(d.width, FONT_ATLAS_WIDTH);
    EXPECT_EQ(d.height, FONT_ATLAS_HEIGHT);
    EXPECT_EQ(font.glyphCount, 94);  // printable ASCII without the space
    EXPECT_GT(d.characters[' '].xAdvance, 0);
    // A space moves the pen on but has no picture.
    EXPECT_EQ(d.characters[' '].width, 0);
    for (char ch : std::string("AZ09?")) {
        const CharacterSprite& g = d.characters[static_cast<unsigned char>(ch)];
        ASSERT_GT(g.width, 0) << ch;
        // The description holds one place per glyph; the coloured copies sit at the same x, moved
        // down by the row offset.
        for (int row : {0, FONT_ROW_OFFSET_GOLD, FONT_ROW_OFFSET_EPIC})
            EXPECT_GT(opaquePixels(font.atlas, g.x, g.y + row, g.width, g.height), 10) << ch << " row " << row;
        EXPECT_LE(g.y + g.height + FONT_ROW_OFFSET_EPIC, FONT_ATLAS_HEIGHT);
    }
    // Gold is warmer than silver: more red than blue in the gold copy of "A".
    const CharacterSprite& a = d.characters['A'];
    float red = 0.f, blue = 0.f;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            Rgba p = font.atlas.at(a.x + x, a.y + FONT_ROW_OFFSET_GOLD + y);
            // Weighting by alpha lets soft edges count by their coverage and keeps the colour of
            // transparent pixels out.
            red += p.r * p.a;
            blue += p.b * p.a;
        }
    EXPECT_GT(red, 1.5f * blue);
}

TEST(FontContent, AMissingFontFileStillGivesAReadableDescription) {
    // With no font to read, the baker must still write properties that parse, with a usable
    // advance for the space, though it has no glyphs.
    BakedFont font = bakeFont(FONT_PIXEL_HEIGHT, "/nonexistent/font.ttf");
    FontDescription d = FontDescription::parse(font.properties);
    EXPECT_TRUE(d.usable());
    EXPECT_EQ(font.glyphCount, 0);
    EXPECT_GT(d.characters[' '].xAdvance, 0);
}

}  // namespace
}  // namespace ruckmill::content::test
