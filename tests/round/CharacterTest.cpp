/*
 * Builds a player character by hand from its components and drives it through its own calls,
 * events and stepped frames, checking the state it leaves behind. Commands enter at
 * PlayerCharacter, which sets a direction, a target velocity and a target rotation on
 * PlayerMovement; the fixed step then eases the real velocity towards that target. PlayerSpeed
 * multiplies bonus, sprint and weapon factors and feeds the result to the moving speed and to the
 * clip speeds. The member pointers are null until build() has run, and the tests then usually step
 * one frame before giving commands. GameModule::fpsMode is static, so the first-person test sets
 * it before building.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/time/Time.h"
#include "round/PlayerAnimations.h"
#include "round/PlayerCharacter.h"
#include "round/PlayerMovement.h"
#include "round/PlayerSpeed.h"
#include "round/PlayerSprint.h"
#include "round/SloMo.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

class CharacterTest : public CombatFixture {
protected:
    // The build scope holds creation back until the object has its placement, its clips and the
    // rest of its components, so they can find each other when they come to life. The character
    // controller is optional because only a test that walks on a floor needs one.
    void build(bool withController = false, eng::Quaternion placed = eng::Quaternion::identity()) {
        eng::World::BuildScope scope(world());
        root_ = eng::GameObject::create("PlayerCharacter(Clone)");
        root_->transform().setPosition({0, 1.1f, 0});
        root_->transform().setRotation(placed);
        if (withController) root_->addComponent<eng::CharacterController>();
        anim_ = root_->addComponent<eng::Animation>();
        for (const char* name : {"Idle", "WalkForward", "Swing1", "Whirlwind", "MiniGun1", "chainsaw1"})
            anim_->addClip(std::make_shared<eng::AnimationClip>(name, 0.5f));
        animations_ = root_->addComponent<PlayerAnimations>();
        speed_ = root_->addComponent<PlayerSpeed>();
        movement_ = root_->addComponent<PlayerMovement>();
        character_ = root_->addComponent<PlayerCharacter>();
        sprint_ = root_->addComponent<PlayerSprint>();
    }

    eng::GameObject* root_ = nullptr;
    eng::Animation* anim_ = nullptr;
    PlayerAnimations* animations_ = nullptr;
    PlayerSpeed* speed_ = nullptr;
    PlayerMovement* movement_ = nullptr;
    PlayerCharacter* character_ = nullptr;
    PlayerSprint* sprint_ = nullptr;
};

// Each fixed step follows f' = 1 - 0.2f, with f the share of the target reached. From rest that
// gives 1, 0.8, 0.84, 0.832, 0.8336, swinging around the fixed point 1 / 1.2, which is five
// sixths.
TEST_F(CharacterTest, VelocityEasesTowardsTheTargetAndSettlesAtFiveSixths) {
    build();
    runFrames(1);
    // With turning locked, only the velocity changes between the steps. fixedUpdate is called
    // directly so that the number of steps is exact and not left to the frame timing.
    movement_->canRotate = false;
    movement_->startMoving({1, 0, 0});
    eng::Vector3 t = movement_->targetMovement;
    const float expected[] = {1.f, 0.8f, 0.84f, 0.832f, 0.8336f};
    for (float f : expected) {
        movement_->fixedUpdate();
        EXPECT_NEAR(movement_->movement.x, t.x * f, 1e-4f);
        EXPECT_NEAR(movement_->movement.z, t.z * f, 1e-4f);
    }
    // The distance to the fixed point shrinks to a fifth on each step, so thirty more leave
    // nothing measurable. A target of length 13 comes to rest at 13 / 1.2, about 10.83.
    for (int i = 0; i < 30; ++i) movement_->fixedUpdate();
    EXPECT_NEAR(movement_->movement.magnitude(), 13.f / 1.2f, 1e-3f);
    float before = movement_->movement.x;
    movement_->stopMoving();
    movement_->fixedUpdate();
    // Stopping sets the target to zero, and the same rule then leaves -0.2 of the old velocity. It
    // reverses briefly, and the second step gives -0.2 x -0.2 = 0.04.
    EXPECT_NEAR(movement_->movement.x, -0.2f * before, 1e-4f);
    movement_->fixedUpdate();
    EXPECT_NEAR(movement_->movement.x, 0.04f * before, 1e-4f);
}

// Stick and look input are both turned 45 degrees about the vertical in third person. A stick of
// (0, 0, 1) becomes (0.707, 0, 0.707), and a look yaw of 90 becomes 135. The turned direction
// keeps unit length, so the target velocity stays at the full 13.
TEST_F(CharacterTest, ThirdPersonTurnsSticksAndLooksByFortyFiveDegrees) {
    build();
    runFrames(1);
    character_->Move({0, 0, 1});
    const float s = std::sqrt(0.5f);
    EXPECT_NEAR(movement_->direction.x, s, 1e-5f);
    EXPECT_NEAR(movement_->direction.z, s, 1e-5f);
    EXPECT_NEAR(movement_->targetMovement.magnitude(), 13.f, 1e-4f);
    character_->Look({0, 0, 0});
    EXPECT_NEAR(movement_->targetRotation.eulerAngles().y, 45.f, 1e-3f);
    character_->Look({0, 90.f, 0});
    EXPECT_NEAR(movement_->targetRotation.eulerAngles().y, 135.f, 1e-3f);
}

// The model faces along its right side, so an identity target rotation means facing +X. Whatever
// yaw it is placed with, ten frames without input must bring it there, including from the half
// turn at 180.
TEST_F(CharacterTest, UnsteeredItTurnsFromItsPlacementToFacePlusX) {
    for (float yaw : {0.f, 90.f, -135.f, 180.f}) {
        SCOPED_TRACE(yaw);
        build(false, eng::Quaternion::euler({0, yaw, 0}));
        EXPECT_EQ(movement_->targetRotation, eng::Quaternion::identity());
        runFrames(10);
        EXPECT_NEAR((root_->transform().right() - eng::Vector3{1, 0, 0}).magnitude(), 0.f, 1e-3f);
        eng::GameObject::destroy(root_);
        // Gives the destroyed character a frame to go before the next build creates another of the
        // same name.
        runFrames(1);
    }
}

TEST_F(CharacterTest, LookingAtAPointTurnsTheModelsRightSideToIt) {
    build();
    runFrames(1);
    // Only the horizontal part of a point counts. The last one is 9 up and just 0.1 to the side,
    // which is still enough to define a direction.
    const eng::Vector3 points[] = {{5, 0, 0}, {0, 3, 5}, {-2, 0, -2}, {0.1f, 9, 0}};
    for (eng::Vector3 p : points) {
        movement_->lookImmediatelyAt(root_->transform().position() + p);
        eng::Vector3 flat{p.x, 0, p.z};
        eng::Vector3 right = root_->transform().right();
        EXPECT_NEAR(eng::Vector3::dot(right, flat.normalized()), 1.f, 1e-4f);
    }
    // Straight above: no direction to face, the rotation stays and nothing turns to NaN.
    eng::Quaternion before = root_->transform().rotation();
    movement_->lookImmediatelyAt(root_->transform().position() + eng::Vector3{0, 4, 0});
    EXPECT_EQ(root_->transform().rotation(), before);
}

// The start event is raised even when canMove is false, so its listeners still hear of the
// attempt, while the target velocity stays zero.
TEST_F(CharacterTest, ALockedSwingStillReportsMovingButKeepsTheTarget) {
    build();
    runFrames(1);
    int starts = 0;
    struct Counter : eng::Component {
        int* n = nullptr;
        void hit() { ++*n; }
    };
    auto* counter = root_->addComponent<Counter>();
    counter->n = &starts;
    movement_->startMovingEvent.add(counter, &Counter::hit);
    movement_->canMove = false;
    movement_->startMoving({1, 0, 0});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(movement_->targetMovement, eng::Vector3::zero());
    // A NaN direction is tried both locked and unlocked. If it reached the target velocity, each
    // later easing step would carry it on, as NaN survives any sum.
    movement_->startMoving({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    movement_->canMove = true;
    movement_->startMoving({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_TRUE(eng::isFinite(movement_->targetMovement));
}

// Pausing clears the target velocity but freezes the current one, so the two are checked
// separately. Look input given while paused must not turn the character either.
TEST_F(CharacterTest, WhilePausedNothingMovesOrTurns) {
    eng::GameObject* floorObject = eng::GameObject::create("floor");
    floorObject->setLayer(layerNumber(GameLayer::Structure));
    // The box is 1 thick and centred at -0.5, which puts the walking surface at height 0.
    floorObject->transform().setPosition({0, -0.5f, 0});
    floorObject->addComponent<eng::BoxCollider>()->setSize({100, 1, 100});
    build(true);
    runFrames(10);
    character_->Move({1, 0, 0});
    runFrames(10);
    root_->sendMessage("OnPauseGame");
    eng::Vector3 at = root_->transform().position();
    eng::Vector3 velocity = movement_->movement;
    EXPECT_GT(velocity.magnitude(), 1.f);
    character_->Look({0, 120.f, 0});
    eng::Quaternion facing = root_->transform().rotation();
    runFrames(20);
    EXPECT_EQ(root_->transform().position(), at);
    EXPECT_EQ(movement_->movement, velocity);
    EXPECT_EQ(root_->transform().rotation(), facing);
    EXPECT_EQ(movement_->targetMovement, eng::Vector3::zero());
    root_->sendMessage("OnResumeGame");
    runFrames(20);
    // The target was cleared by the pause, so after resuming the old velocity dies away instead of
    // picking up again. At a fifth per step, 10.8 falls to about 0.0035 in five steps.
    EXPECT_LT(movement_->movement.magnitude(), 0.01f);
}

// The expected values fit 444 x (|x| - 0.2)^4 with the sign of x put back, and zero inside the
// dead zone of 0.2. At 0.6 that is 444 x 0.0256 = 11.3664, and at 1 it is 444 x 0.4096 = 181.86. A
// NaN stick gives no turn.
TEST(FirstPersonTest, TurnRateHasADeadZoneAndAQuarticCurve) {
    PlayerCharacter character;
    const std::pair<float, float> cases[] = {{0.f, 0.f},       {0.2f, 0.f},         {-0.2f, 0.f},
                                             {0.6f, 11.3664f}, {-0.6f, -11.3664f},  {1.f, 181.86f},
                                             {-1.f, -181.86f}, {std::nanf(""), 0.f}};
    for (auto [x, rate] : cases) EXPECT_NEAR(character.fpsTurnRate(x), rate, 0.01f) << x;
}

TEST_F(CharacterTest, FirstPersonCountsAsMovingEveryFrameWithTheStickCentred) {
    GameModule::fpsMode = true;
    build();
    int starts = 0;
    struct Counter : eng::Component {
        int* n = nullptr;
        void hit() { ++*n; }
    };
    auto* counter = root_->addComponent<Counter>();
    counter->n = &starts;
    movement_->startMovingEvent.add(counter, &Counter::hit);
    runFrames(5);
    // Five frames are run and four starts are enough, which leaves room for a first frame that
    // only sets the character up.
    EXPECT_GE(starts, 4);
    EXPECT_TRUE(character_->fpsHelperTransform);
    character_->MoveFps({1.f, 1.f});
    // Dropping the height leaves only the turn about the vertical, so a pitch of the view cannot
    // add to the measured angle.
    auto flatForward = [this] {
        eng::Vector3 f = character_->fpsHelperTransform->transform().forward();
        return eng::Vector3{f.x, 0, f.z}.normalized();
    };
    eng::Vector3 before = flatForward();
    runFrames(16);  // a quarter second at full stick: about 45 degrees
    eng::Vector3 after = flatForward();
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, hence the clamp. The factor converts radians to degrees.
    float turned = std::acos(std::clamp(eng::Vector3::dot(before, after), -1.f, 1.f)) * 57.29578f;
    EXPECT_NEAR(turned, 181.86f / 4.f, 1.f);
    EXPECT_GT(movement_->targetMovement.magnitude(), 12.f);
    eng::GameObject::destroy(root_);
    runFrames(1);
    GameModule::fpsMode = false;
}

// The first four values are the factors put in, the last two the products expected out.
struct SpeedCase {
    float bonus, sprint, weaponWalk, weaponSwing;
    float movement, attack;
};

// Movement is bonus x sprint x weapon walk, and attack speed is bonus x weapon swing. The first
// case gives 1.5 x 1.8 x 0.9 = 2.43 and 1.5 x 1 = 1.5, so sprinting does not speed up attacks. The
// moving speed is 13 times the movement factor.
TEST_F(CharacterTest, SpeedFactorsMultiplyIntoTheirThreeReports) {
    build();
    runFrames(1);
    const SpeedCase cases[] = {
        {1.5f, 1.8f, 0.9f, 1.f, 2.43f, 1.5f}, {1.f, 1.8f, 0.5f, 1.2f, 0.9f, 1.2f}, {1.f, 1.f, 1.f, 1.f, 1.f, 1.f}};
    for (const auto& c : cases) {
        // The bonus is a plain field, so it is written first and the setters after it bring the
        // totals up to date.
        speed_->m_bonusSpeedModifier = c.bonus;
        speed_->setWeaponMoveSpeedModifier(c.weaponWalk);
        speed_->setWeaponSpeedModifier(c.weaponSwing);
        speed_->setSprintingModifier(c.sprint);
        EXPECT_NEAR(speed_->movementFactor(), c.movement, 1e-5f);
        EXPECT_NEAR(speed_->attackSpeed(), c.attack, 1e-5f);
        EXPECT_NEAR(movement_->movingSpeed, 13.f * c.movement, 1e-4f);
    }
    // A time scale below 1 is answered with its reciprocal, so 0.1 gives 10, while 2 is passed on
    // as it is. Zero gives 1 and not a division by zero.
    const std::pair<float, float> slow[] = {{0.1f, 10.f}, {2.f, 2.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (auto [scale, factor] : slow) {
        SloMo::timeFlowChanged.raise(scale);
        EXPECT_NEAR(speed_->slowMotionModifier(), factor, 1e-4f) << scale;
    }
}

// The delay before sprinting starts afresh after a stop. Had the first half second of walking
// counted, the 0.7 seconds of the second walk would already have passed the 0.75 limit.
TEST_F(CharacterTest, SprintRampsAfterThreeQuartersOfASecondAndDropsOnAStopOrAnAttack) {
    build();
    runFrames(1);
    character_->Move({1, 0, 0});
    runSeconds(0.5);
    character_->Stop();
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(speed_->sprintingModifier(), 1.f);
    character_->Move({1, 0, 0});
    runSeconds(0.7);
    EXPECT_FLOAT_EQ(speed_->sprintingModifier(), 1.f);
    // This makes 1.25 seconds of walking, half a second into the ramp, so the factor must lie
    // between its ends. One more second reaches the full 1.8.
    runSeconds(0.55);
    EXPECT_GT(speed_->sprintingModifier(), 1.f);
    EXPECT_LT(speed_->sprintingModifier(), 1.8f);
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(speed_->sprintingModifier(), 1.8f);
    character_->Attack();
    // No frame is run after the attack, so the drop has to happen inside the call itself.
    EXPECT_FLOAT_EQ(speed_->sprintingModifier(), 1.f);
    EXPECT_FALSE(sprint_->isSpeedingUp);
}

TEST_F(CharacterTest, AnimationSetsWrapModesAndSpeeds) {
    build();
    runFrames(1);
    // An empty name is ignored and the default walk clip stays in use.
    animations_->setWalkAnimationName("");
    EXPECT_EQ(animations_->walkAnimationName, "WalkForward");
    struct WrapCase {
        const char* clip;
        eng::WrapMode mode;
    } wraps[] = {{"Idle", eng::WrapMode::Loop},     {"WalkForward", eng::WrapMode::Loop},
                 {"Swing1", eng::WrapMode::Once},   {"Whirlwind", eng::WrapMode::Loop},
                 {"MiniGun1", eng::WrapMode::Loop}, {"chainsaw1", eng::WrapMode::Loop}};
    for (const auto& w : wraps) EXPECT_EQ(anim_->state(w.clip)->wrapMode(), w.mode) << w.clip;
    EXPECT_EQ(animations_->attackOnlyStates, (std::vector<std::string>{"Swing1", "MiniGun1", "chainsaw1"}));
    EXPECT_EQ(animations_->speedOnlyStates, (std::vector<std::string>{"WalkForward", "Whirlwind"}));
    speed_->m_bonusSpeedModifier = 1.5f;
    // Writing the field alone changes nothing on the clips; the recalculation pushes the new
    // factors out to them. Idle is in neither state list and keeps speed 1.
    speed_->recalculateTotals();
    EXPECT_FLOAT_EQ(anim_->state("Swing1")->speed(), 1.5f);
    EXPECT_FLOAT_EQ(anim_->state("WalkForward")->speed(), 1.5f);
    EXPECT_FLOAT_EQ(anim_->state("Idle")->speed(), 1.f);
    // Double size slows the walk clip to about two thirds, 1.5 x 0.6667 = 1.0, but leaves the
    // swing at 1.5, so the bigger body does not attack more slowly.
    PowerupSize::BonusSizeStarted.raise();
    EXPECT_NEAR(anim_->state("WalkForward")->speed(), 1.5f * 0.6667f, 1e-5f);
    EXPECT_FLOAT_EQ(anim_->state("Swing1")->speed(), 1.5f);
    PowerupSize::BonusSizeEnded.raise();
    EXPECT_FLOAT_EQ(anim_->state("WalkForward")->speed(), 1.5f);
}

TEST_F(CharacterTest, DoubleSizeGrowsAndShrinksWithAnElasticSpring) {
    build();
    runFrames(1);
    // Scale over each tween's run, a frame at a time, until it rests.
    auto follow = [this](float seconds) {
        std::vector<float> scales;
        // The extra 0.05 seconds lets the tween write its last value, which the callers compare
        // exactly.
        for (double end = eng::Time::realTimeAsDouble() + seconds + 0.05; eng::Time::realTimeAsDouble() < end;) {
            runFrames(1);
            scales.push_back(root_->transform().localScale().x);
        }
        return scales;
    };
    PowerupSize::BonusSizeStarted.raise();
    std::vector<float> grow = follow(1.f);
    auto peak = std::max_element(grow.begin(), grow.end());
    // Elastic: a third beyond the change (1.5 + 0.5 x 0.35), then back under 1.5 before it settles there.
    EXPECT_GT(*peak, 1.66f);
    EXPECT_LT(*peak, 1.7f);
    // The overshoot must come in the first quarter of the samples, which tells an elastic curve
    // from one that swells late.
    EXPECT_LT(peak - grow.begin(), static_cast<long>(grow.size() / 4));
    EXPECT_LT(*std::min_element(peak, grow.end()), 1.45f);
    EXPECT_EQ(grow.back(), 1.5f);
    PowerupSize::BonusSizeEnded.raise();
    std::vector<float> shrink = follow(0.7f);
    // Shrinking overshoots the other way by the same share: 1 - 0.5 x 0.35 = 0.825, below the
    // final size.
    EXPECT_LT(*std::min_element(shrink.begin(), shrink.end()), 0.84f);
    EXPECT_EQ(shrink.back(), 1.f);
}

TEST_F(CharacterTest, FrenzyWhirlsAndLocksTurningUntilItEnds) {
    build();
    runFrames(1);
    Frenzy::FrenzyStarted.raise();
    EXPECT_TRUE(anim_->isPlaying("Whirlwind"));
    EXPECT_FALSE(movement_->canRotate);
    // Moving during frenzy must not put the walk clip in place of the whirlwind.
    character_->Move({1, 0, 0});
    EXPECT_TRUE(anim_->isPlaying("Whirlwind"));
    Frenzy::FrenzyEnded.raise();
    EXPECT_TRUE(movement_->canRotate);
}

}  // namespace
}  // namespace ruckmill::test
