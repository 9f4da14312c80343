// The car's parts and the vending machine: the door's release stages, the roof's and wheels' freed axes,
// the count of parts to the round's end, shared materials, one death each, and the coin spouts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RoundLink.h"
#include "core/bus/GamePayloads.h"
#include "core/lifetime/DestroyThisTimed.h"
#include "pickups/pickups.h"
#include "platform/os/Log.h"
#include "platform/physics/physics.h"
#include "platform/random/Random.h"
#include "platform/render/render.h"
#include "props/props.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/TestSparks.h"

namespace ruckmill::test {
namespace {

using eng::GameObject;

// Coins out in the level, pooled or not.
struct LiveCoin : eng::Component {
    // Goes up and down with enabling and disabling, so it covers coins from the pool and extra
    // copies alike without asking the pool. It is static and outlives a test; the fixture's
    // constructor sets it back to 0.
    static inline int live = 0;
    void onEnable() override { ++live; }
    void onDisable() override { --live; }
};

struct DeathCount : AbstractDeathPiece {
    // One test also raises this from a listener, so there it holds reactions and notices together.
    static inline int deaths = 0;
    void die() override { ++deaths; }
};

constexpr float COIN_LIFETIME = 2.f;

class CarTest : public CoreFixture {
protected:
    CarTest() {
        core = makeProbeCore();
        Journal::clear();
        // Set before any game time, so that a break sound played in an earlier test can't silence
        // the first one here. The listeners are static as well and are cleared on both ends of a
        // test.
        CarHealth::lastplayedaudioTime = -1.f;
        CarHealth::carPartBroken.clear();
        LiveCoin::live = 0;
    }
    ~CarTest() override {
        CarHealth::carPartBroken.clear();
        // The spout tests change this static delay. Putting it back also keeps the last test of
        // the file true, since that one expects the starting value.
        VendingMachineCoinSpawnr::minDelay = savedDelay;
    }

    // Builds a part ready to be hit before any frame has run, which is why the death reactions are
    // collected by hand. A test that adds a reaction afterwards has to collect again. Without a
    // parent the part is a root object.
    template <typename H>
    H* part(GameObject* parent, int hp) {
        GameObject* g = parent ? parent->createChild("part") : GameObject::create("part");
        g->addComponent<eng::BoxCollider>();
        g->addComponent<eng::Rigidbody>()->setUseGravity(false);
        H* h = g->addComponent<H>();
        h->setHealth(hp);
        h->collectDeathComponents();
        return h;
    }
    DoorHealth* door(int hp = 100) {
        DoorHealth* d = part<DoorHealth>(nullptr, hp);
        d->myJoint = d->gameObject().addComponent<eng::HingeJoint>();
        // The spring starts switched on, so that a test can tell a door that kept it from one that
        // lost it.
        d->myJoint->setUseSpring(true);
        return d;
    }
    int count(PEvent id) const {
        int n = 0;
        for (const auto& e : probes.a->received) n += e->m_event == id;
        return n;
    }

    Hubward* core = nullptr;
    float savedDelay = VendingMachineCoinSpawnr::minDelay;
};

TEST_F(CarTest, DoorHitsCountTwiceAndLoosenInStages) {
    struct Case {
        // Raw hits, which the door counts twice: -16 takes 32 and leaves 68 of 100.
        std::vector<int> hits;
        int health;
        // Whether the spring goes is decided only on the hit that releases the door. Two hits of
        // -20 leave 60 and then 20: the first releases above 40 %, and the second no longer
        // touches the spring. A single -35 leaves 30 and drops it at once.
        bool released, springOn;
    } cases[] = {
        {{-10}, 80, false, true},      // 80 is above 70 %
        {{-16}, 68, true, true},       // below 70 %: released, spring kept above 40 %
        {{-20, -20}, 20, true, true},  // released by the first hit: the second keeps its spring
        {{-35}, 30, true, false},      // released and below 40 % on the same hit
        {{-31}, 38, true, false},      // just under 40 % on the releasing hit
        {{-30}, 40, true, true},       // exactly 40 %: the spring stays
        {{-15}, 70, false, true},      // exactly 70 %: still held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // A new door for each case, so that no released stage carries over into the next.
        DoorHealth* d = door();
        for (int h : c.hits) d->changeHealthBy(h);
        EXPECT_EQ(d->currentHealth, c.health);
        EXPECT_EQ(d->doorReleased, c.released);
        EXPECT_EQ(d->springAlive, c.springOn);
        EXPECT_EQ(d->myJoint->useSpring(), c.springOn);
        eng::JointSpring s = d->myJoint->spring();
        // The release writes the spring's values even when it switches the spring off, so the -35
        // case still reads 200, 10 and 45. A held door keeps the joint's spring at 0.
        if (c.released) {
            EXPECT_FLOAT_EQ(s.spring, 200.f);
            EXPECT_FLOAT_EQ(s.damper, 10.f);
            EXPECT_FLOAT_EQ(s.targetPosition, 45.f);
        } else {
            EXPECT_FLOAT_EQ(s.spring, 0.f);
        }
        GameObject::destroy(&d->gameObject());
    }
}

TEST_F(CarTest, RoofAndWheelsFreeTheirAxesBelowTheirShares) {
    using M = eng::JointMotion;
    // The hits sit on both sides of each limit. The roof holds at 35 left and frees at 34; a wheel
    // holds at 60 and frees at 59. Reaching the share exactly isn't enough.
    struct Case {
        bool wheel;
        int hit;
        bool released;
    } cases[] = {{false, -65, false}, {false, -66, true}, {true, -40, false}, {true, -41, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wheel) + " " + std::to_string(c.hit));
        CarPartHealth* h = nullptr;
        eng::ConfigurableJoint* j = nullptr;
        bool released = false;
        // The two branches do the same work, but the release flag belongs to each class and not to
        // CarPartHealth. It has to be read before the pointer is widened to the base.
        if (c.wheel) {
            auto* w = part<WheelDeath>(nullptr, 100);
            j = w->gameObject().addComponent<eng::ConfigurableJoint>();
            // Set away from NONE first, so that the release can be seen to clear it.
            j->setProjectionMode(eng::JointProjectionMode::POSITION_AND_ROTATION);
            w->myJoint = j;
            w->changeHealthBy(c.hit);
            released = w->wheelReleased;
            h = w;
        } else {
            auto* r = part<RoofDeath>(nullptr, 100);
            j = r->gameObject().addComponent<eng::ConfigurableJoint>();
            j->setProjectionMode(eng::JointProjectionMode::POSITION_AND_ROTATION);
            r->myJoint = j;
            r->changeHealthBy(c.hit);
            released = r->wheelReleased;
            h = r;
        }
        // Counted once: no double hit on the roof or the wheels.
        EXPECT_EQ(h->currentHealth, 100 + c.hit);
        EXPECT_EQ(released, c.released);
        EXPECT_EQ(j->angularXMotion(), c.released ? M::FREE : M::LOCKED);
        // The roof frees its X axis alone and turns like a lid, while a wheel frees all three. The
        // linear motion checked below stays locked in every case, so a freed part turns in place
        // and doesn't slide off.
        EXPECT_EQ(j->angularYMotion(), c.released && c.wheel ? M::FREE : M::LOCKED);
        EXPECT_EQ(j->angularZMotion(), c.released && c.wheel ? M::FREE : M::LOCKED);
        EXPECT_EQ(j->projectionMode(),
                  c.released ? eng::JointProjectionMode::NONE : eng::JointProjectionMode::POSITION_AND_ROTATION);
        EXPECT_EQ(j->xMotion(), M::LOCKED);
        GameObject::destroy(&h->gameObject());
    }
}

TEST_F(CarTest, SparksOnlyOnDoorAndJointHitsOfThreeOrMore) {
    registerTestSparks();
    auto* pool = GameObject::create("Game")->addComponent<DamageParticlePool>();
    // A thousand hit points keep the parts far from death and the door far from its release, so
    // sprays can only come from the hits.
    auto* d = door(1000);
    auto* j = part<JointHealth>(nullptr, 1000);
    auto* r = part<RoofDeath>(nullptr, 1000);
    for (CarPartHealth* h : std::vector<CarPartHealth*>{d, j, r})
        h->gameObject().createChild("sparks")->addComponent<DamageParticles>()->setParticles(ParticleType::Grey);
    // The limit is held against the raw hit. A hit of -2 costs 4 points, yet it makes no spray,
    // though 4 is above three.
    d->changeHealthBy(-2);
    j->changeHealthBy(-2);
    EXPECT_EQ(activeSprays(*pool, "ParticleHit_DarkGrey"), 0);
    r->changeHealthBy(-50);
    EXPECT_EQ(activeSprays(*pool, "ParticleHit_DarkGrey"), 0);
    d->changeHealthBy(-3);
    j->changeHealthBy(-3);
    EXPECT_EQ(activeSprays(*pool, "ParticleHit_DarkGrey"), 2);
    // The joint counts hits twice as the door does: 2 and 3 make 5, and 10 points are gone.
    EXPECT_EQ(j->currentHealth, 1000 - 10);
}

TEST_F(CarTest, AFivePartCarEndsTheRoundJustBeforeItsLastCount) {
    // The plus turns the lambda into a plain function pointer, so it can capture nothing and
    // writes into the static journal.
    CarHealth::carPartBroken.add(+[](int done, int total) {
        Journal::lines.push_back("broken:" + std::to_string(done) + "/" + std::to_string(total));
    });
    GameObject* car = GameObject::create("car");
    auto* counter = car->addComponent<CarHealth>();
    std::vector<CarPartHealth*> parts = {door(), part<JointHealth>(car, 10), part<RoofDeath>(car, 10),
                                         part<WheelDeath>(car, 10), part<WheelDeath>(car, 10)};
    // door() makes a root object, so the door joins the car here. This has to come before the
    // first frame, after which the counter knows its total.
    parts[0]->transform().setParent(&car->transform());
    runFrames(1);
    EXPECT_EQ(counter->totalCount, 5);
    for (CarPartHealth* p : parts) {
        p->changeHealthBy(-1000);
        runSeconds(0.6);
    }
    // Keeps the counts and two of probe A's events out of a journal that holds more. Their order
    // is the point: both events come after 4/5 and before 5/5.
    std::vector<std::string> tail;
    for (const std::string& l : Journal::lines)
        if (l.rfind("broken:", 0) == 0 || l == "A:16" || l == "A:28") tail.push_back(l);
    EXPECT_EQ(tail, (std::vector<std::string>{"broken:0/5", "broken:1/5", "broken:2/5", "broken:3/5", "broken:4/5",
                                              "A:16", "A:28", "broken:5/5"}));
    // The first event only gives the variable its type. The loop then leaves the last TimerTick in
    // it, whose value has to be 0.
    auto tick = payloadAs<IntPEventObject>(probes.a->received[0]);
    for (const auto& e : probes.a->received)
        if (e->m_event == PEvent::TimerTick) tick = payloadAs<IntPEventObject>(e);
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->m_int, 0);
    EXPECT_EQ(count(PEvent::GameOver), 1);
    EXPECT_EQ(counter->destroyedPartCount, 5);
    EXPECT_TRUE(counter->healthComponents.empty());
}

TEST_F(CarTest, EachPartDiesOnceAndBreakSoundsKeepTheirGap) {
    GameObject* car = GameObject::create("car");
    auto* counter = car->addComponent<CarHealth>();
    auto* a = part<JointHealth>(car, 10);
    auto* b = part<JointHealth>(car, 10);
    // This third part is never broken. It keeps the car from being finished, so two deaths don't
    // raise GameOver.
    part<JointHealth>(car, 10);
    DeathCount::deaths = 0;
    int heard = 0;
    b->gameObject().addComponent<DeathCount>();
    // The reaction was added after part() had collected, so without this second call the death
    // wouldn't run it.
    b->collectDeathComponents();
    // Adds to the same counter as the reaction, so one death makes 2. A second death would show as
    // more.
    b->carPartDestroyed.add(+[](CarPartHealth*) { ++DeathCount::deaths; });
    runFrames(1);
    int raised = 0;
    b->changeHealthBy(-1000);  // the hit counts twice and runs the death from both steps
    b->die();
    heard = DeathCount::deaths;  // one reaction and one notice
    // Still inside the gap between break sounds: the second part breaks without a message, yet it
    // counts as destroyed.
    runSeconds(0.3);
    a->changeHealthBy(-1000);
    for (const auto& e : probes.a->received) {
        auto msg = payloadAs<MessagePEventObject>(e);
        if (msg && msg->m_message == "CarPartBreak") ++raised;
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(counter->destroyedPartCount, 2);
    EXPECT_EQ(count(PEvent::GameOver), 0);
}

TEST_F(CarTest, ABlackenedPartLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<eng::Material>();
    shared->color = {0.8f, 0.2f, 0.2f, 1.f};
    auto* a = part<JointHealth>(nullptr, 10);
    auto* b = part<JointHealth>(nullptr, 10);
    // The renderers come after the parts have collected their reactions and no frame runs, so
    // die() itself has to find them.
    auto* ra = a->gameObject().addComponent<eng::MeshRenderer>(nullptr, shared);
    auto* rb = b->gameObject().addComponent<eng::MeshRenderer>(nullptr, shared);
    a->die();
    EXPECT_EQ(ra->material->color, (eng::Color{0.f, 0.f, 0.f, 1.f}));
    // The dead part gets a material of its own. Blackening the shared one in place would turn the
    // other part black too, which the checks on rb and shared rule out.
    EXPECT_NE(ra->material, shared);
    EXPECT_EQ(rb->material, shared);
    EXPECT_EQ(shared->color, (eng::Color{0.8f, 0.2f, 0.2f, 1.f}));
}

TEST_F(CarTest, DeadPartsSnapTheirJointsAtTheNextStep) {
    auto* d = door();
    // Keeps the object, so that the test can look at what a death removes from it.
    d->destroyOnDie = false;
    eng::Handle<GameObject> object(&d->gameObject());
    runFrames(1);
    d->changeHealthBy(-1000);
    // Dying only sets the force that breaks the joint to 0; the joint is still there and goes in a
    // later step. After those frames d is no longer usable, so the checks go through the handle.
    EXPECT_FLOAT_EQ(d->myJoint->breakForce(), 0.f);
    runFrames(2);
    ASSERT_TRUE(object.get());  // the part stays, without its joint and its health
    EXPECT_EQ(object->getComponent<eng::HingeJoint>(), nullptr);
    EXPECT_EQ(object->getComponent<DoorHealth>(), nullptr);
}

class SpoutTest : public CarTest {
protected:
    SpoutTest() {
        // Registered before the pool is built, since the pool makes its coins from this template.
        // Both the pooled coins and the extra copies therefore carry the live count and the timed
        // end.
        eng::Resources::registry().registerTemplate(
            std::string(PropBreakPool::poolsPath) + "breakCoin", [](GameObject& root) {
                root.addComponent<eng::SphereCollider>();
                root.addComponent<eng::Rigidbody>()->setUseGravity(false);
                root.addComponent<LiveCoin>();
                root.addComponent<DestroyThisTimed>()->destroyTime = COIN_LIFETIME;
            });
        eng::LogCapture quiet;
        pool = GameObject::create("Game")->addComponent<PropBreakPool>();
        pool->finishBuilding();
    }
    // Takes the target's height over the spout, not its world height: the spout stands at 1, so
    // 0.3 puts the target at 1.3. The fields are set before the spout's first frame.
    VendingMachineCoinSpawnr* spout(float targetHeight) {
        GameObject* g = GameObject::create("spout");
        g->transform().setPosition({0, 1, 0});
        auto* s = g->addComponent<VendingMachineCoinSpawnr>();
        GameObject* t = GameObject::create("target");
        t->transform().setPosition({0, 1 + targetHeight, 0});
        s->targetTransform = t;
        return s;
    }
    PropBreakPool* pool = nullptr;
};

TEST_F(SpoutTest, ATargetAtMostThinAboveEmitsNothingButKeepsTurning) {
    // 0.3 is the limit itself and still emits nothing; 0.31 further down is just over it and
    // pours.
    for (float h : {0.3f, 0.1f, -1.f}) {
        SCOPED_TRACE(h);
        VendingMachineCoinSpawnr* s = spout(h);
        eng::Quaternion before = s->transform().rotation();
        runFrames(20);
        EXPECT_EQ(s->count, 0);
        EXPECT_EQ(pool->queuedCount("breakCoin"), 200);
        // The dot product is the cosine of half the angle turned, so a value under 0.999 means
        // more than about 5 degrees.
        EXPECT_LT(eng::Quaternion::dot(before, s->transform().rotation()), 0.999f);
    }
    VendingMachineCoinSpawnr* pouring = spout(0.31f);
    runFrames(20);
    EXPECT_GT(pouring->count, 0);
}

TEST_F(SpoutTest, ALongSpoutOutlivesThePoolButNotTheTimedCopies) {
    VendingMachineCoinSpawnr* s = spout(1.f);
    s->maxCount = 1999;
    VendingMachineCoinSpawnr::minDelay = 0.f;  // one a frame
    // The spout removes itself when it is done, so only a handle may be asked about it afterwards.
    eng::Handle<VendingMachineCoinSpawnr> kept(s);
    int most = 0;
    // At most one coin a frame; a copy past the pool lives COIN_LIFETIME seconds, so no more than that many
    // frames' worth of copies are out beside the pool's.
    const int copiesBound = static_cast<int>(COIN_LIFETIME / eng::test::TEST_STEP) + 2;
    // At one coin a frame, 1999 coins need about as many frames; the rest is slack for the spout
    // to remove itself.
    for (int f = 0; f < 2100; ++f) {
        runFrames(1);
        most = std::max(most, LiveCoin::live);
    }
    EXPECT_FALSE(kept.get());  // it emitted its count and removed itself
    // More coins than the pool's 200 were out at once, so copies were really made and the upper
    // bound below isn't met by chance.
    EXPECT_GT(most, 200);
    EXPECT_LE(most, 200 + copiesBound);
    runSeconds(COIN_LIFETIME + 0.5);
    // Only pooled coins still out (their own return is the pool's business); every copy is gone.
    EXPECT_LE(LiveCoin::live, 200);
}

TEST_F(SpoutTest, LeavingTheRoundStopsAPouringSpout) {
    eng::Event<> exit;
    // The pointer leads to a local event, so it is cleared at the end, before the event goes out
    // of scope.
    RoundLink::exitGame = &exit;
    VendingMachineCoinSpawnr* s = spout(1.f);
    s->maxCount = 1999;
    VendingMachineCoinSpawnr::minDelay = 0.f;
    eng::Handle<VendingMachineCoinSpawnr> kept(s);
    runFrames(10);
    ASSERT_TRUE(kept.get());
    EXPECT_GT(s->count, 0);
    exit.raise();
    runFrames(1);
    EXPECT_FALSE(kept.get());
    // Longer than a copy lives, so that the number read next can't fall as copies run out. Any
    // change in the 60 frames after it would then be a new coin.
    runSeconds(COIN_LIFETIME + 0.5);
    const int out = LiveCoin::live;
    runFrames(60);
    EXPECT_EQ(LiveCoin::live, out) << "no coin comes out after the round";
    RoundLink::exitGame = nullptr;
}

TEST_F(SpoutTest, TheMachinesDeathDropsItsPartsAndStopsItsSpoutsOnce) {
    GameObject* machine = GameObject::create("machine");
    auto* death = machine->addComponent<VendingMachineDeath>();
    death->setHealth(50);
    GameObject* panel = GameObject::create("panel");
    auto* body = panel->addComponent<eng::Rigidbody>();
    panel->addComponent<eng::BoxCollider>();
    body->setUseGravity(false);
    // Frozen and without gravity to begin with, so that the release shows in both.
    body->setConstraints(eng::FREEZE_ALL);
    auto* joint = panel->addComponent<eng::ConfigurableJoint>();
    // The panel is an object apart from the machine and is reached only through this joint.
    death->myJoints.emplace_back(joint);
    VendingMachineCoinSpawnr* s = spout(1.f);
    eng::Handle<VendingMachineCoinSpawnr> kept(s);
    death->coinsSpanwers.emplace_back(s);
    death->isInvulnerable = true;  // the machine checks neither life nor invulnerability
    death->changeHealthBy(-20);
    EXPECT_EQ(death->currentHealth, 30);
    // The first of these hits kills, from 30 points. The second hit and the direct die() come on a
    // machine already dead and must change nothing more.
    death->changeHealthBy(-40);
    death->changeHealthBy(-40);
    death->die();
    runFrames(2);
    EXPECT_FLOAT_EQ(body->mass(), 60.f);
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(body->constraints(), 0u);
    EXPECT_FLOAT_EQ(body->drag(), 1.f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.7f);
    EXPECT_EQ(panel->getComponent<eng::ConfigurableJoint>(), nullptr);
    EXPECT_FALSE(kept.get());
    EXPECT_EQ(machine->getComponent<VendingMachineDeath>(), nullptr);
    EXPECT_NE(GameObject::find("machine"), nullptr);  // the machine itself stands
}

// Runs without the fixture and reads the static as it stands. It holds in any test order because
// the fixture's destructor restores the delay.
TEST(SpoutDelay, StartsAtItsOwnPaceBeforeAnyRound) { EXPECT_FLOAT_EQ(VendingMachineCoinSpawnr::minDelay, 0.02f); }

}  // namespace
}  // namespace ruckmill::test
