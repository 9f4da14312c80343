// The on-screen controller driven by fingers: the stick's dead zone, knob clamp and directions, first
// person, the attack area's one-finger rule and lock, the attention pulse's timeline, the layout and the
// desktop's keyboard fingers resting on the controls.
#include <gmock/gmock.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "round/GameModule.h"
#include "round/PlayerCharacter.h"
#include "tests/ui/WidgetFixture.h"

namespace ruckmill::test {
namespace {

using eng::Vector2;
using eng::Vector3;
using ::testing::ElementsAre;

// Writes every call the controller makes, with its numbers rounded to whole units.
class RecordingCharacter : public PlayerCharacter {
public:
    // Kept in call order, so tests can check the sequence as well as the contents.
    std::vector<std::string> calls;
    static std::string num(float v) {
        // Rounding hides small float errors: 0.9999 is written as 1, and -0.0001 as 0 without a
        // sign.
        float r = std::round(v);
        return std::to_string(static_cast<int>(r == 0.f ? 0.f : r));
    }
    void Move(Vector3 d) override { calls.push_back("Move(" + num(d.x) + "," + num(d.y) + "," + num(d.z) + ")"); }
    void Look(Vector3 r) override { calls.push_back("Look(" + num(r.y) + ")"); }
    void MoveFps(Vector2 j) override {
        // The third number is the stick vector's length in hundredths, since rounding x and y to
        // whole units would hide a partial length.
        calls.push_back("MoveFps(" + num(j.x) + "," + num(j.y) + "," +
                        std::to_string(std::lround(j.magnitude() * 100)) + ")");
    }
    void Stop() override { calls.push_back("Stop"); }
    void Attack() override { calls.push_back("Attack"); }
    void release() override { calls.push_back("release"); }
};

class Controller : public WidgetFixture {
protected:
    // Builds the layout for the test engine's 1280 by 720 screen, places the group and gives it
    // the recording character. The closing frame lets the new controls take effect before a test
    // touches them.
    Controller() {
        layout = PlayingStateUILayout::build(1280, 720, Hubward::screenInverseScaleFactor);
        character = eng::GameObject::create("Character")->addComponent<RecordingCharacter>();
        group = std::make_unique<ControllerGroup>(layout.groupTransform(0, 1, Hubward::screenScaleFactor), true);
        group->setRelativePositions(layout.controllerMovePositionSingleIpad, layout.controllerAttackPositionSingleIpad);
        group->setCharacter(character);
        runFrames(1);
    }
    ~Controller() override {
        group.reset();
        // The flag is static, so the first-person test would otherwise change the tests after it.
        GameModule::fpsMode = false;
    }
    Vector2 stick() const { return group->joystick()->screenPosition(); }
    // The ring as drawn, with the group's scale included. Offsets given as fractions of it do not
    // depend on that scale.
    float ring() const { return group->joystick()->innerRingRadius * group->joystick()->m_scale; }
    std::vector<std::string>& calls() { return character->calls; }
    // Puts finger 0 on the stick's centre, then slides it to the offset (pixels).
    void steer(Vector2 offset) {
        input().pressContact(0, stick());
        settle();
        // Drops whatever the press on the centre caused, so only the slide's calls are left to
        // compare.
        calls().clear();
        input().moveContact(0, stick() + offset);
        settle();
    }
    void liftSteer() {
        input().releaseContact(0, stick());
        settle();
    }
    Vector3 knobOffset() const {
        // Measured from the stick's own position, so a knob at rest gives zero.
        return ee->entity(group->joystick()->entityId()).position - group->joystick()->position();
    }

    PlayingStateUILayout layout;
    RecordingCharacter* character = nullptr;
    std::unique_ptr<ControllerGroup> group;
};

TEST_F(Controller, ControlsSitWhereTheLayoutPutsThemAndTheKeyboardFingersRestThere) {
    // Converts pixels to layout units. The controls sit 210 units in from the sides and 150 up
    // from the bottom, mirrored left and right.
    float k = Hubward::screenInverseScaleFactor;
    EXPECT_EQ(group->joystick()->position(), Vector3(-1280 * k / 2 + 210, -720 * k / 2 + 150, 0));
    EXPECT_EQ(group->attackArea()->drawPosition, Vector3(1280 * k / 2 - 210, -720 * k / 2 + 150, 0));
    const FEntity& area = ee->entity(group->attackArea()->entityId());
    // The touch area covers the right half of the screen: its centre lies a quarter of the width
    // right of the middle, and it measures 640 by 720 pixels.
    EXPECT_EQ(area.position, Vector3(1280 * k * 0.25f, 0, 0));
    EXPECT_EQ(area.touchData.dimensions, Vector2(640, 720));
    EXPECT_FLOAT_EQ(group->joystick()->m_scale, 0.9f);  // the large-screen bottom group
    const eng::KeyboardFingers& fingers = input().keyboardFingers();
    EXPECT_EQ(fingers.steerRest, stick());
    EXPECT_EQ(fingers.attackPoint, screenOf(group->attackArea()->drawPosition));
}

TEST_F(Controller, KnobIsDrawnAtTheGroupScaleOnce) {
    // A bare sprite of the same frame shows what scale 1 draws as in this engine.
    int plain = se->addSprite(Vector3(0, 0, 0), Q2DSpriteFrames::getFrame(Q2DSpriteFrames::MoveJoystick));
    ASSERT_GE(plain, 0);
    runFrames(1);
    auto drawnWidth = [this](int sprite) {
        // Each sprite owns four vertices in a row. Only the ratio of two such lengths is used, so
        // the engine's own drawing scale cancels out.
        const Vector3* quad = &se->vertices()[4 * se->sprite(sprite).vertDataId];
        return (quad[3] - quad[0]).magnitude();
    };
    int knob = group->joystick()->knobSpriteId();
    ASSERT_GE(knob, 0);
    ASSERT_GT(drawnWidth(plain), 0.f);
    // Applying the group's scale twice would give 0.81 here instead of 0.9.
    EXPECT_NEAR(drawnWidth(knob) / drawnWidth(plain), 0.9f, 1e-4f);
    // Placing the group again builds the knob anew; it keeps its size.
    group->setRelativePositions(layout.controllerMovePositionSingleIpad, layout.controllerAttackPositionSingleIpad);
    runFrames(1);
    knob = group->joystick()->knobSpriteId();
    EXPECT_NEAR(drawnWidth(knob) / drawnWidth(plain), 0.9f, 1e-4f);
    se->removeSprite(plain);
}

// The dead zone ends between 0.074 and 0.076 of the ring. The knob travels twice as far as the
// finger, even inside the dead zone: 0.3 of a ring moves it 0.6, and from 0.5 on it stays at the
// ring's edge. The speed does not depend on the distance, and moving up the screen means +z with a
// look angle of -90.
TEST_F(Controller, StickDirectionsDeadZoneAndKnobClamp) {
    struct Case {
        const char* name;
        Vector2 offsetInRings;  // finger offset as a fraction of the ring radius
        std::vector<std::string> calls;
        float knob;  // knob distance from rest, in rings
    };
    const Case cases[] = {
        {"inside the dead zone", {0.074f, 0}, {"Stop"}, 0.148f},
        {"just beyond it: full speed", {0.076f, 0}, {"Look(0)", "Move(1,0,0)"}, 0.152f},
        {"up", {0, 0.3f}, {"Look(-90)", "Move(0,0,1)"}, 0.6f},
        {"right", {0.3f, 0}, {"Look(0)", "Move(1,0,0)"}, 0.6f},
        {"left", {-0.3f, 0}, {"Look(180)", "Move(-1,0,0)"}, 0.6f},
        {"down", {0, -0.3f}, {"Look(90)", "Move(0,0,-1)"}, 0.6f},
        {"half a ring away the knob reaches the ring", {0, 0.5f}, {"Look(-90)", "Move(0,0,1)"}, 1.f},
        {"and stops there", {0, 2.f}, {"Look(-90)", "Move(0,0,1)"}, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steer(c.offsetInRings * ring());
        EXPECT_EQ(calls(), c.calls);
        EXPECT_NEAR(knobOffset().magnitude(), c.knob * ring(), 1e-3f);
        // Lifting must stop the character and centre the knob, which also gives the next row a
        // clean start.
        liftSteer();
        EXPECT_EQ(calls().back(), "Stop");
        EXPECT_EQ(knobOffset(), Vector3());
    }
}

TEST_F(Controller, FirstPersonOnlyWalks) {
    GameModule::fpsMode = true;
    steer({0, 0.3f * ring()});
    // No Look call is made. The length is written as 100 although the finger moved only 0.3 of a
    // ring, so the direction arrives at full length.
    EXPECT_THAT(calls(), ElementsAre("MoveFps(0,1,100)"));
}

TEST_F(Controller, SteeringFollowsTheFingerOffTheStick) {
    steer({0, 0.3f * ring()});
    calls().clear();
    // Far outside the stick, but the finger was pressed on it and keeps steering. The direction
    // turns from up to right.
    input().moveContact(0, stick() + Vector2(400, 0));
    settle();
    EXPECT_THAT(calls(), ElementsAre("Look(0)", "Move(1,0,0)"));
}

TEST_F(Controller, AttackAreaTakesOneFingerAndOnlyItsOwnLift) {
    Vector2 attack = input().keyboardFingers().attackPoint;
    input().pressContact(1, attack);
    settle();
    // Also lands in the attack area while finger 1 holds it. Neither this press nor its lift may
    // reach the character, so one "Attack" is all that is recorded.
    input().pressContact(2, attack + Vector2(-40, 30));
    settle();
    input().releaseContact(2, attack);
    settle();
    EXPECT_THAT(calls(), ElementsAre("Attack"));
    input().releaseContact(1, attack);
    settle();
    EXPECT_THAT(calls(), ElementsAre("Attack", "release"));
    // A finger that began on the left half and lifts on the right releases nothing.
    calls().clear();
    // x = 300 is left of the middle at 640, so this finger never pressed the attack area, and
    // ending up there does not make it the owner.
    input().pressContact(3, {300, 600});
    settle();
    input().moveContact(3, attack);
    settle();
    input().releaseContact(3, attack);
    settle();
    EXPECT_TRUE(calls().empty());
}

TEST_F(Controller, LockedAttackIgnoresPressesAndUnlockingReplaysNothing) {
    Vector2 attack = input().keyboardFingers().attackPoint;
    // A whole press and lift happen under the lock, and nothing may be kept for the unlock. The
    // last press shows that the area works again.
    group->lockAttack();
    input().pressContact(1, attack);
    settle();
    input().releaseContact(1, attack);
    settle();
    group->unlockAttack();
    settle();
    EXPECT_TRUE(calls().empty());
    input().pressContact(1, attack);
    settle();
    EXPECT_THAT(calls(), ElementsAre("Attack"));
}

TEST_F(Controller, AttentionThrobsThreeTimesAndEndsAtRest) {
    group->attentionMove();
    group->attentionAttack();
    int knob = group->joystick()->knobSpriteId();
    int mark = group->attackArea()->attentionSpriteId();
    ASSERT_GE(mark, 0);
    // Peaks at 0.9, 2.7 and 4.5 s, rests at 1.8, 3.6 and 5.4 s.
    const std::pair<double, float> timeline[] = {{0.9, 2.f}, {1.8, 1.f}, {2.7, 2.f},
                                                 {3.6, 1.f}, {4.5, 2.f}, {5.4, 1.f}};
    double start = now();
    for (auto [at, expected] : timeline) {
        // Subtracts the time already run, so the extra frames do not add up. The first stop is at
        // frame 59 (0.921875 s); the second wait is then 57 frames, not 58.
        runSeconds(at - (now() - start));
        runFrames(1);
        SCOPED_TRACE(at);
        // The scale is read a frame or two past the exact peak or rest, which the tolerance allows
        // for.
        EXPECT_NEAR(se->sprite(knob).scale, expected, 0.05f);
        EXPECT_NEAR(se->sprite(mark).scale, expected, 0.05f);
    }
    runSeconds(0.2);
    EXPECT_EQ(se->aliveTweenCount(knob), 0);
    EXPECT_FLOAT_EQ(se->sprite(knob).scale, 1.f);
}

TEST_F(Controller, PressingTheStickEndsItsPulseAndAttackPulsesStack) {
    group->attentionMove();
    group->attentionMove();  // guarded: one pulse
    int knob = group->joystick()->knobSpriteId();
    // Three throbs with one tween up and one down each. A second pulse let through would make it
    // 12, as it does for the attack mark below.
    EXPECT_EQ(se->aliveTweenCount(knob), 6);
    // Stops partway up the first throb, whose peak is at 0.9 s, so the press has to reset the
    // scale as well as end the tweens.
    runSeconds(0.5);
    // A zero offset is a press that stays on the stick's centre.
    steer({0, 0});
    EXPECT_EQ(se->aliveTweenCount(knob), 0);
    EXPECT_FLOAT_EQ(se->sprite(knob).scale, 1.f);

    group->attentionAttack();
    group->attentionAttack();
    int mark = group->attackArea()->attentionSpriteId();
    EXPECT_EQ(se->aliveTweenCount(mark), 12);
    // The mark goes together with its unfinished tweens, and its id returns to -1, so nothing
    // keeps pointing at a removed sprite.
    group->hideAttack();
    EXPECT_FALSE(se->isAlive(mark));
    EXPECT_EQ(group->attackArea()->attentionSpriteId(), -1);
}

TEST_F(Controller, DisablingReleasesStopsAndRemovesBothParts) {
    // Counts the group's two touch entities along with the others. Disabling must take away those
    // two, and enabling must bring back the same total.
    int entities = ee->aliveCount();
    group->attentionAttack();
    group->disableController();
    // The attack is released before the movement stops, and both calls are made although no finger
    // was down.
    EXPECT_THAT(calls(), ElementsAre("release", "Stop"));
    EXPECT_EQ(ee->aliveCount(), entities - 2);
    EXPECT_EQ(group->joystick()->entityId(), -1);
    EXPECT_EQ(group->joystick()->knobSpriteId(), -1);
    EXPECT_EQ(group->attackArea()->attentionSpriteId(), -1);
    group->disableController();  // twice is harmless
    group->enableController();
    EXPECT_EQ(ee->aliveCount(), entities);
}

TEST_F(Controller, WithoutACharacterNothingIsForwarded) {
    group->setCharacter(nullptr);
    steer({0, 0.3f * ring()});
    Vector2 attack = input().keyboardFingers().attackPoint;
    input().pressContact(1, attack);
    settle();
    input().releaseContact(1, attack);
    settle();
    EXPECT_TRUE(calls().empty());
    // The stick still works out its direction without a character: 0.3 of a ring upwards is kept
    // as the unit vector (0, 1).
    EXPECT_NEAR(group->lastJoystickPosition().x, 0.f, 1e-5f);
    EXPECT_NEAR(group->lastJoystickPosition().y, 1.f, 1e-5f);
}

}  // namespace
}  // namespace ruckmill::test
