/*
 * Checks the menu sprite engine, the sprite widgets built on it and the delivery of touches to
 * entities, by running whole frames of 1/64 s and reading the sprites back by id. The fixture sets
 * up a tagged camera and a core object before it fetches the sprite engine, and resets the toolkit
 * afterwards. Effects advance once per frame and their values are seen a frame later, so the frame
 * counts in the tests include that delay. Changing the frame length or the order of updates would
 * shift those counts.
 */
#include <gtest/gtest.h>

#include "core/Hubward.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestCore.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

using eng::Color;
using eng::Vector3;

class Widgets : public eng::test::EngineFixture {
protected:
    Widgets() {
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<eng::Camera>();
        camera->orthographic = true;
        // This is half the height of the view, so the view is 720 units high.
        camera->orthographicSize = 360.f;
        // The statics outlive a test, so they are reset before the core is created and starts
        // using them.
        Hubward::resetStatics();
        core = eng::GameObject::create("Hubward");
        addTestCore(core, {}, true);  // the toolkit without modules; no state entry, so nothing is saved
        se = Q2D::spriteEngine();
        runFrames(1);
    }
    ~Widgets() override { Q2D::reset(); }
    float alpha(int id) const { return se->sprite(id).color.a; }
    eng::Camera* camera;
    eng::GameObject* core;
    // The engine is borrowed from Q2D, so it must not be used after the reset in the destructor.
    SpriteEngine* se;
};

// An index without an entry, a negative one and one past the end all give the default frame, so
// callers need no range check of their own.
TEST_F(Widgets, FrameTable) {
    EXPECT_EQ(Q2DSpriteFrames::getFrame(12), Q2DSpriteFrame(0, 91, 781, 227));
    EXPECT_EQ(Q2DSpriteFrames::getFrame(99), Q2DSpriteFrame());
    EXPECT_EQ(Q2DSpriteFrames::getFrame(-1), Q2DSpriteFrame());
    EXPECT_EQ(Q2DSpriteFrames::getFrame(500), Q2DSpriteFrame());
    EXPECT_EQ(Q2DSpriteFrames::getFrame(71), Q2DSpriteFrame(1970, 1024, 78, 76));
}

TEST_F(Widgets, MenuMeshLiesBehindTheTextMesh) {
    EXPECT_FLOAT_EQ(se->meshObject()->transform().position().z, Q2D::MENU_MESH_Z);
}

// The scale falls from 10 to 1 in about 0.15 s, swells to 1.2 and settles at 1 again. The
// tolerances allow for frames that do not land exactly on those turning points.
TEST_F(Widgets, SlamInScreenTiming) {
    Q2DSprite* s = Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::MenuLogo), {0, 100, 0}, 0.f, 5);
    ASSERT_GE(s->spriteID, 0);
    EXPECT_EQ(se->sprite(s->spriteID).sortValue, 5.f);
    s->slamInScreen();
    runFrames(1);
    EXPECT_FLOAT_EQ(se->sprite(s->spriteID).scale, 10.f);
    // 1/64 s frames: 0.15 s is nearly ten frames; values are read a frame after they are set.
    runFrames(10);
    EXPECT_NEAR(se->sprite(s->spriteID).scale, 1.f, 0.02f);
    EXPECT_FLOAT_EQ(alpha(s->spriteID), 1.f);
    runFrames(5);
    EXPECT_NEAR(se->sprite(s->spriteID).scale, 1.2f, 0.03f);
    runFrames(5);
    EXPECT_NEAR(se->sprite(s->spriteID).scale, 1.f, 0.03f);
    s->destroy();
    runFrames(1);
    EXPECT_EQ(se->aliveSprites(), 0);
}

TEST_F(Widgets, BackgroundFadesSpinsAndLiesUnderEverything) {
    auto* bg = core->addComponent<Q2DBackground>();
    // The negative sort value puts this sprite low in the order, yet the background must still
    // come before it in the vertex data.
    Q2DSprite* other = Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton), {}, 0.f, -5);
    bg->setColor(Color{0, 0, 0, 1});
    bg->fadeIn(0.45f, 0.5f);
    bg->setRotation(0.05f);
    runSeconds(0.5);
    runFrames(2);
    EXPECT_FLOAT_EQ(alpha(bg->spriteId), 0.45f);
    EXPECT_LT(se->sprite(bg->spriteId).vertDataId, se->sprite(other->spriteID).vertDataId);
    float z = se->sprite(bg->spriteId).rotation.eulerAngles().z;
    // The rotation is in degrees per frame, not per second: 32 frames from the half second and 2
    // more, times 0.05, give 1.7 degrees. At another frame rate the same time would turn it by a
    // different angle.
    EXPECT_NEAR(z, 0.05f * 34, 1e-3f);  // turned in each of the 34 frames it ran
    // With an inverse scale factor of 1 this is 1920 units, one and a half times the 1280 of the
    // screen.
    EXPECT_NEAR(se->sprite(bg->spriteId).width, 1.5f * 1280.f * Hubward::screenInverseScaleFactor, 1e-2f);
}

TEST_F(Widgets, FlashPeaksAndGoes) {
    auto* bg = core->addComponent<Q2DBackground>();
    eng::Handle<Q2DBackground> handle(bg);
    // The id is kept because the flash removes its own background, after which bg can no longer be
    // read.
    int id = bg->spriteId;
    bg->flash(Color{1, 1, 1, 1});
    EXPECT_EQ(se->sprite(id).sortValue, 3000.f);
    // The flash is close to its peak after 8 frames, mostly faded after 15 and removed by frame
    // 18, about 0.28 s in all.
    runFrames(8);  // 0.125 s
    EXPECT_GT(alpha(id), 0.9f);
    runFrames(7);
    EXPECT_LT(alpha(id), 0.25f);
    runFrames(3);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(se->isAlive(id));
}

TEST_F(Widgets, BorderPulse) {
    auto* borders = core->addComponent<Q2DScreenBorders>();
    int id = borders->borderSpriteId1;
    ASSERT_GE(id, 0);
    borders->setAnimate(true);
    // Counted from the start, the checks fall at frames 11, 49 and 61. Alpha rises to about 0.5
    // and falls to 0.2, where it stays until the next pulse.
    runFrames(11);  // the pulse started in the first frame; 0.15 s later it is bright
    EXPECT_NEAR(alpha(id), 0.5f, 0.03f);
    runFrames(38);  // past 0.7 s: down at the dim value
    EXPECT_FLOAT_EQ(alpha(id), 0.2f);
    runFrames(12);  // still there just before the next pulse
    EXPECT_NEAR(alpha(id), 0.2f, 0.01f);
    // Lengths: at a UI scale below 1 the units are longer than the pixels.
    Hubward::screenInverseScaleFactor = 2.f;
    // Both results fit the length times the larger of the inverse factor and 1, plus 200: 1280 * 2
    // + 200 = 2760, and 1280 * 1 + 200 = 1480 for a factor of 0.5.
    EXPECT_FLOAT_EQ(borderLength(1280), 2760.f);
    Hubward::screenInverseScaleFactor = 0.5f;
    EXPECT_FLOAT_EQ(borderLength(1280), 1480.f);
    // The factor is static and shared, so it is put back before the borders run another frame.
    Hubward::screenInverseScaleFactor = 1.f;
    borders->destroy();
    runFrames(1);
    EXPECT_EQ(se->aliveSprites(), 0);
}

TEST_F(Widgets, SafeDestroyClearsTheReference) {
    Q2DSprite* empty = nullptr;
    Q2D::safeDestroy(empty);
    EXPECT_EQ(empty, nullptr);
    Q2DSprite* s = Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton), {}, 0.f, 0);
    Q2D::safeDestroy(s);
    EXPECT_EQ(s, nullptr);
    // No frame has run since safeDestroy, so the sprite is given back at once and not at the next
    // update.
    EXPECT_EQ(se->aliveSprites(), 0);
}

}  // namespace
}  // namespace ruckmill::test

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace ruckmill::test {
namespace {

// Keeps the number of the frame in which the latest press arrived, or -1 if there was none. Other
// touch types leave it unchanged.
class PressCounter : public BasicEntity {
public:
    void handleTouch(TouchEventType type, bool, int) override {
        if (type == TouchEventType::press) pressedAtFrame = eng::Time::frameCount();
    }
    int64_t pressedAtFrame = -1;
};

TEST_F(Widgets, ATouchReachesEntitiesOneFrameAfterItArrives) {
    PressCounter logic;
    FEntityEngine* entities = Q2D::entityEngine();
    int id = entities->addEntity({0, 0, 0});
    // The engine is given a plain pointer to a local object, so the entity has to be removed
    // before this test returns.
    entities->initEntityLogic(id, &logic);
    entities->setEntityTouchCircle(id, 50.f, true);
    // The entity lies at the world origin, and its screen point puts the press in the middle of
    // the touch circle for any screen size.
    eng::Vector3 centre = camera->worldToScreenPoint({0, 0, 0});
    auto script = std::make_unique<eng::ScriptedInput>();
    script->press(0, 1, {centre.x, centre.y});
    eng::InputSystem::get().setSource(std::move(script));
    int64_t arrived = frame() + 1;  // the next frame polls the press
    // One frame polls the press, the next delivers it, and the third is spare, so a late delivery
    // would show up as a wrong frame number.
    runFrames(3);
    EXPECT_EQ(logic.pressedAtFrame, arrived + 1);
    entities->removeEntity(id);
}

TEST_F(Widgets, ChildrenInheritOnlyWhatTheirFlagsSay) {
    int parent = se->addSprite({0, 0, 0}, {0, 0, 10, 10});
    int follows = se->addSprite({0, 0, 0}, {0, 0, 10, 10});
    int keeps = se->addSprite({0, 0, 0}, {0, 0, 10, 10});
    se->addChildToSprite(parent, follows, true, true, true, true);
    se->addChildToSprite(parent, keeps, false, false, false, false);
    se->setSpriteScale(parent, 2.f);
    se->setSpriteRotation(parent, {0, 0, 90});
    se->setSpriteColor(parent, eng::Color{1, 0, 0, 0.5f}, true);
    runFrames(1);
    EXPECT_FLOAT_EQ(se->sprite(follows).inheritedScale, 2.f);
    EXPECT_FLOAT_EQ(se->sprite(keeps).inheritedScale, 1.f);
    // A quarter turn about z takes the up vector from (0, 1) to (-1, 0), while the child without
    // the flags keeps (0, 1).
    EXPECT_NEAR(se->sprite(follows).relUp.x, -1.f, 1e-5f);  // turned with its parent
    EXPECT_NEAR(se->sprite(keeps).relUp.y, 1.f, 1e-5f);
    EXPECT_EQ(se->sprite(follows).color, (eng::Color{1, 0, 0, 0.5f}));
    // This is the colour the sprite was created with, so neither the parent's tint nor its alpha
    // reached it.
    EXPECT_EQ(se->sprite(keeps).color, (eng::Color{0.5f, 0.5f, 0.5f, 1.f}));
}

}  // namespace
}  // namespace ruckmill::test
