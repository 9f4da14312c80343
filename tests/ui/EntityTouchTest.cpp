/*
 * Drives touches through the entity engine and compares what the handlers heard. The helper
 * touch() writes one frame's fingers into the static table in TouchManager2D, then
 * engine2d->update() hit-tests them against each entity's circle and calls the recorders, which
 * append to one shared log. Order and flags are thus checked together as a list of short strings.
 * Later tests use the same engine for its entity pool, its sprites and its tweens, and the last
 * one fills the table from scripted platform input instead.
 */
#include <gmock/gmock.h>

#include "core/Hubward.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/entity/BasicEntity.h"
#include "ui/entity/FEntityEngine.h"
#include "ui/sprite/SpriteEngine.h"
#include "ui/touch/TouchManager2D.h"

namespace ruckmill::test {
namespace {

using eng::Vector2;
using eng::Vector3;
using ::testing::ElementsAre;

// Writes each handler call as name:event, with "+" if the touch started inside and "#" if the
// touch id is negative. A hover that ends with no finger left reads "b:rollOut#".
class Recorder : public BasicEntity {
public:
    explicit Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void handleTouch(TouchEventType type, bool startedInside, int touchId) override {
        // Indexed by the numeric value of TouchEventType, so the strings must stay in the order of
        // that enum.
        static const char* names[] = {"press", "release", "releaseOutside", "rollIn", "rollOut", "move"};
        log_->push_back(name_ + ":" + names[static_cast<int>(type)] + (startedInside ? "+" : "") +
                        (touchId < 0 ? "#" : ""));
        // Runs inside the engine's own walk over the entities, and after the log entry, so a
        // removed entity still shows its press.
        if (removeOnPress && type == TouchEventType::press) destroy();
    }
    bool removeOnPress = false;

private:
    // Points at the fixture's log. Recorders in one test share it, which is what makes the order
    // between entities visible.
    std::vector<std::string>* log_;
    std::string name_;
};

// Screen centre (640, 360) is the UI origin; one UI unit is one pixel.
class EntityTouches : public eng::test::EngineFixture {
protected:
    EntityTouches() {
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        camera = cam->addComponent<eng::Camera>();
        camera->orthographic = true;
        // Half the height of a 720 pixel screen, which gives one unit per pixel.
        camera->orthographicSize = 360.f;
        engine2d = std::make_unique<FEntityEngine>(500, camera, 8);
        Hubward::screenScaleFactor = 1.f;
        TouchManager2D::touchAmount = 0;
    }
    // The table and the scale are static and outlive the fixture, so a leftover finger or a scale
    // of 2 would reach the next test.
    ~EntityTouches() override {
        TouchManager2D::touchAmount = 0;
        Hubward::screenScaleFactor = 1.f;
    }
    // With consume left true the entity hides a touch from older entities beneath it; tests that
    // need several to react pass false.
    int button(Recorder& r, Vector3 pos, float radius, bool consume = true) {
        int id = engine2d->addEntity(pos);
        engine2d->initEntityLogic(id, &r);
        engine2d->setEntityTouchCircle(id, radius, consume);
        return id;
    }
    // One frame with these touches in the table (positions in UI units from the centre).
    void touch(std::initializer_list<std::tuple<Vector2, int, TouchPhase>> list) {
        // Starting from an empty table makes the list the whole frame: a finger left out is gone,
        // and touch({}) means no fingers at all.
        TouchManager2D::touchAmount = 0;
        for (auto [p, finger, phase] : list) TouchManager2D::addTouch(p + Vector2(640, 360), {}, finger, phase);
        engine2d->update();
    }
    eng::Camera* camera;
    std::unique_ptr<FEntityEngine> engine2d;
    std::vector<std::string> log;
};

// At 100 the finger is outside the radius of 40, yet it still owns the press, so all entries keep
// their "+". A stationary finger adds no entry, and the lift at 10 is a plain release.
TEST_F(EntityTouches, PressSlideOffSlideBackLift) {
    Recorder r(&log, "b");
    button(r, {}, 40);
    touch({{{0, 0}, 0, TouchPhase::Began}});
    touch({{{100, 0}, 0, TouchPhase::Moved}});
    touch({{{10, 0}, 0, TouchPhase::Moved}});
    touch({{{10, 0}, 0, TouchPhase::Stationary}});
    touch({{{10, 0}, 0, TouchPhase::Ended}});
    EXPECT_THAT(log, ElementsAre("b:press+", "b:rollOut+", "b:move+", "b:rollIn+", "b:move+", "b:release+"));
}

// Both lifts end a touch, but only the flag tells them apart: finger 1 began at 200, outside the
// circle, so its lift on the button is logged as a release without "+". A handler that wants taps
// has to check startedInside.
TEST_F(EntityTouches, LiftOutsideAndATouchThatBeganElsewhere) {
    Recorder r(&log, "b");
    button(r, {}, 40);
    touch({{{0, 0}, 0, TouchPhase::Began}});
    touch({{{100, 0}, 0, TouchPhase::Ended}});
    touch({{{200, 0}, 1, TouchPhase::Began}});
    touch({{{0, 0}, 1, TouchPhase::Ended}});
    EXPECT_THAT(log, ElementsAre("b:press+", "b:releaseOutside+", "b:release"));
}

TEST_F(EntityTouches, CircleRadiusIsInUiUnitsTimesTheScreenScale) {
    Hubward::screenScaleFactor = 2.f;
    Recorder r(&log, "b");
    button(r, {}, 40);
    // The radius is 40 * 2 = 80, so 81 misses and 79 hits.
    touch({{{81, 0}, 0, TouchPhase::Began}});
    EXPECT_TRUE(log.empty());
    touch({{{81, 0}, 0, TouchPhase::Ended}});
    touch({{{79, 0}, 1, TouchPhase::Began}});
    EXPECT_THAT(log, ElementsAre("b:press+"));
}

// The circles are centred at 0 and 30, both with radius 40, so on the x axis they overlap from -10
// to 40.
TEST_F(EntityTouches, NewerConsumingEntityHidesTheTouchButNotTheOwnersLift) {
    Recorder older(&log, "old"), newer(&log, "new");
    button(older, {}, 40);
    button(newer, {30, 0, 0}, 40);
    touch({{{15, 0}, 0, TouchPhase::Began}});  // in the overlap: only the newer reacts
    EXPECT_THAT(log, ElementsAre("new:press+"));
    touch({{{15, 0}, 0, TouchPhase::Ended}});
    log.clear();

    touch({{{-30, 0}, 1, TouchPhase::Began}});  // the older one alone
    touch({{{60, 0}, 1, TouchPhase::Ended}});   // lifted over the newer consuming one only
    // The newer entity is asked first and consumes the lift, but the older one owns finger 1 and
    // must still hear how its press ended.
    EXPECT_THAT(log, ElementsAre("old:press+", "new:release", "old:releaseOutside+"));
}

TEST_F(EntityTouches, ASecondFingerCannotTakeAPressedButton) {
    Recorder r(&log, "b");
    button(r, {}, 40);
    touch({{{0, 0}, 0, TouchPhase::Began}});
    // Finger 1 lands well inside the circle, but finger 0 still owns the button, so no second
    // press is logged.
    touch({{{0, 0}, 0, TouchPhase::Stationary}, {{5, 5}, 1, TouchPhase::Began}});
    EXPECT_THAT(log, ElementsAre("b:press+"));
}

TEST_F(EntityTouches, HoverLeavingWithoutOwnerRollsOutWithNoTouch) {
    Recorder r(&log, "b");
    button(r, {}, 40, false);
    touch({{{200, 0}, 0, TouchPhase::Began}});
    touch({{{0, 0}, 0, TouchPhase::Moved}});
    // The finger slid in from 200 and never owned the button. Once it vanishes there is no touch
    // to report, so the roll-out carries a negative id.
    touch({});
    EXPECT_THAT(log, ElementsAre("b:rollIn", "b:rollOut#"));
}

TEST_F(EntityTouches, ElevenTouchesKeepTheFirstTen) {
    TouchManager2D::touchAmount = 0;
    for (int i = 0; i < 11; ++i) TouchManager2D::addTouch({static_cast<float>(i), 0}, {}, i, TouchPhase::Began);
    EXPECT_EQ(TouchManager2D::touchAmount, 10);
    EXPECT_EQ(TouchManager2D::touches[9].fingerId, 9);
    // With all ten slots taken there is no free id to give, and the eleventh touch was dropped
    // without overwriting an earlier one.
    EXPECT_EQ(TouchManager2D::getFreeTouchId(), -1);
}

// The walk goes from newest to oldest. Two entities remove themselves while it runs, and still
// none is skipped or called twice.
TEST_F(EntityTouches, HandlersMayRemoveEntitiesDuringTheWalk) {
    Recorder a(&log, "a"), b(&log, "b"), c(&log, "c");
    button(a, {}, 40, false);
    button(b, {}, 40, false);
    button(c, {}, 40, false);
    c.removeOnPress = true;
    b.removeOnPress = true;
    touch({{{0, 0}, 0, TouchPhase::Began}});
    EXPECT_THAT(log, ElementsAre("c:press+", "b:press+", "a:press+"));
    EXPECT_EQ(engine2d->aliveCount(), 1);
}

TEST_F(EntityTouches, VisualsFollowScaleTurnAndDie) {
    SpriteEngine se("UI/test", nullptr, 8, 50, 64, 64, false, true);
    int e = engine2d->addEntity({10, 0, 0});
    // Both sprites come from the same sprite engine, so they hang under one anchor for the entity
    // rather than one each.
    int s1 = engine2d->createEntitySprite(e, &se, {5, 0, 0}, {0, 0, 4, 4});
    int s2 = engine2d->createEntitySprite(e, &se, {-5, 0, 0}, {0, 0, 4, 4});
    ASSERT_GE(s1, 0);
    ASSERT_GE(s2, 0);
    EXPECT_EQ(engine2d->entity(e).visualData.anchorCount, 1);
    int anchor = engine2d->entity(e).visualData.anchorList[0].anchorId;
    EXPECT_EQ(se.sprite(anchor).childAmount, 2);

    engine2d->setEntityPosition(e, {0, 20, 0});
    engine2d->setEntityRotation(e, {0, 0, 90});
    engine2d->setEntityPhysicalScale(e, 0.5f);
    runFrames(1);
    // The entity engine has to run first, since it passes the new transform to the anchor; the
    // sprite engine then works out globalPos from it. (5, 0) becomes (2.5, 0), then (0, 2.5), and
    // the entity's y of 20 gives 22.5.
    engine2d->update();
    se.update();
    Vector3 p = se.sprite(s1).globalPos;
    EXPECT_NEAR(p.x, 0.f, 1e-4f);
    EXPECT_NEAR(p.y, 22.5f, 1e-4f);  // (5, 0) halved and turned a quarter

    int alphaTween =
        engine2d->addEntityTween(e, TweenProperty::alpha, TweenStyle::linear, {1, 0, 0}, {0.25f, 0, 0}, 0.f, 0.f);
    EXPECT_GE(alphaTween, 0);
    // With zeros for its last two arguments the tween reaches 0.25 in a single update and gives
    // back its slot.
    runFrames(1);
    engine2d->update();
    EXPECT_FLOAT_EQ(se.sprite(s2).color.a, 0.25f);
    EXPECT_EQ(engine2d->entity(e).tweenAmount, 0);

    engine2d->removeEntity(e);
    EXPECT_FALSE(se.isAlive(s1));
    EXPECT_FALSE(se.isAlive(anchor));
    // The freed id is handed out again at once, so an id kept after removal can name a different
    // entity.
    EXPECT_EQ(engine2d->addEntity(), e);
}

// The fixture's pool holds 500, and a full pool answers -1. Passing such an id on, or one past the
// end, changes nothing.
TEST_F(EntityTouches, PoolLimitAndBadIds) {
    for (int i = 0; i < 500; ++i) ASSERT_GE(engine2d->addEntity(), 0);
    EXPECT_EQ(engine2d->addEntity(), -1);
    engine2d->setEntityPosition(-1, {});
    engine2d->removeEntity(900);
    EXPECT_EQ(engine2d->addEntityTween(-1, TweenProperty::scale, TweenStyle::linear, {}, {}, 1.f, 0.f), -1);
    EXPECT_EQ(engine2d->aliveCount(), 500);
}

}  // namespace
}  // namespace ruckmill::test

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace ruckmill::test {
namespace {

// Four frames are read but only three phases arrive: an ended touch stays in the table for one
// frame and is gone in the next.
TEST_F(EntityTouches, TheTableIsRefilledFromThePlatformsTouches) {
    auto script = std::make_unique<eng::ScriptedInput>();
    script->press(0, 3, {100, 200}).move(1, 3, {110, 200}).release(2, 3, {110, 200});
    eng::InputSystem::get().setSource(std::move(script));
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 4; ++i) {
        runFrames(1);
        TouchManager2D::update();
        for (int t = 0; t < TouchManager2D::touchAmount; ++t) phases.push_back(TouchManager2D::touches[t].phase);
    }
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended));
}

}  // namespace
}  // namespace ruckmill::test
