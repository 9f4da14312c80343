/*
 * Checks how damage and push are worked out, from the falloff arithmetic alone up to shapes that
 * strike bodies in a small physics scene. A shape's ApplyForces finds colliders in reach, scales
 * damage by distance, changes the healths of each body struck and pushes it. Results are read from
 * the change lists of CountingHealth, from velocities after a stepped frame and from posted
 * sounds. The collider table and DamagePoint::minForceValue are static and shared between shapes;
 * the fixture puts them back around each test.
 */
#include <cmath>
#include <limits>

#include "pickups/Powerups.h"
#include "round/ExplosionDamagePoint.h"
#include "round/Fallof.h"
#include "round/SphericalDamagePoint.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

// The distance d is the squared distance over the squared reach, so 0 is the centre and 1 the
// edge.
struct FalloffCase {
    FallofType type;
    int damage;
    float d;
    int expected;
};

// Damage is full x (1 - d x (1 - edge share)), with d held between 0 and 1: Linear50 with 100 at
// 0.5 gives 75. Halves go to the even number, so 2.5 becomes 2 while 3.5 becomes 4 and 9.5 becomes
// 10. A NaN distance deals nothing.
TEST(FalloffTest, DamageRunsFromFullInsideToThePercentageAtTheEdgeRoundedHalfToEven) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FalloffCase cases[] = {
        {FallofType::Linear0, 40, 0.f, 40},    {FallofType::Linear0, 40, 0.5f, 20},
        {FallofType::Linear0, 40, 1.f, 0},     {FallofType::Linear0, 40, 3.f, 0},
        {FallofType::Linear50, 100, 0.f, 100}, {FallofType::Linear50, 100, 0.5f, 75},
        {FallofType::Linear50, 100, 1.f, 50},  {FallofType::Linear50, 100, -2.f, 100},
        {FallofType::Constant, 33, 0.9f, 33},  {FallofType::Constant, 33, 5.f, 33},
        {FallofType::Linear0, 5, 0.5f, 2},     {FallofType::Linear0, 7, 0.5f, 4},
        {FallofType::Linear90, 10, 0.5f, 10},  {FallofType::Linear0, 40, nan, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DamagePoint::damageAt(c.type, c.damage, c.d), c.expected)
            << static_cast<int>(c.type) << " damage " << c.damage << " at d " << c.d;
}

// Here the value rises with distance: Linear50 of 100 gives 50 at the centre and 100 at the edge,
// the opposite of the damage curve.
TEST(FalloffTest, PushFalloffIsTheReverseAndSafeAtZeroReach) {
    EXPECT_FLOAT_EQ(Fallof::getFallOffToValue(FallofType::Linear50, 0.f, 100.f), 50.f);
    EXPECT_FLOAT_EQ(Fallof::getFallOffToValue(FallofType::Linear50, 1.f, 100.f), 100.f);
    EXPECT_FLOAT_EQ(Fallof::getFallofMultiplier(FallofType::Linear75), 0.75f);
    EXPECT_FLOAT_EQ(Fallof::ratio(4.f, 16.f), 0.25f);
    // A shape of no size: inside is the centre, anything else is beyond the edge, never a NaN.
    EXPECT_FLOAT_EQ(Fallof::ratio(0.f, 0.f), 0.f);
    EXPECT_FLOAT_EQ(Fallof::ratio(2.f, 0.f), 1.f);
}

class DamageTest : public CombatFixture {};

// Kept outside any object because the subscriber is a free function. A test that uses it sets it
// to zero first.
int raisedCount = 0;
void countRaise() { ++raisedCount; }

// The layer of the body decides how much of a force reaches it. DeskItems get 10 of 100, Heavy
// gets 1000 of 1500 and nothing of a negative force, and the other two layers here take it
// unchanged.
TEST_F(DamageTest, PushRulesByLayer) {
    struct Case {
        GameLayer layer;
        float force;
        float expected;
    } cases[] = {{GameLayer::DeskItems, 100.f, 10.f},
                 {GameLayer::Heavy, 1500.f, 1000.f},
                 {GameLayer::Heavy, -5.f, 0.f},
                 {GameLayer::Props, 1500.f, 1500.f},
                 {GameLayer::Default, 7.f, 7.f}};
    for (const auto& c : cases) {
        eng::Rigidbody* body = prop({0, 0, 0}, c.layer);
        EXPECT_FLOAT_EQ(DamagePoint::getForce(*body, c.force), c.expected) << "layer " << layerNumber(c.layer);
    }
}

TEST_F(DamageTest, SphereHitsBodiesOnTheDamageLayersWithFalloffAndOneSound) {
    auto* sphere = shape<SphericalDamagePoint>({0, 0, 0}, 8.f);  // radius 4
    sphere->setAttackAudioWeaponName("Bat");
    eng::Rigidbody* inside = prop({0, 0, 0}, GameLayer::Props);
    eng::Rigidbody* half = prop({0, 0, 2.f + 0.5f}, GameLayer::DeskItems);  // bounds 2 from the centre: d = 4 / 16
    // The near face is 2.5 from the centre, so d = 6.25 / 16 = 0.39 and 100 becomes 60.94, rounded
    // to 61.
    eng::Rigidbody* heavy = prop({-3.f, 0, 0}, GameLayer::Heavy);
    // This one and the hidden one are well within the radius of 4, so only their layers can keep
    // them from being hit. The far one is on a damage layer but out of reach.
    eng::Rigidbody* structure = prop({0, 2.f, 0}, GameLayer::Structure);
    eng::Rigidbody* hidden = prop({0, -2.f, 0}, GameLayer::Hidden);
    eng::Rigidbody* far = prop({0, 0, 10.f}, GameLayer::Props);
    sphere->ApplyForces(100, FallofType::Linear0);
    EXPECT_EQ(healthOf(inside)->taken(), 100);
    EXPECT_EQ(healthOf(half)->taken(), 75);
    EXPECT_EQ(healthOf(heavy)->taken(), static_cast<int>(std::nearbyint(100.f * (1.f - 6.25f / 16.f))));
    EXPECT_TRUE(healthOf(structure)->changes.empty());
    EXPECT_TRUE(healthOf(hidden)->changes.empty());
    EXPECT_TRUE(healthOf(far)->changes.empty());
    // Three bodies are struck, yet the impact sound is posted once per ApplyForces.
    EXPECT_EQ(audio(), std::vector<std::string>{"AttackHit_Bat"});
}

TEST_F(DamageTest, SphereWithNothingInReachIsSilent) {
    auto* sphere = shape<SphericalDamagePoint>({0, 0, 0}, 2.f);
    prop({0, 0, 10.f}, GameLayer::Props);
    sphere->ApplyForces(100, FallofType::Constant);
    EXPECT_TRUE(audio().empty());
}

TEST_F(DamageTest, SphereLiftsWhatLiesStraightBelowAndSkipsWeakPushes) {
    // The sphere sits directly above the box, so there is no horizontal direction to push along.
    // The push must then go upwards, without drifting sideways.
    auto* sphere = shape<SphericalDamagePoint>({0, 2.f, 0}, 8.f);
    sphere->force = 50.f;
    eng::Rigidbody* below = prop({0, 0, 0}, GameLayer::Props);
    sphere->ApplyForces(1, FallofType::Constant);
    runFrames(1);
    EXPECT_GT(below->velocity().y, 0.f);
    EXPECT_NEAR(below->velocity().x, 0.f, 1e-4f);

    // The threshold now lies above the force of 100, so the push is dropped while the damage is
    // still dealt. The fixture sets the threshold back to 1 for the next test.
    DamagePoint::minForceValue = 175.f;
    eng::Rigidbody* still = prop({5.f, 0, 0}, GameLayer::Props);
    auto* weak = shape<SphericalDamagePoint>({5.f, 2.f, 0}, 8.f);
    weak->force = 100.f;
    weak->ApplyForces(1, FallofType::Constant);
    runFrames(1);
    EXPECT_EQ(healthOf(still)->taken(), 1);
    // Exactly zero can be expected because prop() turns gravity off.
    EXPECT_FLOAT_EQ(still->velocity().y, 0.f);
}

// Hits are counted per collider and not per body. The two small parts have no rigidbody of their
// own, so their hits go to the parent: its own box and the parts make three changes of -10.
TEST_F(DamageTest, APropOfThreeCollidersTakesTheHitThreeTimes) {
    eng::Rigidbody* body = prop({0, 0, 0}, GameLayer::Props);
    for (float x : {-0.6f, 0.6f}) {
        eng::GameObject* part = body->gameObject().createChild("part");
        part->setLayer(layerNumber(GameLayer::Props));
        part->transform().setLocalPosition({x, 0, 0});
        part->addComponent<eng::BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
    }
    auto* sphere = shape<SphericalDamagePoint>({0, 0, 0}, 6.f);
    sphere->ApplyForces(10, FallofType::Constant);
    EXPECT_EQ(healthOf(body)->changes, (std::vector<int>{-10, -10, -10}));
}

TEST_F(DamageTest, EveryHealthOfTheBodyAndItsActiveChildrenIsHit) {
    eng::Rigidbody* body = prop({0, 0, 0}, GameLayer::Props);
    auto* second = body->gameObject().addComponent<CountingHealth>();
    auto* child = body->gameObject().createChild("child")->addComponent<CountingHealth>();
    eng::GameObject* off = body->gameObject().createChild("off");
    auto* hiddenChild = off->addComponent<CountingHealth>();
    off->setActive(false);
    auto* sphere = shape<SphericalDamagePoint>({0, 0, 0}, 4.f);
    // Called directly on a body, so no query takes part and the spread over its healths is seen
    // alone. The health on the inactive child must be left out.
    sphere->ApplyDamage(body, FallofType::Constant, 7);
    EXPECT_EQ(healthOf(body)->taken(), 7);
    EXPECT_EQ(second->taken(), 7);
    EXPECT_EQ(child->taken(), 7);
    EXPECT_TRUE(hiddenChild->changes.empty());
}

// A prop whose death fires a blast of its own somewhere else, as an area impact does.
class BlastOnDeath : public CountingHealth {
public:
    // A handle, so the health can outlive the shape it fires; die() checks it before use.
    eng::Handle<SphericalDamagePoint> blast;
    void die() override {
        CountingHealth::die();
        // This runs inside the ApplyForces of the shape that dealt the blow, so a second query
        // starts while the first is still handing out its hits.
        if (SphericalDamagePoint* b = blast.get()) b->ApplyForces(1, FallofType::Constant);
    }
};

// Each of the three boxes has 5 health and dies from one hit of 10, setting off the distant blast.
// If that blast disturbed the outer list, a near box would be missed or hit twice. Three deaths
// must give each bystander exactly three changes of -1.
TEST_F(DamageTest, ADeathThatFiresAnotherQueryDoesNotCorruptTheHitsStillBeingDealt) {
    auto* blast = shape<SphericalDamagePoint>({50.f, 0, 0}, 8.f);
    std::vector<eng::Rigidbody*> bystanders;
    for (float x : {48.5f, 50.f, 51.5f}) bystanders.push_back(prop({x, 0, 0}, GameLayer::Props));
    std::vector<BlastOnDeath*> near;
    for (float x : {-1.5f, 0.f, 1.5f}) {
        eng::GameObject* g = eng::GameObject::create("fragile");
        g->setLayer(layerNumber(GameLayer::Props));
        g->transform().setPosition({x, 0, 0});
        g->addComponent<eng::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
        g->addComponent<eng::Rigidbody>()->setUseGravity(false);
        auto* h = g->addComponent<BlastOnDeath>();
        h->setHealth(5);
        h->blast = blast;
        near.push_back(h);
    }
    auto* sphere = shape<SphericalDamagePoint>({0, 0, 0}, 8.f);
    sphere->ApplyForces(10, FallofType::Constant);
    for (BlastOnDeath* h : near) EXPECT_EQ(h->changes, std::vector<int>{-10});
    for (eng::Rigidbody* b : bystanders) EXPECT_EQ(healthOf(b)->changes, (std::vector<int>{-1, -1, -1}));
}

TEST_F(DamageTest, OneCleaningAtTheEndOfTheFrameEmptiesTheLargestCount) {
    eng::Rigidbody* body = prop({0, 0, 0}, GameLayer::Props);
    eng::Collider* some = body->getComponent<eng::Collider>();
    // Filling every slot makes it visible which ones the cleaning empties.
    ColliderTable::colliders.fill(some);
    // The two requests before the cleaning merge into the larger, 30. Slots 0 to 29 are emptied at
    // the end of the frame and slot 30 is kept. Until then the entries stay, so they can still be
    // read within the frame.
    ColliderTable::clear(30);
    ColliderTable::clear(12);
    EXPECT_TRUE(ColliderTable::isCleaning);
    EXPECT_EQ(ColliderTable::colliders[0], some);
    runFrames(1);
    EXPECT_FALSE(ColliderTable::isCleaning);
    EXPECT_EQ(ColliderTable::colliders[29], nullptr);
    EXPECT_EQ(ColliderTable::colliders[0], nullptr);
    EXPECT_EQ(ColliderTable::colliders[30], some);
    // The target is never lowered.
    ColliderTable::clear(5);
    EXPECT_EQ(ColliderTable::clearTarget, 30);
    // A request beyond the table is cut to its size, which keeps the cleaning inside the array.
    ColliderTable::clear(500);
    EXPECT_EQ(ColliderTable::clearTarget, ColliderTable::SIZE);
}

TEST_F(DamageTest, WithoutAColliderTableTheShapesStillHitAndNothingIsCleaned) {
    eng::GameObject::destroy(&table_->gameObject());
    runFrames(1);
    ASSERT_FALSE(ColliderTable::Instance);
    eng::Rigidbody* body = prop({0, 0, 0}, GameLayer::Props);
    auto* sphere = shape<SphericalDamagePoint>({0, 0, 0}, 4.f);
    sphere->ApplyForces(3, FallofType::Constant);
    EXPECT_EQ(healthOf(body)->taken(), 3);
    // With no table object to carry out the cleaning, none may be marked as pending, or the flag
    // would stay set. The last frame shows that stepping on is harmless.
    EXPECT_FALSE(ColliderTable::isCleaning);
    runFrames(1);
}

// A shape that already exists follows the power-up through its events. The squared reach has to
// change with the radius, 4 x 4 = 16, since the falloff divides by it.
TEST_F(DamageTest, DoubleSizeDoublesTheReachUntilItEnds) {
    auto* sphere = shape<SphericalDamagePoint>({0, 0, 0}, 4.f);
    EXPECT_FLOAT_EQ(sphere->radius, 2.f);
    PowerupSize::BonusSizeStarted.raise();
    EXPECT_FLOAT_EQ(sphere->radius, 4.f);
    EXPECT_FLOAT_EQ(sphere->maxSqr, 16.f);
    PowerupSize::BonusSizeEnded.raise();
    EXPECT_FLOAT_EQ(sphere->radius, 2.f);
}

TEST_F(DamageTest, PointlessRoundsPushHarder) {
    Hubward::setMode(GameMode::Pointless);
    auto* sphere = shape<SphericalDamagePoint>({0, 0, 0}, 4.f);
    // The mode is read when the shape is created, so it can be set back at once and the shape
    // keeps its force of 12.
    Hubward::setMode(GameMode::Normal);
    EXPECT_FLOAT_EQ(sphere->force, 12.f);
}

TEST_F(DamageTest, ExplosionSkipsInactiveBodiesAndThrowsTheOthersUp) {
    auto* blast = shape<ExplosionDamagePoint>({0, 0.3f, 0}, 6.f);
    blast->force = 50.f;
    // Both boxes are level with the blast, so a purely outward push would be flat; the upward
    // speed checked below has to be added by the explosion.
    eng::Rigidbody* active = prop({1.5f, 0.3f, 0}, GameLayer::Props);
    eng::Rigidbody* parked = prop({-1.5f, 0.3f, 0}, GameLayer::Props);
    parked->gameObject().setActive(false);
    raisedCount = 0;
    blast->ApplyingDamage.add(&countRaise);
    blast->ApplyForces(20, FallofType::Constant);
    runFrames(1);
    EXPECT_EQ(healthOf(active)->taken(), 20);
    EXPECT_TRUE(healthOf(parked)->changes.empty());
    EXPECT_GT(active->velocity().x, 0.f);
    EXPECT_GT(active->velocity().y, 0.f);
    // The event is raised once per blast and not once per body.
    EXPECT_EQ(raisedCount, 1);
}

}  // namespace
}  // namespace ruckmill::test
