/*
 * Fires damage shapes among small props and checks which bodies are hurt, how hard they are pushed
 * and when the hits land. A test builds a shape and its props with the CombatFixture helpers,
 * calls ApplyForces and reads the counting health or the velocity back. Spheres, cones and sweeps
 * deal their damage inside that call, so no frame is run before reading it, while pushes are read
 * after a frame and minigun bullets after their flight time. The chain saw is driven by trigger
 * contacts instead and needs frames to do anything. The pause flag and the round and powerup
 * events are static, shared with whatever else uses them.
 */
#include <functional>
#include <vector>

#include "pickups/Powerups.h"
#include "round/AngledDamagePoint.h"
#include "round/CapsuleCastDamagePoint.h"
#include "round/DirectionalSphereDamagePoint.h"
#include "round/HalfSphereDamagePoint.h"
#include "round/HorizontalLineDamagePoint.h"
#include "round/TriggerDamagePoint.h"
#include "round/VerticalLineDamagePoint.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

class ShapesTest : public CombatFixture {};

// Both props stand 2 units from the centre of the same shape, so only the side of the divider can
// tell them apart.
TEST_F(ShapesTest, HalfSphereWithDividerZeroHitsOnlyItsLocalNegativeXSide) {
    auto* half = shapeWithForcePoint<HalfSphereDamagePoint>({0, 0, 0}, 8.f);
    half->dividerX = 0.f;
    eng::Rigidbody* left = prop({-2.f, 0, 0});
    eng::Rigidbody* right = prop({2.f, 0, 0});
    half->ApplyForces(10, FallofType::Constant);
    EXPECT_EQ(healthOf(left)->taken(), 10);
    EXPECT_TRUE(healthOf(right)->changes.empty());
}

// The push on a layer is checked against a props-layer body given the force that should match it:
// desk items take a tenth (100 acts like 10) and heavy bodies are capped (5000 acts like 1000).
// This keeps the body's mass and the impulse formula out of the expected values.
TEST_F(ShapesTest, HalfSpherePushesDeskItemsATenthAndCapsHeavyBodies) {
    struct Case {
        GameLayer layer;
        float force;
        float expectedAsProp;  // the force a body on the props layer would need for the same push
    } cases[] = {
        {GameLayer::Props, 100.f, 100.f}, {GameLayer::DeskItems, 100.f, 10.f}, {GameLayer::Heavy, 5000.f, 1000.f}};
    for (const auto& c : cases) {
        // Measures one push in isolation and returns the speed after one frame. Damage is 0, so
        // the force alone is at work.
        auto speedAfter = [this](GameLayer layer, float force) {
            auto* half = shapeWithForcePoint<HalfSphereDamagePoint>({0, 0, 0}, 8.f);
            half->force = force;
            eng::Rigidbody* body = prop({-2.f, 0, 0}, layer);
            half->ApplyForces(0, FallofType::Constant);
            runFrames(1);
            float speed = body->velocity().magnitude();
            // Both objects go, and a frame is run for the destruction to take effect, before the
            // next measurement uses the same spot. Otherwise the leftover body would still stand
            // where the reference body is placed.
            eng::GameObject::destroy(&half->gameObject());
            eng::GameObject::destroy(&body->gameObject());
            runFrames(1);
            return speed;
        };
        float pushed = speedAfter(c.layer, c.force);
        float reference = speedAfter(GameLayer::Props, c.expectedAsProp);
        // The tolerance below is relative, so two bodies that never moved would agree perfectly.
        // This line rules that out.
        EXPECT_GT(pushed, 0.f) << layerNumber(c.layer);
        EXPECT_NEAR(pushed, reference, reference * 1e-3f) << layerNumber(c.layer);
    }
}

// A yaw of 180 degrees turns the local negative X side to world positive X, so the prop at +2 is
// hit and the one at -2 is spared. The divider keeps its default here.
TEST_F(ShapesTest, HalfSphereTurnsWithItsObject) {
    auto* half = shapeWithForcePoint<HalfSphereDamagePoint>({0, 0, 0}, 8.f, {0, 180.f, 0});
    eng::Rigidbody* left = prop({-2.f, 0, 0});
    eng::Rigidbody* right = prop({2.f, 0, 0});
    half->ApplyForces(10, FallofType::Constant);
    EXPECT_TRUE(healthOf(left)->changes.empty());
    EXPECT_EQ(healthOf(right)->taken(), 10);
}

// Built without the ForcePoint child, the shape falls back to its own transform instead of
// failing, and the damage still arrives.
TEST_F(ShapesTest, AHalfSphereWithoutItsForcePointMeasuresFromItself) {
    auto* half = shape<HalfSphereDamagePoint>({0, 0, 0}, 8.f);
    EXPECT_EQ(&half->forcePoint(), &half->transform());
    eng::Rigidbody* left = prop({-2.f, 0, 0});
    half->ApplyForces(10, FallofType::Constant);
    EXPECT_EQ(healthOf(left)->taken(), 10);
}

// Each small prop breaks at most one condition, so a failure points at the rule that broke. The
// boxes are 0.2 wide to keep their extent from blurring the angle and divider limits.
TEST_F(ShapesTest, ConeHitsWithinItsAngleAndBeforeItsDivider) {
    auto* cone = shape<AngledDamagePoint>({0, 0, 0}, 12.f);  // radius 6, facing +z
    cone->maxAngle = 30.f;
    cone->dividerZ = 3.f / 12.f;  // in the shape's scaled local space: 3 units
    eng::Rigidbody* ahead = prop({0, 0, 2.f}, GameLayer::Props, {0.2f, 0.2f, 0.2f});
    // About 63 degrees off the forward axis (2 sideways, 1 ahead), well outside the 30 allowed,
    // though near enough and before the divider.
    eng::Rigidbody* aside = prop({2.f, 0, 1.f}, GameLayer::Props, {0.2f, 0.2f, 0.2f});
    // Straight ahead and inside the radius of 6, but past the divider at 3.
    eng::Rigidbody* beyond = prop({0, 0, 4.5f}, GameLayer::Props, {0.2f, 0.2f, 0.2f});
    eng::Rigidbody* behind = prop({0, 0, -2.f}, GameLayer::Props, {0.2f, 0.2f, 0.2f});
    eng::Rigidbody* around = prop({0, 0, 0}, GameLayer::Props);  // the centre lies inside: 0 degrees
    cone->ApplyForces(10, FallofType::Constant);
    EXPECT_EQ(healthOf(ahead)->taken(), 10);
    EXPECT_TRUE(healthOf(aside)->changes.empty());
    EXPECT_TRUE(healthOf(beyond)->changes.empty());
    EXPECT_TRUE(healthOf(behind)->changes.empty());
    EXPECT_EQ(healthOf(around)->taken(), 10);
}

// With a yaw of 90 degrees the push goes along +x although both props lie on the z axis, so the
// direction comes from the shape and not from where a body stands. They are 1 and 5 units from the
// centre, both inside the radius of 6, and the nearer one must end up faster.
TEST_F(ShapesTest, DirectionalSphereShovesAlongItsForwardHardestNearItsCentre) {
    auto* shove = shape<DirectionalSphereDamagePoint>({0, 0, 0}, 12.f, {0, 90.f, 0});  // facing +x
    shove->force = 40.f;
    eng::Rigidbody* close = prop({0, 0, 1.f});
    eng::Rigidbody* edge = prop({0, 0, -5.f});
    shove->ApplyForces(1, FallofType::Constant);
    runFrames(1);
    EXPECT_GT(close->velocity().x, edge->velocity().x);
    EXPECT_GT(close->velocity().x, 1.f);
}

// The capsule moves sideways towards negative x. The body at -3 is within that path, the one at -8
// is far past it, and this shape records no sound.
TEST_F(ShapesTest, HorizontalSweepHitsWhatLiesToTheLeftWithinItsWidth) {
    auto* sweep = shapeWithForcePoint<HorizontalLineDamagePoint>({0, 0, 0}, 1.f);  // radius 0.5, length 2
    sweep->width = 4.f;
    eng::Rigidbody* left = prop({-3.f, 0, 1.f}, GameLayer::Props, {0.5f, 0.5f, 0.5f});
    eng::Rigidbody* tooFar = prop({-8.f, 0, 1.f}, GameLayer::Props, {0.5f, 0.5f, 0.5f});
    // Nearer than the prop that is hit, so its layer is what spares it, not its distance.
    eng::Rigidbody* structure = prop({-2.f, 0, 1.f}, GameLayer::Structure, {0.5f, 0.5f, 0.5f});
    sweep->ApplyForces(10, FallofType::Constant);
    EXPECT_EQ(healthOf(left)->taken(), 10);
    EXPECT_TRUE(healthOf(tooFar)->changes.empty());
    EXPECT_TRUE(healthOf(structure)->changes.empty());
    EXPECT_TRUE(audio().empty());
}

TEST_F(ShapesTest, VerticalSweepHitsBelowDownToItsHeightAndSoundsFirst) {
    eng::GameObject* holder = eng::GameObject::create("holder");
    VerticalLineDamagePoint* sweep = nullptr;
    {
        eng::World::BuildScope scope(world());
        eng::GameObject* g = holder->createChild("shape");
        g->transform().setLocalPosition({0, 3.f, 0});
        g->transform().setLocalScale({1.f, 1.f, 1.f});
        g->createChild("ForcePoint");
        sweep = g->addComponent<VerticalLineDamagePoint>();
    }
    // The height is not set by the test: it comes out equal to the local y given to the shape
    // above.
    EXPECT_FLOAT_EQ(sweep->height, 3.f);
    eng::Rigidbody* floorProp = prop({0, 0.5f, 0.5f}, GameLayer::Props, {0.5f, 0.5f, 0.5f});
    eng::Rigidbody* under = prop({0, -3.f, 0.5f}, GameLayer::Props, {0.5f, 0.5f, 0.5f});
    sweep->ApplyForces(10, FallofType::Constant);
    EXPECT_EQ(healthOf(floorProp)->taken(), 10);
    EXPECT_TRUE(healthOf(under)->changes.empty());
    EXPECT_EQ(audio().size(), 1u);
}

// Flight time is 0.3 s scaled by the squared distance over the squared reach of 35, and no more
// than 0.3 s. The argument is already squared: 17.5 is half the reach, so it takes a quarter of
// the time, 0.075 s, while 60 is held at the cap.
TEST_F(ShapesTest, MinigunBulletsLandAfterAFlightTimeThatGrowsWithTheSquareOfTheDistance) {
    auto* gun = shape<CapsuleCastDamagePoint>({0, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(gun->flightTime(35.f * 35.f), 0.3f);
    EXPECT_FLOAT_EQ(gun->flightTime(17.5f * 17.5f), 0.075f);
    EXPECT_FLOAT_EQ(gun->flightTime(60.f * 60.f), 0.3f);
    EXPECT_FLOAT_EQ(gun->radius, 35.f);

    eng::Rigidbody* target = prop({0, 0, 17.5f});
    gun->ApplyForces(9, FallofType::Constant);
    EXPECT_TRUE(healthOf(target)->changes.empty());
    // The two waits bracket the flight of about 0.075 s: at 0.0625 s the bullet is still under
    // way, at 0.09375 s it has landed.
    runSeconds(0.0625);
    EXPECT_TRUE(healthOf(target)->changes.empty());
    runSeconds(0.03125);
    EXPECT_EQ(healthOf(target)->changes, std::vector<int>{-9});
}

// The bonus doubles 9 to 18 and ignores the linear falloff, which would otherwise weaken a hit at
// 30 of 35 units. The reach must not double along with it, so the body at 38 stays unhurt.
TEST_F(ShapesTest, DuringDoubleSizeMinigunBulletsDealTwiceWithoutFalloffAndKeepTheirReach) {
    auto* gun = shape<CapsuleCastDamagePoint>({0, 0, 0}, 0.5f);
    PowerupSize::BonusSizeStarted.raise();
    EXPECT_FLOAT_EQ(gun->radius, 35.f);
    eng::Rigidbody* target = prop({0, 0, 30.f});
    eng::Rigidbody* beyond = prop({0, 0, 38.f});
    gun->ApplyForces(9, FallofType::Linear0);
    runSeconds(0.5);
    // Raised only after the bullets have landed, so the bonus holds from the shot to the hit.
    PowerupSize::BonusSizeEnded.raise();
    EXPECT_EQ(healthOf(target)->changes, std::vector<int>{-18});
    EXPECT_TRUE(healthOf(beyond)->changes.empty());
}

// The event is raised right after the shot, before any frame. A bullet to 30 units needs roughly
// 0.22 s, so the half second that follows would have shown the hit had it been kept.
TEST_F(ShapesTest, TheRoundsEndDropsBulletsInFlight) {
    auto* gun = shape<CapsuleCastDamagePoint>({0, 0, 0}, 0.5f);
    eng::Rigidbody* target = prop({0, 0, 30.f});
    gun->ApplyForces(9, FallofType::Constant);
    GameModule::gameEnded.raise();
    runSeconds(0.5);
    EXPECT_TRUE(gun->ended);
    EXPECT_TRUE(healthOf(target)->changes.empty());
}

// With 120 bodies in reach, a shape that stops collecting hits at some smaller number would miss
// part of the crowd. The places are packed so that all of them lie inside the area the shape
// covers.
TEST_F(ShapesTest, SweepsAndTheMinigunReachEveryBodyOfACrowd) {
    struct Crowd {
        const char* shape;
        std::function<eng::Vector3(int)> placeOf;  // where the i-th of 120 bodies stands, all within reach
        std::function<void()> fire;                // builds the shape, fires it and lets its hits land
        int damage;
    };
    constexpr int COUNT = 120;
    const Crowd crowds[] = {
        // To the left of a 2-long capsule swept 4.75 sideways.
        {"horizontal sweep",
         [](int i) {
             // Ten columns from x = -4 to -0.4 and twelve rows from z = 0 to 1.87, which fits the
             // sweep's path and the capsule's length.
             return eng::Vector3{-4.f + 0.4f * static_cast<float>(i % 10), 0, 0.17f * static_cast<float>(i / 10)};
         },
         [this] {
             auto* sweep = shapeWithForcePoint<HorizontalLineDamagePoint>({0, 0, 0}, 1.f);
             sweep->width = 4.f;
             sweep->ApplyForces(10, FallofType::Constant);
         },
         10},
        // Below a capsule swept 3 down.
        {"vertical sweep",
         [](int i) {
             // Three across, four high and ten deep: y runs from 0 to 2.4 and z from 0 to 1.8, all
             // below the shape at y = 3.
             return eng::Vector3{-0.3f + 0.3f * static_cast<float>(i % 3), 0.8f * static_cast<float>(i / 3 % 4),
                                 0.2f * static_cast<float>(i / 12)};
         },
         [this] {
             auto* sweep = shapeWithForcePoint<VerticalLineDamagePoint>({0, 3.f, 0}, 1.f);
             sweep->ApplyForces(10, FallofType::Constant);
         },
         10},
        // In a line along the gun's 35 units.
        {"minigun",
         [](int i) {
             // The last body, i = 119, stands at z = 34.32, just short of the reach.
             return eng::Vector3{0, 0, 1.f + 0.28f * static_cast<float>(i)};
         },
         [this] {
             auto* gun = shape<CapsuleCastDamagePoint>({0, 0, 0}, 0.5f);
             gun->ApplyForces(9, FallofType::Constant);
             // Longer than the 0.3 s cap on flight time, so even the farthest bullet has landed
             // when the hits are counted.
             runSeconds(0.5);
         },
         9},
    };
    for (const Crowd& c : crowds) {
        SCOPED_TRACE(c.shape);
        std::vector<eng::Rigidbody*> bodies;
        for (int i = 0; i < COUNT; ++i) bodies.push_back(prop(c.placeOf(i), GameLayer::Props, {0.1f, 0.1f, 0.1f}));
        c.fire();
        int hit = 0;
        for (eng::Rigidbody* body : bodies) hit += healthOf(body)->taken() == c.damage;
        EXPECT_EQ(hit, COUNT);
        // Clears the crowd, with a frame for the removal, so the next shape does not find these
        // bodies in its way.
        for (eng::Rigidbody* body : bodies) eng::GameObject::destroy(&body->gameObject());
        runFrames(1);
    }
}

// Its death fires another shape, as a prop's blast does: that shape queries while the first still deals hits.
class FiresOnDeath : public CountingHealth {
public:
    eng::Handle<DamagePoint> next;
    // The base class records the death first, then the next shape fires within the same call,
    // while the caller is still working through its own hits. The handle is checked because that
    // shape may be gone by then.
    void die() override {
        CountingHealth::die();
        if (DamagePoint* d = next.get()) d->ApplyForces(1, FallofType::Constant);
    }
};

// The first sweep kills 80 bodies, and each death fires the second sweep at 80 bystanders before
// the first has finished. If the two shared a result list, the inner query would overwrite hits
// still to be dealt, and some bodies would be skipped or hit twice.
TEST_F(ShapesTest, ACrowdedSweepFiredFromADeathInAnotherLeavesTheFirstOnesHitsWhole) {
    constexpr int COUNT = 80;
    // The same grid serves both crowds, 50 units apart, so neither sweep can reach the other's
    // bodies.
    auto spot = [](int i, float x0) {
        return eng::Vector3{x0 - 4.f + 0.4f * static_cast<float>(i % 10), 0, 0.2f * static_cast<float>(i / 10)};
    };
    auto* second = shapeWithForcePoint<HorizontalLineDamagePoint>({50.f, 0, 0}, 1.f);
    second->width = 4.f;
    std::vector<eng::Rigidbody*> bystanders;
    for (int i = 0; i < COUNT; ++i) bystanders.push_back(prop(spot(i, 50.f), GameLayer::Props, {0.1f, 0.1f, 0.1f}));
    std::vector<FiresOnDeath*> fragile;
    for (int i = 0; i < COUNT; ++i) {
        eng::GameObject* g = eng::GameObject::create("fragile");
        g->setLayer(layerNumber(GameLayer::Props));
        g->transform().setPosition(spot(i, 0.f));
        g->addComponent<eng::BoxCollider>()->setSize({0.1f, 0.1f, 0.1f});
        g->addComponent<eng::Rigidbody>()->setUseGravity(false);
        auto* h = g->addComponent<FiresOnDeath>();
        // Less than the 10 damage of the first sweep, so one hit is enough to kill and set off the
        // second.
        h->setHealth(5);
        h->next = second;
        fragile.push_back(h);
    }
    auto* first = shapeWithForcePoint<HorizontalLineDamagePoint>({0, 0, 0}, 1.f);
    first->width = 4.f;
    first->ApplyForces(10, FallofType::Constant);
    int once = 0, everyDeath = 0;
    for (FiresOnDeath* h : fragile) once += h->changes == std::vector<int>{-10};
    // Every bystander must show 80 separate hits of 1, one for each death.
    for (eng::Rigidbody* b : bystanders) everyDeath += healthOf(b)->changes == std::vector<int>(COUNT, -1);
    EXPECT_EQ(once, COUNT);
    EXPECT_EQ(everyDeath, COUNT);
}

class ChainSawTest : public ShapesTest {
protected:
    // Builds a unit trigger box at the origin as the blade. The collider is assigned before the
    // build scope closes, so the component is fully wired by the end of set-up.
    void SetUp() override {
        eng::World::BuildScope scope(world());
        eng::GameObject* g = eng::GameObject::create("blade");
        auto* box = g->addComponent<eng::BoxCollider>();
        box->setSize({1, 1, 1});
        box->setTrigger(true);
        saw_ = g->addComponent<TriggerDamagePoint>();
        saw_->m_collider = box;
    }
    int hits(PEvent id) const { return static_cast<int>(eventsOf(id).size()); }
    TriggerDamagePoint* saw_ = nullptr;
};

// The body is kinematic, so it stays in the blade instead of being pushed out of it.
TEST_F(ChainSawTest, SawsOnEveryThirdFrameAndStopsDamagingWhilePaused) {
    eng::Rigidbody* desk = prop({0, 0, 0});
    desk->setKinematic(true);
    runFrames(2);
    ASSERT_EQ(saw_->hitTargets.size(), 1u);
    // Thirty frames at one hit in three give ten, with one either way for where the cycle stood at
    // the start.
    runFrames(30);
    const auto& changes = healthOf(desk)->changes;
    ASSERT_GE(changes.size(), 9u);
    EXPECT_LE(changes.size(), 11u);
    EXPECT_EQ(changes.front(), -11);  // ceil(700 / 64)
    GameModule::gameIsPaused = true;
    size_t before = changes.size();
    // Unpaused, twelve frames would bring about four hits. Afterwards three frames, one full
    // cycle, must be enough for a new one.
    runFrames(12);
    EXPECT_EQ(changes.size(), before);
    GameModule::gameIsPaused = false;
    runFrames(3);
    EXPECT_GT(changes.size(), before);
}

// The three bodies overlap the blade together, yet the start is reported once and not per body.
// The end comes only after a delay, so it is absent after two frames and present a quarter of a
// second later.
TEST_F(ChainSawTest, ThreePropsGiveOneHitAndOneEndAfterTheLastNewContact) {
    for (float x : {0.f, 0.2f, -0.2f}) prop({x, 0, 0})->setKinematic(true);
    runFrames(2);
    EXPECT_EQ(hits(PEvent::ChainHit), 1);
    EXPECT_EQ(hits(PEvent::ChainHitEnd), 0);
    runSeconds(0.25);
    EXPECT_EQ(hits(PEvent::ChainHitEnd), 1);
    EXPECT_FALSE(saw_->currentlyHitting);
}

// The targets must be empty as soon as the component is switched off, with no frame in between.
// Switching it on again brings the collider back too.
TEST_F(ChainSawTest, SwitchingOffEmptiesTheTargetsAndTheCollider) {
    prop({0, 0, 0})->setKinematic(true);
    runFrames(2);
    saw_->setEnabled(false);
    EXPECT_TRUE(saw_->hitTargets.empty());
    EXPECT_FALSE(saw_->m_collider->enabled());
    saw_->setEnabled(true);
    EXPECT_TRUE(saw_->m_collider->enabled());
}

}  // namespace
}  // namespace ruckmill::test
