/*
 * Drives a sprite engine with 300 slots through its public calls and checks the quads, UVs and
 * colours it builds, along with slot reuse, parent and child links, tweens and drawing order. A
 * counting target stands in for the mesh, so the tests can also tell which arrays were uploaded.
 * Setters change a sprite, and frame() then advances the clock by one frame and updates the
 * engine, which is when the tests expect new positions and order. UVs and colours are in places
 * read straight after the setter. A sprite's vertices are found through its vertDataId, not its
 * slot id.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "ui/sprite/SpriteEngine.h"

namespace ruckmill::test {
namespace {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

// Throws the data away and counts the calls. Each flag adds 0 or 1, so verts is the number of
// uploads that carried changed vertices.
class RecordingTarget : public SpriteMeshTarget {
public:
    void upload(const std::vector<Vector3>&, const std::vector<Vector2>&, const std::vector<Color>&,
                const std::vector<int>&, bool v, bool uv, bool c, bool i) override {
        ++uploads;
        verts += v;
        uvs += uv;
        colors += c;
        indices += i;
    }
    int uploads = 0, verts = 0, uvs = 0, colors = 0, indices = 0;
};

class Sprites : public eng::test::EngineFixture {
protected:
    Sprites() : se("UI/test", nullptr, 8, 300, 2048, 1024, false, true) {
        auto t = std::make_unique<RecordingTarget>();
        // Taken before ownership moves to the engine, so it is good only while the engine keeps
        // this target.
        target = t.get();
        se.setMeshTarget(std::move(t));
    }
    void frame() {
        runFrames(1);
        se.update();
    }
    // A sprite has four vertices in a row, starting at 4 * vertDataId. The id is looked up on each
    // call because sorting can move the sprite's place.
    Vector3 vertex(int id, int corner) const { return se.vertices()[4 * se.sprite(id).vertDataId + corner]; }
    // The mean of the corners, which holds however the quad is turned or scaled.
    Vector3 centre(int id) const {
        Vector3 c;
        for (int i = 0; i < 4; ++i) c += vertex(id, i);
        return c / 4.f;
    }
    SpriteEngine se;
    RecordingTarget* target;
};

void expectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Slots are given out from the top, 299 first, and a freed slot is the next to be used. With two
// sprites alive, 298 more fill the pool, and the one after that gets -1.
TEST_F(Sprites, IdsComeFromAFreeStackAndThePoolHasALimit) {
    EXPECT_EQ(se.addSprite({}, {0, 0, 10, 10}), 299);
    EXPECT_EQ(se.addSprite({}, {0, 0, 10, 10}), 298);
    se.removeSprite(299);
    EXPECT_EQ(se.addSprite({}, {0, 0, 10, 10}), 299);
    for (int i = 0; i < 298; ++i) ASSERT_GE(se.addSprite({}, {0, 0, 1, 1}), 0);
    EXPECT_EQ(se.addSprite({}, {0, 0, 1, 1}), -1);
    EXPECT_EQ(se.aliveSprites(), 300);
}

TEST_F(Sprites, BadIdsAreIgnored) {
    int id = se.addSprite({}, {0, 0, 10, 10});
    // -1 and 300 lie just outside the slots and 5000 far outside; 3 is a real slot with no sprite
    // in it, as the only sprite has 299.
    for (int bad : {-1, 300, 5000, 3}) {
        se.setSpriteScale(bad, 2.f);
        se.setSpriteColor(bad, Color{1, 0, 0, 1}, true);
        se.setSpritePosition(bad, {1, 1, 1}, false);
        se.addChildToSprite(id, bad);
        se.removeSprite(bad);
        EXPECT_EQ(se.addTweenToSprite(bad, TweenProperty::scale, TweenStyle::linear, {}, {}, 1.f, 0.f), -1);
    }
    frame();
    EXPECT_EQ(se.aliveSprites(), 1);
    EXPECT_EQ(se.sprite(id).childAmount, 0);
}

TEST_F(Sprites, QuadCornersUVsAndFlips) {
    int id = se.addSprite({100, 50, 0}, {0, 0, 2048, 1024});
    se.setSpriteDimensions(id, 20, 10);
    frame();
    // Corner 0 top right, 1 bottom right, 2 bottom left, 3 top left.
    expectNear(vertex(id, 0), {110, 55, 0});
    expectNear(vertex(id, 1), {110, 45, 0});
    expectNear(vertex(id, 2), {90, 45, 0});
    expectNear(vertex(id, 3), {90, 55, 0});
    const Vector2* uv = &se.uvs()[4 * se.sprite(id).vertDataId];
    EXPECT_EQ(uv[0], Vector2(1, 1));
    EXPECT_EQ(uv[2], Vector2(0, 0));
    // In u the frame runs from 1024 / 2048 = 0.5 to 0.75. Its y counts from the top of the
    // texture, so in v it runs from 1 - 512 / 1024 = 0.5 down to 0.25. The first flag swaps left
    // and right only.
    se.setSpriteFrame(id, Q2DSpriteFrame(1024, 512, 512, 256, true, false));
    // Read with no frame() in between: the new UVs are expected at once.
    uv = &se.uvs()[4 * se.sprite(id).vertDataId];
    EXPECT_EQ(uv[0], Vector2(0.5f, 0.5f));  // flipped: the right corner reads the left edge
    EXPECT_EQ(uv[3], Vector2(0.75f, 0.5f));
    EXPECT_EQ(uv[1], Vector2(0.5f, 0.25f));
}

TEST_F(Sprites, RotationAndScaleTurnAndSizeTheQuad) {
    int id = se.addSprite({0, 0, 0}, {0, 0, 20, 10});
    se.setSpriteRotation(id, {0, 0, 90});
    se.setSpriteScale(id, 2.f);
    frame();
    // Turned a quarter about z and doubled: 20 tall, 40 wide becomes 40 tall, 20 wide.
    float maxX = 0, maxY = 0;
    // The quad is centred on the origin, so the largest distance on an axis is half its extent
    // there.
    for (int i = 0; i < 4; ++i) {
        maxX = std::max(maxX, std::fabs(vertex(id, i).x));
        maxY = std::max(maxY, std::fabs(vertex(id, i).y));
    }
    EXPECT_NEAR(maxX, 10.f, 1e-3f);
    EXPECT_NEAR(maxY, 20.f, 1e-3f);
}

TEST_F(Sprites, DrawOrderFollowsTheOrderValueWithTiesBySlot) {
    int a = se.addSprite({}, {0, 0, 1, 1});  // 299
    int b = se.addSprite({}, {0, 0, 1, 1});  // 298
    int c = se.addSprite({}, {0, 0, 1, 1});  // 297
    se.setSpriteOrder(a, 1, false);
    se.setSpriteOrder(b, -10, false);
    se.setSpriteOrder(c, 1, false);
    frame();
    EXPECT_LT(se.sprite(b).vertDataId, se.sprite(c).vertDataId);
    EXPECT_LT(se.sprite(c).vertDataId, se.sprite(a).vertDataId);  // equal order: lower slot first
    // Three changes of order within one frame cost a single upload of the indices.
    EXPECT_EQ(target->indices, 1);
    EXPECT_EQ(se.findSpriteIdWithVertDataId(se.sprite(a).vertDataId), a);
}

TEST_F(Sprites, ADrawFloorHidesWhatIsOrderedBelowItAndGivesItBackAsItIsByThen) {
    // Opposite corners that coincide leave a quad with no area, which is how a sprite is kept from
    // showing while it keeps its place in the arrays.
    auto collapsed = [this](int id) { return vertex(id, 0) == vertex(id, 2); };
    int menu = se.addSprite({10, 0, 0}, {0, 0, 4, 4});
    int glyph = se.addSprite({14, 0, 0}, {0, 0, 2, 2});
    se.addChildToSprite(menu, glyph);
    int hidden = se.addSprite({0, 0, 0}, {0, 0, 2, 2});
    se.setSpriteVisibility(hidden, false, false);
    int card = se.addSprite({0, 0, 0}, {0, 0, 8, 8});
    // Equal to the floor set below, and still drawn: only orders under the floor are hidden.
    se.setSpriteOrder(card, 1700, false);
    frame();
    ASSERT_FALSE(collapsed(menu));
    ASSERT_FALSE(collapsed(glyph));
    se.setDrawFloor(1700.f);
    frame();
    EXPECT_TRUE(collapsed(menu));
    EXPECT_TRUE(collapsed(glyph)) << "a child goes with its root";
    EXPECT_FALSE(collapsed(card));
    EXPECT_FALSE(se.drawn(menu));
    EXPECT_TRUE(se.drawn(card));
    // Moved meanwhile: it comes back where it is then, its child with it; a hidden sprite stays hidden.
    se.setSpritePosition(menu, {20, 0, 0}, false);
    frame();
    EXPECT_TRUE(collapsed(menu));
    se.clearDrawFloor();
    frame();
    expectNear(centre(menu), {20, 0, 0});
    // The glyph was attached 4 to the right of the menu and keeps that offset, so 20 + 4 = 24.
    expectNear(centre(glyph), {24, 0, 0});
    EXPECT_TRUE(collapsed(hidden));
    EXPECT_FALSE(collapsed(card));
}

TEST_F(Sprites, ChildrenFollowTheirParentAndDieWithIt) {
    int parent = se.addSprite({10, 0, 0}, {0, 0, 4, 4});
    int child = se.addSprite({14, 0, 0}, {0, 0, 2, 2});
    int grandchild = se.addSprite({16, 0, 0}, {0, 0, 2, 2});
    // Attaching does not move the child; its distance from the parent at that moment, 14 - 10 = 4,
    // becomes its offset.
    se.addChildToSprite(parent, child);
    se.addChildToSprite(parent, child);  // twice leaves one entry
    se.addChildToSprite(child, grandchild);
    EXPECT_EQ(se.sprite(parent).childAmount, 1);
    frame();
    expectNear(centre(child), {14, 0, 0});
    se.setSpritePosition(parent, {0, 5, 0}, false);
    se.setSpriteChildRotation(parent, {0, 0, 90});
    frame();
    // The offset (4, 0) turned a quarter about z lies at (0, 4) from the parent.
    expectNear(centre(child), {0, 9, 0});
    se.removeSprite(parent);
    // The whole tree goes within the call, with no frame() needed.
    EXPECT_FALSE(se.isAlive(child));
    EXPECT_FALSE(se.isAlive(grandchild));
}

TEST_F(Sprites, ChildScaleSpreadsScaleGrowsInPlace) {
    int anchor = se.addSprite({0, 0, 0}, {0, 0, 1, 1});
    int glyph = se.addSprite({10, 0, 0}, {0, 0, 4, 4});
    se.addChildToSprite(anchor, glyph);
    // The child scale multiplies the offset, 10 to 20, and leaves the glyph 4 wide. The plain
    // scale, further down, does the reverse: the offset stays 10 and the width becomes 8.
    se.setSpriteChildScale(anchor, 2.f);
    frame();
    expectNear(centre(glyph), {20, 0, 0});
    EXPECT_NEAR(vertex(glyph, 0).x - vertex(glyph, 3).x, 4.f, 1e-4f);  // its size kept
    se.setSpriteChildScale(anchor, 1.f);
    se.setSpriteScale(anchor, 2.f);
    frame();
    expectNear(centre(glyph), {10, 0, 0});
    EXPECT_NEAR(vertex(glyph, 0).x - vertex(glyph, 3).x, 8.f, 1e-4f);
}

TEST_F(Sprites, ColourAndAlphaRules) {
    int parent = se.addSprite({}, {0, 0, 1, 1});
    se.setSpriteAlpha(parent, 0.3f);
    int child = se.addSprite({}, {0, 0, 1, 1});
    se.addChildToSprite(parent, child, true, true, true, false);
    EXPECT_FLOAT_EQ(se.sprite(child).color.a, 0.3f);  // taken at attach whatever the flags

    int s = se.addSprite({}, {0, 0, 1, 1});
    se.setSpriteAlpha(s, 0.5f);
    // With false the stored alpha stays 0.5, yet the vertices take the colour exactly as given,
    // alpha 1 included. The next setSpriteAlpha brings the two together again.
    se.setSpriteColor(s, Color{1, 1, 1, 1}, false);
    EXPECT_FLOAT_EQ(se.sprite(s).color.a, 0.5f);
    EXPECT_FLOAT_EQ(se.colors()[4 * se.sprite(s).vertDataId].a, 1.f);
    se.setSpriteAlpha(s, 0.25f);
    EXPECT_EQ(se.colors()[4 * se.sprite(s).vertDataId], (Color{1, 1, 1, 0.25f}));
}

TEST_F(Sprites, ChildListsAndTweenListsGrow) {
    int parent = se.addSprite({}, {0, 0, 1, 1});
    // A child list starts with room for 20, so the 21st child doubles it to 40.
    for (int i = 0; i < 21; ++i) se.addChildToSprite(parent, se.addSprite({}, {0, 0, 1, 1}));
    EXPECT_EQ(se.sprite(parent).children.size(), 40u);
    se.removeSprite(parent);
    // The children were freed after the parent, so they come back first.
    int reused = -1;
    // The parent lies under its 21 children on the free stack, so it comes back by the 22nd add at
    // the latest.
    for (int i = 0; i < 22 && reused != parent; ++i) reused = se.addSprite({}, {0, 0, 1, 1});
    ASSERT_EQ(reused, parent);
    // A slot that is used again starts with a list of the first size, not the grown one.
    EXPECT_EQ(se.sprite(reused).children.size(), 20u);
    for (int i = 0; i < 6; ++i)
        se.addTweenToSprite(reused, TweenProperty::scale, TweenStyle::linear, {1, 0, 0}, {2, 0, 0}, 1.f, 0.f);
    EXPECT_EQ(se.sprite(reused).tweens.size(), 10u);
}

TEST_F(Sprites, TheLaterTweenLinkWinsAndRemovalEndsTheTree) {
    int id = se.addSprite({}, {0, 0, 1, 1});
    se.addTweenToSprite(id, TweenProperty::scale, TweenStyle::linear, {1, 0, 0}, {1.2f, 0, 0}, 0.075f, 0.f);
    se.addTweenToSprite(id, TweenProperty::scale, TweenStyle::linear, {1.2f, 0, 0}, {1, 0, 0}, 0.075f, 0.075f);
    frame();
    // The second link is still waiting out its delay, but it already writes its start value, 1.2,
    // over what the first link wrote.
    EXPECT_FLOAT_EQ(se.sprite(id).scale, 1.2f);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(se.sprite(id).scale, 1.f);
    EXPECT_EQ(se.sprite(id).tweenAmount, 0);

    int parent = se.addSprite({}, {0, 0, 1, 1});
    int child = se.addSprite({}, {0, 0, 1, 1});
    se.addChildToSprite(parent, child);
    // The last argument removes the sprite when the tween ends, and its child with it. The tweens
    // on id were added without it, so that sprite outlives them.
    se.addTweenToSprite(parent, TweenProperty::alpha, TweenStyle::linear, {1, 0, 0}, {0, 0, 0}, 0.1f, 0.f, true);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(se.isAlive(parent));
    EXPECT_FALSE(se.isAlive(child));
    EXPECT_TRUE(se.isAlive(id));
}

TEST_F(Sprites, OnlyChangedArraysAreUploaded) {
    int id = se.addSprite({}, {0, 0, 4, 4});
    frame();
    int uploads = target->uploads;
    frame();  // nothing changed
    EXPECT_EQ(target->uploads, uploads);
    se.setSpriteAlpha(id, 0.5f);
    frame();
    EXPECT_EQ(target->uploads, uploads + 1);
    // The count still equals the uploads made before the alpha change: those all carried vertices
    // and the last one did not.
    EXPECT_EQ(target->verts, uploads);  // colours only
}

}  // namespace
}  // namespace ruckmill::test
