// The area impact: damage and delay by distance, the door struck last, pushes by tier, what the round's end
// cancels, and its own removal.
#include <string>
#include <vector>

#include "core/boot/TheDevice.h"
#include "props/PropHealth.h"
#include "round/NukeImpact1.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

// Each change with the game time it arrived at.
class TimedHealth : public AbstractHealth {
public:
    // The two lists run in step: entry i of both belongs to the same call, so an amount can be
    // matched to its time.
    std::vector<int> changes;
    std::vector<double> times;
    // Notes the amount asked for before the base class applies it, so the record does not depend
    // on how much health was left to lose, and a change of 0 is recorded as well.
    void changeHealthBy(int change) override {
        changes.push_back(change);
        times.push_back(eng::Time::timeAsDouble());
        AbstractHealth::changeHealthBy(change);
    }
};

class ImpactTest : public CombatFixture {
protected:
    // The tier is a static that outlives the test, so the destructor puts it back to 0. Tier 3 is
    // one at which survivors are pushed; the push test sets its own tier for each case.
    ImpactTest() { TheDevice::performanceTier = 3; }
    ~ImpactTest() override { TheDevice::performanceTier = 0; }

    // The default health lies far above 300, the damage expected at the very centre, so a target
    // survives unless a test passes less. Gravity is off, so the body does not fall while it waits
    // and any upward speed it gets must come from the impact.
    TimedHealth* target(const std::string& name, eng::Vector3 at, int hp = 100000, GameLayer layer = GameLayer::Props) {
        eng::GameObject* g = eng::GameObject::create(name);
        g->setLayer(layerNumber(layer));
        g->transform().setPosition(at);
        g->addComponent<eng::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
        g->addComponent<eng::Rigidbody>()->setUseGravity(false);
        auto* h = g->addComponent<TimedHealth>();
        h->setHealth(hp);
        return h;
    }
    // Set off where it stands, with its default reach, damage and timing; the time it went off is kept.
    NukeImpact1* setOff(eng::Vector3 at) {
        // Taken before the impact is made, so that the delays measured from it include whatever
        // the impact does on creation.
        setOffAt = eng::Time::timeAsDouble();
        return shape<NukeImpact1>(at, 1.f);
    }
    // A delay of S lands in the first frame at or after S, so within one step after it.
    void expectLandedAfter(const TimedHealth& h, double delay) const {
        // Stops here unless exactly one change arrived, because the checks below read times[0]. An
        // ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(h.times.size(), 1u) << h.gameObject().name();
        // The millionth of a second allows for rounding in the subtraction of two clock times.
        EXPECT_GE(h.times[0] - setOffAt, delay - 1e-6) << h.gameObject().name();
        EXPECT_LT(h.times[0] - setOffAt, delay + eng::test::TEST_STEP) << h.gameObject().name();
    }

    double setOffAt = 0.0;
};

TEST_F(ImpactTest, DamageAndDelayFallOffWithTheSquaredDistance) {
    // With t the squared share of a reach of 15, the numbers follow 300 x (1 - t) for damage and
    // 0.3 + 0.3 x t for delay. At 7.5, t is 0.25, which gives 225 and 0.375 s; at 15, t is 1,
    // which gives 0 and 0.6 s.
    struct Case {
        float distance;
        int damage;
        double delay;
    } cases[] = {{0.f, 300, 0.3}, {7.5f, 225, 0.375}, {15.f, 0, 0.6}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Each case far from the others.
        eng::Vector3 centre{100.f * static_cast<float>(i++), 0.f, 0.f};
        TimedHealth* h = target("prop", centre + eng::Vector3{0.f, 0.f, c.distance});
        setOff(centre);
        // 0.29 s stops just short of the shortest delay, 0.3 s. The 0.4 s that follow bring the
        // total to 0.69 s, past the longest one, 0.6 s.
        runSeconds(0.29);
        EXPECT_TRUE(h->changes.empty());
        runSeconds(0.4);
        // On the rim the expected list is one change of 0, not an empty list: a target at exactly
        // 15 is still struck.
        ASSERT_EQ(h->changes, std::vector<int>{-c.damage});
        expectLandedAfter(*h, c.delay);
    }
}

TEST_F(ImpactTest, TheDoorIsStruckLastAfterTheRimDelay) {
    // The door stands as close as the desk, so its late strike cannot come from its distance.
    TimedHealth* door = target(NukeImpact1::DOOR_NAME, {0.f, 0.f, 1.f});
    TimedHealth* nearby = target("desk", {1.f, 0.f, 0.f});
    // Just inside the reach: (14.9 / 15) squared is about 0.987, so this prop is struck after
    // about 0.596 s, close to the latest a prop can be and still ahead of the door's 0.7 s.
    TimedHealth* rim = target("cabinet", {0.f, 0.f, -14.9f});
    // A prop merely called "Door" is no door to the impact.
    TimedHealth* named = target("Door", {0.f, 1.f, 0.f});
    setOff({});
    runSeconds(1.0);
    expectLandedAfter(*door, 0.7);
    for (TimedHealth* other : {nearby, rim, named}) {
        ASSERT_EQ(other->times.size(), 1u);
        EXPECT_LT(other->times[0], door->times[0]) << other->gameObject().name();
    }
    // One unit from the centre adds about 0.001 s to the shortest delay, so 0.3 serves as the
    // expected value.
    expectLandedAfter(*named, 0.3);
}

TEST_F(ImpactTest, SurvivorsArePushedOutwardsOnlyAboveTheLightestTierAndDeskItemsOnlyThere) {
    // All targets stand 3 units out, where the damage is 300 x (1 - 0.04) = 288. Health of 1000
    // therefore survives and 100 does not.
    struct Case {
        const char* what;
        int tier;
        GameLayer layer;
        int hp;
        bool damaged;
        bool pushed;
    } cases[] = {
        {"survivor", 3, GameLayer::Props, 1000, true, true},
        {"killed", 3, GameLayer::Props, 100, true, false},
        {"survivor on tier 1", 1, GameLayer::Props, 1000, true, false},
        {"desk item", 3, GameLayer::DeskItems, 1000, true, true},
        {"desk item on tier 1", 1, GameLayer::DeskItems, 1000, false, false},
        {"heavy on tier 1", 1, GameLayer::Heavy, 1000, true, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the impact is made, since the tier decides both which layers it strikes and
        // whether it pushes.
        TheDevice::performanceTier = c.tier;
        eng::Vector3 centre{100.f * static_cast<float>(i++), 0.f, 0.f};
        TimedHealth* h = target("prop", centre + eng::Vector3{3.f, 0.f, 0.f}, c.hp, c.layer);
        // Left standing when it dies, so its stillness can be read.
        h->destroyOnDie = false;
        setOff(centre);
        // The strike at 3 units comes after about 0.312 s, so 0.6 s leaves time for the damage and
        // the push.
        runSeconds(0.6);
        EXPECT_EQ(!h->changes.empty(), c.damaged);
        eng::Vector3 v = h->getComponent<eng::Rigidbody>()->velocity();
        // The target stands on the +x side of the centre, so a push outwards shows as positive x
        // speed.
        EXPECT_EQ(v.x > 0.1f, c.pushed) << v.x;
        if (c.pushed) {
            // Centre and target are at the same height, so the outward direction has no y part and
            // the upward speed has to be added by the push itself.
            EXPECT_GT(v.y, 0.f) << "lifted";
        }
    }
}

TEST_F(ImpactTest, PropsItDestroysFeedTheFrenzyOnlyWhenTheTemplateSaysSo) {
    for (bool feeds : {false, true}) {
        SCOPED_TRACE(feeds);
        eng::GameObject* g = eng::GameObject::create("prop");
        g->setLayer(layerNumber(GameLayer::Props));
        // The two passes are 200 units apart, so the second impact cannot reach the prop left over
        // from the first.
        g->transform().setPosition({200.f * (feeds ? 1.f : 0.f), 0.f, 2.f});
        g->addComponent<eng::BoxCollider>();
        g->addComponent<eng::Rigidbody>()->setUseGravity(false);
        auto* health = g->addComponent<PropHealth>();
        // The dead prop has to stay in the world, because its health is read after the strike.
        health->destroyOnDie = false;
        {
            eng::World::BuildScope scope(world());
            eng::GameObject* at = eng::GameObject::create("nuke");
            at->transform().setPosition({200.f * (feeds ? 1.f : 0.f), 0.f, 0.f});
            // Position and flag are given inside the build scope. An impact has already struck by
            // the time such a scope closes, as the last test asserts with hasImpacted(), so
            // setting them afterwards would come too late.
            at->addComponent<NukeImpact1>()->affectFrenzyBuildUp = feeds;
        }
        runSeconds(0.5);
        EXPECT_FALSE(health->isAlive);
        EXPECT_EQ(health->affectBuildUp(), feeds);
    }
}

TEST_F(ImpactTest, TheRoundsEndCancelsPendingDamageAndRemovesTheImpactOnce) {
    struct Case {
        const char* what;
        bool gameEnded;
        bool exitGame;
    } cases[] = {{"game over", true, false}, {"left from the pause screen", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimedHealth* h = target("prop", {0.f, 0.f, 5.f});
        // A handle turns false once its object is gone, so the removal can be tested without
        // touching a dead pointer.
        eng::Handle<eng::GameObject> nuke(&setOff({})->gameObject());
        // At 5 units the strike is due after 0.3 + 0.3 / 9, about 0.33 s, so at 0.1 s the damage
        // is still pending when the round ends.
        runSeconds(0.1);
        if (c.gameEnded) GameModule::gameEnded.raise();
        if (c.exitGame) GameModule::exitGame.raise();
        // The event marks the impact as leaving and stops its routines at once, while the object
        // itself still exists until later frames run.
        ASSERT_TRUE(nuke);
        EXPECT_TRUE(nuke->getComponent<NukeImpact1>()->isLeaving());
        EXPECT_EQ(nuke->getComponent<NukeImpact1>()->routineCount(), 0);
        runSeconds(1.0);
        EXPECT_FALSE(nuke);
        EXPECT_TRUE(h->changes.empty());
        // The next case puts its prop in the same place, so this one has to go first; the extra
        // frame lets the destruction take effect.
        eng::GameObject::destroy(&h->gameObject());
        runFrames(1);
    }
    // Nothing is left listening for the next round's end.
    EXPECT_EQ(GameModule::gameEnded.count(), 0);
    EXPECT_EQ(GameModule::exitGame.count(), 0);
}

TEST_F(ImpactTest, ItRemovesItselfTwoSecondsAfterTheRimAlsoWithNothingAround) {
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone);
        TimedHealth* h = alone ? nullptr : target("prop", {0.f, 0.f, 2.f});
        eng::Handle<eng::GameObject> nuke(&setOff({})->gameObject());
        // The removal is due at 0.6 + 2 = 2.6 s, so the impact is checked at 2.55 s and again at
        // 2.65 s.
        runSeconds(2.55);
        EXPECT_TRUE(nuke);
        runSeconds(0.1);
        EXPECT_FALSE(nuke);
        if (h) {
            EXPECT_EQ(h->changes.size(), 1u);
            eng::GameObject::destroy(&h->gameObject());
        }
        runFrames(1);
    }
}

TEST_F(ImpactTest, ItSkipsItsOwnColliderAndBodiesGoneOrSwitchedOffDuringTheDelay) {
    TimedHealth* removed = target("removed", {2.f, 0.f, 0.f});
    TimedHealth* off = target("off", {-2.f, 0.f, 0.f});
    TimedHealth* disabled = target("disabled", {0.f, 0.f, 2.f});
    TimedHealth* kept = target("kept", {0.f, 0.f, -2.f});
    NukeImpact1* nuke = nullptr;
    {
        eng::World::BuildScope scope(world());
        eng::GameObject* g = eng::GameObject::create("nuke");
        // The impact gets a collider on the props layer at its own centre, which puts it among the
        // things its search for targets can find.
        g->setLayer(layerNumber(GameLayer::Props));
        g->addComponent<eng::BoxCollider>();
        nuke = g->addComponent<NukeImpact1>();
    }
    // The targets are already chosen here, so what happens to them below falls into the delay
    // between choice and strike.
    ASSERT_TRUE(nuke->hasImpacted());
    // The raw pointer is not to be used once its object is destroyed, so the handle stands in for
    // it in the later check.
    eng::Handle<TimedHealth> removedHealth(removed);
    eng::GameObject::destroy(&removed->gameObject());
    off->gameObject().setActive(false);
    disabled->getComponent<eng::BoxCollider>()->setEnabled(false);
    runSeconds(0.5);
    EXPECT_FALSE(removedHealth);
    EXPECT_TRUE(off->changes.empty());
    EXPECT_TRUE(disabled->changes.empty());
    // The untouched target proves that the strike did take place, so the empty lists above are not
    // just a strike that never came.
    EXPECT_EQ(kept->changes.size(), 1u);
    // Asked again, it does not strike twice.
    nuke->impact();
    // Two units out the delay is about 0.305 s, so a second strike would have landed well within
    // this time.
    runSeconds(0.7);
    EXPECT_EQ(kept->changes.size(), 1u);
}

}  // namespace
}  // namespace ruckmill::test
