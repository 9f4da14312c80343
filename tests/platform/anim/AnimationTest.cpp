/*
 * Plays small clips on a three-level object tree and checks, frame by frame, where the animated
 * object ends up. The fixture's clips move the same object on different axes, so its position
 * tells which clip was sampled and with what weight. A test starts a clip by name, advances the
 * engine with runFrames in steps of 1/64 s, then reads the position or the clip's state. The first
 * frame after play() samples the clip at its start without advancing it, so N frames put a clip at
 * (N - 1)/64 s, which explains counts such as 17 and 33.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/anim.h"
#include "platform/os/Log.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// A stand-in for a material holder: what a clip's colour curves write to.
class TintHolder : public Component, public AnimatableColor {
public:
    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }
    Color color{0.f, 0.f, 0.f, 1.f};
};

// The two keys make x equal to 10 * time / length, so expected positions can be worked out from
// the time alone: 0.25 s into a 1 s clip is x = 2.5. The path starts below the object that carries
// the Animation, so it leaves out the root's own name.
std::shared_ptr<AnimationClip> slide(const char* name, float length, WrapMode mode = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>(name, length, mode);
    clip->positionKeys("Arm/Hand", {{0.f, {0, 0, 0}}, {length, {10, 0, 0}}});
    return clip;
}

class AnimationTest : public EngineFixture {
protected:
    AnimationTest() {
        root = GameObject::create("Figure");
        hand = root->createChild("Arm")->createChild("Hand");
        anim = root->addComponent<Animation>();
        anim->addClip(slide("Slide", 1.f));
        anim->addClip(slide("Short", 0.5f, WrapMode::Once));
        // Back holds y at 4 and x at 0 for its whole length, while the slide clips keep y at 0.
        // The height of the hand is therefore 4 times Back's weight in a blend.
        auto back = std::make_shared<AnimationClip>("Back", 1.f, WrapMode::Loop);
        back->positionKeys("Arm/Hand", {{0.f, {0, 4, 0}}, {1.f, {0, 4, 0}}});
        anim->addClip(back);
    }
    float handX() const { return hand->transform().localPosition().x; }

    GameObject* root;
    GameObject* hand;
    Animation* anim;
};

TEST_F(AnimationTest, SamplesKeysLinearlyFromTheFirstFrame) {
    ASSERT_TRUE(anim->play("Slide"));
    runFrames(1);  // sampled where it starts
    EXPECT_FLOAT_EQ(handX(), 0.f);
    runFrames(16);
    EXPECT_FLOAT_EQ(anim->state("Slide")->time(), 0.25f);
    EXPECT_FLOAT_EQ(handX(), 2.5f);
}

TEST_F(AnimationTest, RotationKeysBlendAlongTheShortArc) {
    // The keys are 20 degrees apart through 0 but 340 degrees apart through 180, and blending the
    // raw numbers would give 180 at the middle.
    auto turn = std::make_shared<AnimationClip>("Turn", 1.f);
    turn->rotationKeys("Arm", {{0.f, {0, 350, 0}}, {1.f, {0, 10, 0}}});
    anim->addClip(turn);
    anim->play("Turn");
    runFrames(33);  // half way: 350 -> 10 passes through 0, not 180
    Vector3 e = root->transform().find("Arm")->localEulerAngles();
    // The angle may come back as just above 0 or just below 360. Shifting by 180 around the fmod
    // folds both to a value near 0, so 359.999 becomes -0.001.
    EXPECT_NEAR(std::fmod(e.y + 180.f, 360.f) - 180.f, 0.f, 0.01f);
}

struct WrapCase {
    WrapMode mode;
    float time;
    float expectedX;
    bool playingAfter;
};

TEST_F(AnimationTest, WrapModesMapTimeBeyondTheLength) {
    const WrapCase cases[] = {
        {WrapMode::Loop, 1.25f, 2.5f, true},        {WrapMode::Loop, 3.75f, 7.5f, true},
        {WrapMode::PingPong, 1.25f, 7.5f, true},    {WrapMode::PingPong, 2.25f, 2.5f, true},
        {WrapMode::ClampForever, 1.5f, 10.f, true}, {WrapMode::Once, 1.5f, 10.f, false},
        {WrapMode::Default, 1.5f, 10.f, false},  // no default set anywhere: once
    };
    for (const WrapCase& c : cases) {
        // The mode is set before play() and the time after it, because play() restarts the clip
        // and would discard a time set earlier. The one frame then samples exactly that time. Loop
        // at 3.75 s wraps to 0.75 s and x = 7.5; PingPong at 1.25 s is on its way back at 0.75 s,
        // also 7.5, and at 2.25 s runs forward again at 0.25 s.
        anim->state("Slide")->setWrapMode(c.mode);
        anim->play("Slide");
        anim->state("Slide")->setTime(c.time);
        runFrames(1);
        EXPECT_FLOAT_EQ(handX(), c.expectedX) << static_cast<int>(c.mode) << " at " << c.time;
        EXPECT_EQ(anim->isPlaying("Slide"), c.playingAfter) << static_cast<int>(c.mode);
    }
}

TEST_F(AnimationTest, DefaultWrapModeReachesStatesAndLaterClipsOfDefaultMode) {
    // The component's mode overwrites the mode of states already added, even Short, which was made
    // with Once. For a clip added later it fills in only where the clip's mode is Default, so
    // LaterOwn keeps PingPong.
    anim->setWrapMode(WrapMode::Loop);
    EXPECT_EQ(anim->state("Slide")->wrapMode(), WrapMode::Loop);
    EXPECT_EQ(anim->state("Short")->wrapMode(), WrapMode::Loop);  // as the engine's setter is documented
    anim->addClip(slide("Later", 1.f));
    anim->addClip(slide("LaterOwn", 1.f, WrapMode::PingPong));
    EXPECT_EQ(anim->state("Later")->wrapMode(), WrapMode::Loop);
    EXPECT_EQ(anim->state("LaterOwn")->wrapMode(), WrapMode::PingPong);
}

TEST_F(AnimationTest, SpeedScalesTimeAndNegativeSpeedRunsFromTheEnd) {
    anim->state("Slide")->setSpeed(2.f);
    anim->play("Slide");
    // Sixteen advancing frames at speed 2 cover 16 * 2/64 = 0.5 s of the clip.
    runFrames(17);
    EXPECT_FLOAT_EQ(handX(), 5.f);

    anim->state("Slide")->setSpeed(-1.f);
    // With a negative speed play() starts at the clip's length, so the first frame shows x = 10.
    // Sixteen frames later the time is 0.75 s, and 48 more bring it to 0.
    anim->play("Slide");
    runFrames(1);
    EXPECT_FLOAT_EQ(handX(), 10.f);
    runFrames(16);
    EXPECT_FLOAT_EQ(handX(), 7.5f);
    runFrames(48);  // reaches the start: a once clip ends there
    EXPECT_FLOAT_EQ(handX(), 0.f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlayStopsTheOthersAndRestartsOnlyWhenAsked) {
    anim->play("Back");
    runFrames(4);
    anim->play("Slide");
    EXPECT_FALSE(anim->isPlaying("Back"));
    runFrames(17);
    // The false argument leaves a running clip where it is: it stood at 16/64 s and one more frame
    // makes 17/64. The plain play() below sends it back to 0.
    anim->play("Slide", false);
    runFrames(1);
    EXPECT_FLOAT_EQ(anim->state("Slide")->time(), 17.f / 64.f);
    anim->play("Slide");
    runFrames(1);
    EXPECT_FLOAT_EQ(anim->state("Slide")->time(), 0.f);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, CrossFadeMovesWeightsAndStopsTheFadedClip) {
    anim->play("Back");
    runFrames(1);
    anim->crossFade("Slide", 0.5f);
    // Unlike the clip's time, the fade already advances on the first frame after the call, so 16
    // frames are 0.25 s, half of the 0.5 s fade.
    runFrames(16);  // 0.25 s of fade
    EXPECT_FLOAT_EQ(anim->state("Slide")->weight(), 0.5f);
    EXPECT_FLOAT_EQ(anim->state("Back")->weight(), 0.5f);
    EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 2.f);  // half of Back's height
    runFrames(16);
    EXPECT_FALSE(anim->isPlaying("Back"));
    EXPECT_FLOAT_EQ(anim->state("Slide")->weight(), 1.f);
    EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 0.f);
}

TEST_F(AnimationTest, CrossFadeWithoutALengthTakesThreeTenthsOfASecond) {
    anim->play("Back");
    anim->crossFade("Slide");
    runFrames(19);  // 0.297 s of fade
    EXPECT_TRUE(anim->isPlaying("Back"));
    runFrames(2);  // 0.328 s
    EXPECT_FALSE(anim->isPlaying("Back"));
}

TEST_F(AnimationTest, QueuedClipStartsWhenTheOthersComplete) {
    anim->play("Short");
    // The queued clip begins on the very frame in which Short reaches 0.5 s, the 33rd, and is
    // sampled in that frame too. The hand is at Back's height at once, with no frame left
    // unanimated between the two.
    ASSERT_TRUE(anim->playQueued("Back"));
    runFrames(32);  // Short is at 31/64 s
    EXPECT_FALSE(anim->isPlaying("Back"));
    runFrames(1);
    EXPECT_FALSE(anim->isPlaying("Short"));
    EXPECT_TRUE(anim->isPlaying("Back"));
    EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 4.f);
    EXPECT_EQ(anim->queuedCount(), 0);
}

TEST_F(AnimationTest, QueueWaitsBehindALoopAndCrossFadesWhenAsked) {
    anim->play("Back");
    anim->crossFadeQueued("Short", 0.25f);
    // 200 frames are just over three rounds of Back. A looping clip does not complete, so the
    // queue stays put until the mode is changed to Once below.
    runFrames(200);
    EXPECT_FALSE(anim->isPlaying("Short"));
    anim->state("Back")->setWrapMode(WrapMode::Once);
    anim->play("Back");
    anim->crossFadeQueued("Short", 0.25f);
    runFrames(65);  // Back ends on this frame; the queued clip fades in
    EXPECT_TRUE(anim->isPlaying("Short"));
    EXPECT_LT(anim->state("Short")->weight(), 1.f);
    runFrames(16);
    EXPECT_FLOAT_EQ(anim->state("Short")->weight(), 1.f);
}

TEST_F(AnimationTest, ColourAndAlphaCurvesDriveTheColourInterface) {
    auto* tint = hand->addComponent<TintHolder>();
    auto glow = std::make_shared<AnimationClip>("Glow", 1.f);
    glow->colorKeys("Arm/Hand", {{0.f, {0, 0, 0, 1}}, {1.f, {1, 0.5f, 0, 1}}});
    // The colour keys hold alpha at 1 throughout, so the 0.5 read half way shows that the separate
    // alpha curve decides the final alpha.
    glow->alphaKeys("Arm/Hand", {{0.f, 1.f}, {1.f, 0.f}});
    anim->addClip(glow);
    anim->play("Glow");
    runFrames(33);
    EXPECT_FLOAT_EQ(tint->color.r, 0.5f);
    EXPECT_FLOAT_EQ(tint->color.g, 0.25f);
    EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
}

TEST_F(AnimationTest, BadNamesAndPathsWarnAndAnimateTheRest) {
    LogCapture log;
    EXPECT_FALSE(anim->play("Nope"));
    EXPECT_FALSE(anim->crossFade("Nope"));
    EXPECT_FALSE(anim->playQueued("Nope"));
    EXPECT_FLOAT_EQ(anim->clipLength("Nope"), 0.f);
    EXPECT_EQ(anim->state("Nope"), nullptr);
    // A negative length is taken as 0, and a curve with a single key gives that key's value, so
    // the clip still puts the hand at x = 3. The two curves without a target are logged and do not
    // hold up the third.
    auto odd = std::make_shared<AnimationClip>("Odd", -2.f);
    odd->positionKeys("Arm/Missing", {{0.f, {1, 1, 1}}});
    odd->colorKeys("Arm", {{0.f, {1, 1, 1, 1}}});  // no colour holder there
    odd->positionKeys("Arm/Hand", {{0.f, {3, 0, 0}}});
    anim->addClip(odd);
    EXPECT_FLOAT_EQ(anim->clipLength("Odd"), 0.f);
    anim->play("Odd");
    runFrames(1);
    EXPECT_FLOAT_EQ(handX(), 3.f);
    EXPECT_TRUE(log.contains("Arm/Missing"));
    EXPECT_TRUE(log.contains("no animatable colour"));
    EXPECT_TRUE(log.contains("Nope"));
}

TEST_F(AnimationTest, DestroyedPartsAndInactiveObjectsAreSkipped) {
    anim->state("Slide")->setWrapMode(WrapMode::Loop);
    anim->play("Slide");
    // From here on the clip's only curve has no target. The test reads the state's time alone and
    // no longer goes through the hand pointer.
    GameObject::destroy(hand);
    runFrames(3);
    root->setActive(false);
    runFrames(3);
    EXPECT_FLOAT_EQ(anim->state("Slide")->time(), 2.f / 64.f);  // frozen while inactive
    root->setActive(true);
    runFrames(1);
    EXPECT_FLOAT_EQ(anim->state("Slide")->time(), 3.f / 64.f);
    // The one component is still registered exactly once after going inactive and back.
    EXPECT_EQ(engine().facility<AnimationSystem>().count(), 1);
}

TEST_F(AnimationTest, StatesCanBeEnumeratedAndTheirLengthsRead) {
    // States come back in the order their clips were added in the fixture.
    ASSERT_EQ(anim->stateCount(), 3);
    EXPECT_EQ(anim->stateAt(0).name(), "Slide");
    EXPECT_EQ(anim->stateAt(2).name(), "Back");
    EXPECT_FLOAT_EQ(anim->clipLength("Short"), 0.5f);
}

}  // namespace
}  // namespace eng::test
