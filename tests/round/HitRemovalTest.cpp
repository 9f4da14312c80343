#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Engine.h"
#include "round/AngledDamagePoint.h"
#include "round/CapsuleCastDamagePoint.h"
#include "round/DirectionalSphereDamagePoint.h"
#include "round/ExplosionDamagePoint.h"
#include "round/HalfSphereDamagePoint.h"
#include "round/HorizontalLineDamagePoint.h"
#include "round/SphericalDamagePoint.h"
#include "round/TriggerDamagePoint.h"
#include "round/VerticalLineDamagePoint.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

// Every change by the name of the object that took it, kept outside the healths: they are freed mid-hit.
using Ledger = std::vector<std::pair<std::string, int>>;

// Its death tears its partner and itself down at once, as a scene unload started from a death would: both
// are freed while the shape is still dealing its hits.
class TearsDownOnDeath : public AbstractHealth {
public:
    Ledger* ledger = nullptr;
    eng::Handle<eng::GameObject> partner;
    void changeHealthBy(int change) override {
        ledger->emplace_back(gameObject().name(), change);
        AbstractHealth::changeHealthBy(change);
    }
    void die() override {
        AbstractHealth::die();
        if (eng::GameObject* p = partner.get()) eng::GameObject::destroy(p);
        eng::Engine::current().world().processRemovals();
    }
};

class HitRemovalTest;

// The shape fired and the damage one of its hits deals.
struct Fired {
    DamagePoint* shape;
    int damage;
};

struct RemovalCase {
    const char* shape;
    // Where the two partners and a bystander stand, all within the shape's reach.
    eng::Vector3 at[3];
    // Builds the shape, fires it and lets its hits land.
    std::function<Fired(HitRemovalTest&)> fire;
};

class HitRemovalTest : public CombatFixture {
public:
    using CombatFixture::runFrames;
    using CombatFixture::shape;
    using CombatFixture::shapeWithForcePoint;

    // Kinematic, so the chain saw's blade keeps touching it.
    eng::GameObject* target(const char* name, eng::Vector3 position, int hp) {
        eng::GameObject* g = eng::GameObject::create(name);
        g->setLayer(layerNumber(GameLayer::Props));
        g->transform().setPosition(position);
        g->addComponent<eng::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        auto* body = g->addComponent<eng::Rigidbody>();
        body->setUseGravity(false);
        body->setKinematic(true);
        auto* h = g->addComponent<TearsDownOnDeath>();
        h->setHealth(hp);
        h->ledger = &ledger;
        return g;
    }

    Ledger ledger;
};

TEST_F(HitRemovalTest, ABodyFreedByAnEarlierHitsDamageIsSkippedByEveryShape) {
    const RemovalCase cases[] = {
        {"sphere",
         {{-1.5f, 0, 0}, {1.5f, 0, 0}, {0, 0, 1.5f}},
         [](HitRemovalTest& t) {
             auto* sphere = t.shape<SphericalDamagePoint>({0, 0, 0}, 8.f);
             sphere->ApplyForces(10, FallofType::Constant);
             return Fired{sphere, 10};
         }},
        {"half sphere",
         {{-1.5f, 0, 0}, {-1.5f, 0, 1.5f}, {-2.5f, 0, -1.f}},
         [](HitRemovalTest& t) {
             auto* half = t.shapeWithForcePoint<HalfSphereDamagePoint>({0, 0, 0}, 8.f);
             half->ApplyForces(10, FallofType::Constant);
             return Fired{half, 10};
         }},
        {"cone",
         {{0, 0, 2.f}, {0.3f, 0, 1.5f}, {-0.3f, 0, 2.5f}},
         [](HitRemovalTest& t) {
             auto* cone = t.shape<AngledDamagePoint>({0, 0, 0}, 12.f);
             cone->maxAngle = 30.f;
             cone->dividerZ = 3.f / 12.f;
             cone->ApplyForces(10, FallofType::Constant);
             return Fired{cone, 10};
         }},
        {"directional sphere",
         {{0, 0, 1.f}, {0, 0, -1.5f}, {1.5f, 0, 0}},
         [](HitRemovalTest& t) {
             auto* shove = t.shape<DirectionalSphereDamagePoint>({0, 0, 0}, 12.f, {0, 90.f, 0});
             shove->ApplyForces(10, FallofType::Constant);
             return Fired{shove, 10};
         }},
        {"explosion",
         {{1.5f, 0.3f, 0}, {-1.5f, 0.3f, 0}, {0, 0.3f, 1.5f}},
         [](HitRemovalTest& t) {
             auto* blast = t.shape<ExplosionDamagePoint>({0, 0.3f, 0}, 6.f);
             blast->ApplyForces(10, FallofType::Constant);
             return Fired{blast, 10};
         }},
        {"horizontal sweep",
         {{-3.f, 0, 1.f}, {-1.5f, 0, 1.f}, {-2.2f, 0, 0.4f}},
         [](HitRemovalTest& t) {
             auto* sweep = t.shapeWithForcePoint<HorizontalLineDamagePoint>({0, 0, 0}, 1.f);
             sweep->width = 4.f;
             sweep->ApplyForces(10, FallofType::Constant);
             return Fired{sweep, 10};
         }},
        {"vertical sweep",
         {{0, 0.5f, 0.3f}, {0, 0.5f, 1.f}, {0, 0.5f, 1.7f}},
         [](HitRemovalTest& t) {
             auto* sweep = t.shapeWithForcePoint<VerticalLineDamagePoint>({0, 3.f, 0}, 1.f);  // height 3
             sweep->ApplyForces(10, FallofType::Constant);
             return Fired{sweep, 10};
         }},
        // The partners' bullets land in the same frame, the bystander's later.
        {"minigun",
         {{0, 0, 5.f}, {0, 0, 5.5f}, {0, 0, 15.f}},
         [](HitRemovalTest& t) {
             auto* gun = t.shape<CapsuleCastDamagePoint>({0, 0, 0}, 0.5f);
             gun->ApplyForces(10, FallofType::Constant);
             t.runFrames(8);
             return Fired{gun, 10};
         }},
        {"chain saw",
         {{0, 0, 0}, {0.2f, 0, 0}, {-0.2f, 0, 0}},
         [](HitRemovalTest& t) {
             auto* saw = t.shape<TriggerDamagePoint>({0, 0, 0}, 1.f);
             auto* blade = saw->gameObject().addComponent<eng::BoxCollider>();
             blade->setSize({1, 1, 1});
             blade->setTrigger(true);
             saw->m_collider = blade;
             t.runFrames(6);         // the contacts, then at least one sawing frame
             return Fired{saw, 11};  // ceil(700 / 64)
         }},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.shape);
        ledger.clear();
        eng::GameObject* first = target("first", c.at[0], 5);
        eng::GameObject* second = target("second", c.at[1], 5);
        eng::GameObject* bystander = target("bystander", c.at[2], 100000);
        first->getComponent<TearsDownOnDeath>()->partner = second;
        second->getComponent<TearsDownOnDeath>()->partner = first;
        eng::Handle<eng::GameObject> firstHandle(first), secondHandle(second), bystanderHandle(bystander);

        Fired fired = c.fire(*this);
        const int damage = fired.damage;

        // Whichever partner is hit first dies and frees both; the other is never touched.
        int partnerHits = 0, bystanderHits = 0;
        for (const auto& [name, change] : ledger) {
            EXPECT_EQ(change, -damage) << name;
            (name == "bystander" ? bystanderHits : partnerHits) += 1;
        }
        EXPECT_EQ(partnerHits, 1);
        EXPECT_GE(bystanderHits, 1);
        EXPECT_FALSE(firstHandle);
        EXPECT_FALSE(secondHandle);
        ASSERT_TRUE(bystanderHandle);

        // A clean slate for the next shape.
        eng::GameObject::destroy(&fired.shape->gameObject());
        eng::GameObject::destroy(bystander);
        runFrames(1);
    }
}

}  // namespace
}  // namespace ruckmill::test
