// Coins: the door-coin rule and its points, what each pickup credits (once, however many contacts), bursts
// with and without coins allowed, the physics coin's way back, the collector's contacts and the magnet's pull.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/boot/TheDevice.h"
#include "pickups/pickups.h"
#include "platform/os/Log.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/time/Time.h"
#include "tests/core/CoreFixture.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill::test {
namespace {

using eng::GameObject;
using eng::Vector3;

// Follows coins from their making to their credit, using the registered content, the real break
// pool and a probe on the hub that records events. Door coins come from CoinSpawner, thrown coins
// from the pool, and pickups are made either by a direct pickUp() or by real trigger contacts.
// Results are read as credited amounts, shown texts and changes in the pool's queue count. Much of
// the state is static (coins allowed, doubling, event handlers), so the fixture sets it before a
// test and clears it afterwards.
class CoinsTest : public CoreFixture {
protected:
    CoinsTest() {
        content::registerContent(engine().resources());
        Q3D::setResources("Q3D");
        TheDevice::performanceTier = 3;
        GameObject::create("Camera")->addComponent<eng::Camera>();
        makeProbeCore();
        pool = GameObject::create("Game")->addComponent<PropBreakPool>();
        // The queues must be full before a test starts, since thrown coins are counted by how far
        // the breakCoin queue drops.
        pool->finishBuilding();
        CoinSpawner::oneTimeInitialization();
        CollectableBouncyCoin::setDoubled(false);
        collector = GameObject::create("Character");
        runFrames(1);
    }
    ~CoinsTest() override {
        CoinSpawner::setCoinsAllowed(false);
        CollectableBouncyCoin::setDoubled(false);
        // The handler lists are static and outlive the test; one left in place would still be
        // called by the next test's coins.
        CollectableBouncyCoin::coinSpawned.clear();
        CollectableCoin::coinPickedUp.clear();
        CollectableCoinExploder::coinPickedUp.clear();
        Q3D::reset();
    }

    // Amounts in the order they were credited, so a coin credited twice shows as two entries.
    // Every credit found is also checked to be marked as a tapped coin.
    std::vector<int> credited() const {
        std::vector<int> out;
        for (const PEventPtr& e : probes.a->received)
            if (auto c = payloadAs<CoinPEventObject>(e); c && e->m_event == PEvent::CoinsReceived) {
                EXPECT_TRUE(c->tappedCoin);
                out.push_back(c->coinCount);
            }
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const PEventPtr& e : probes.a->received)
            if (auto t = payloadAs<EffectTextPEventObject>(e)) out.push_back(t->message);
        return out;
    }
    int count(PEvent id) const {
        int n = 0;
        for (const PEventPtr& e : probes.a->received) n += e->m_event == id;
        return n;
    }
    static int placedCoins() {
        int n = 0;
        // Coins already marked for destruction don't count, so a difference before and after a
        // call gives the coins it placed.
        for (GameObject* g : eng::Engine::current().world().objects())
            if (g->getComponent<CollectableCoin>() && !g->isMarkedForDestroy()) ++n;
        return n;
    }
    GameObject* instantiate(const char* path, Vector3 at) {
        return eng::Resources::instantiate(eng::Resources::load(path), at, eng::Quaternion::identity());
    }
    // A room-like parent with `n` coin points, numbered along x.
    std::vector<eng::Handle<CoinSpawnPoint>> pointsIn(GameObject& room, int n) {
        std::vector<eng::Handle<CoinSpawnPoint>> points;
        for (int i = 0; i < n; ++i) {
            auto* p = room.createChild("CoinSpawnPoint")->addComponent<CoinSpawnPoint>();
            // 10 apart along x and local to the room, so a coin's x tells which point it was put
            // at: 0, 10 or 20.
            p->transform().setLocalPosition({static_cast<float>(i) * 10.f, 0.5f, 0.f});
            points.emplace_back(p);
        }
        return points;
    }

    PropBreakPool* pool = nullptr;
    GameObject* collector = nullptr;
};

TEST_F(CoinsTest, DoorCoinsComeToEvenRoomsThatAreNoMultipleOfFourOrThree) {
    CoinSpawner::setCoinsAllowed(true);
    GameObject* room = GameObject::create("Room");
    auto points = pointsIn(*room, 2);
    for (int n = 2; n <= 12; ++n) {
        SCOPED_TRACE(n);
        int before = placedCoins();
        CoinSpawner::onDoorBroken(n, points);
        // Of the even numbers up to 12, 4, 8 and 12 are multiples of four and 6 is one of three,
        // which leaves 2 and 10.
        bool expected = n == 2 || n == 10;
        EXPECT_EQ(CoinSpawner::isCoinRoom(n), expected);
        EXPECT_EQ(placedCoins() - before, expected ? 1 : 0);
    }
    // Further on the rule goes on: 14, 22, 26 yes; 18 (a multiple of 3) and 20 (of 4) no.
    for (int n : {14, 22, 26}) EXPECT_TRUE(CoinSpawner::isCoinRoom(n)) << n;
    for (int n : {1, 3, 18, 20, 24}) EXPECT_FALSE(CoinSpawner::isCoinRoom(n)) << n;
}

TEST_F(CoinsTest, TheLastCoinPointIsNeverUsedAndASinglePointAlwaysIs) {
    CoinSpawner::setCoinsAllowed(true);
    GameObject* room = GameObject::create("Room");
    room->transform().setPosition({0, 0, 100});
    auto three = pointsIn(*room, 3);
    std::set<float> used;
    // The point is chosen anew at each call. Sixty calls make it very unlikely that one of the two
    // usable points is missed or that use of the third goes unseen.
    for (int i = 0; i < 60; ++i) {
        CoinSpawner::onDoorBroken(2, three);
        runFrames(1);
    }
    // Searching among the room's children checks the parent as well as the place.
    for (eng::Transform* child : room->transform().children())
        if (child->gameObject().getComponent<CollectableCoin>()) used.insert(child->position().x);
    // The coins belong to the room (parented to the points' parent) and stand at the first two points only.
    EXPECT_EQ(used, (std::set<float>{0.f, 10.f}));

    GameObject* single = GameObject::create("SingleRoom");
    auto one = pointsIn(*single, 1);
    CoinSpawner::onDoorBroken(10, one);
    // The point itself and the one coin, in that order.
    ASSERT_EQ(single->transform().children().size(), 2u);
    EXPECT_TRUE(single->transform().children()[1]->gameObject().getComponent<CollectableCoin>());

    // Without points, or while coins are not allowed (the Pointless mode), no door coin.
    int before = placedCoins();
    // Room 2 is a coin room, so in both calls nothing but the missing points or the switch holds
    // the coin back.
    CoinSpawner::onDoorBroken(2, {});
    CoinSpawner::setCoinsAllowed(false);
    CoinSpawner::onDoorBroken(2, three);
    EXPECT_EQ(placedCoins(), before);
    EXPECT_FALSE(CoinSpawner::doorHandlerAttached());
}

TEST_F(CoinsTest, EachPickupKindCreditsItsAmountOnceHoweverOftenItIsTouchedInAFrame) {
    struct Case {
        const char* name;
        bool doubled;
        std::vector<int> credit;
        int coinsThrown;
    };
    // The doubled column sets the doubling for the round and is tried on the physics coin: value 1
    // credits 2 with it, 1 without. The placed coin and the diamond credit double with it off: 5
    // gives 10, 25 gives 50.
    const Case cases[] = {
        {"Collectables/Coin", false, {10}, 0},        // value 5, doubled by the coin doubler
        {"Collectables/Diamond", false, {50}, 0},     // 25 coins, doubled
        {"Collectables/CoinBurst", false, {}, 12},    // credits nothing itself: its coins do
        {"Breaks/breakCoin", true, {2}, 0},           // value 1, doubled for the round
        {"Breaks/breakCoin", false, {1}, 0},          // value 1
        {"Collectables/DoublePoints", false, {}, 0},  // a power-up, no coins
    };
    // With coins not allowed the burst would throw none, and its row expects 12.
    CoinSpawner::setCoinsAllowed(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.doubled ? " doubled" : ""));
        // Clears the texts too, so the check after the loop sees those of the last row alone.
        // DoublePoints has to stay last for that.
        probes.a->received.clear();
        CollectableBouncyCoin::setDoubled(c.doubled);
        GameObject* g = instantiate(c.name, {0, 1, 5});
        ASSERT_TRUE(g);
        auto* item = g->getComponent<CollectableItem>();
        ASSERT_TRUE(item);
        // Read after the item is made and before it is touched, so the drop counts the coins
        // thrown by the pickup.
        int queued = pool->queuedCount("breakCoin");
        // Two contacts in one frame (two colliders, or the collector's and the body's).
        item->pickUp(*collector);
        item->pickUp(*collector);
        EXPECT_EQ(credited(), c.credit);
        EXPECT_EQ(queued - pool->queuedCount("breakCoin"), c.coinsThrown);
        if (auto* coin = g->getComponent<CollectableCoin>()) {
            // A value of 5 becomes 10 at the first contact; a second doubling would leave 20 here.
            EXPECT_EQ(coin->coinValue, 10);  // doubled once
        }
        runFrames(1);
    }
    EXPECT_EQ(texts(), std::vector<std::string>{"DOUBLE SCORE"});
}

TEST_F(CoinsTest, TheDiamondSaysItsCoinsAndAnnouncesAPowerUp) {
    GameObject* g = instantiate("Collectables/Diamond", {0, 1, 5});
    // The handler is a plain function pointer and can't capture, so the counter is static. It is
    // set to zero again because a static keeps its value if the test is repeated in the same
    // process.
    static int collected = 0;
    collected = 0;
    g->getComponent<CollectableItem>()->collectedEvent.add(+[] { ++collected; });
    // Changed before the pickup, so the doubling must work on the value held at that moment: 7
    // gives 14, both as credit and in the text.
    g->getComponent<CollectableDiamond>()->coinCount = 7;
    g->getComponent<CollectableItem>()->pickUp(*collector);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(credited(), std::vector<int>{14});
    EXPECT_EQ(texts(), std::vector<std::string>{"EXTRA COINS\n$14"});
    EXPECT_EQ(count(PEvent::ActivatePoweUp), 1);
    EXPECT_TRUE(g->isMarkedForDestroy());
}

TEST_F(CoinsTest, ABurstInThePointlessModeOnlyRemovesItself) {
    struct Case {
        bool allowed;
        int thrown;
        int picked;
    };
    for (const Case c : {Case{false, 0, 0}, Case{true, 12, 1}}) {
        SCOPED_TRACE(c.allowed);
        CoinSpawner::setCoinsAllowed(c.allowed);
        int picked = 0;
        // Gives the handler, which can't capture, a way to this round's local counter. It is set
        // anew in each round, as the old counter is gone by then.
        static int* sink = nullptr;
        sink = &picked;
        // Without this the second round would have two handlers, and one pickup would count twice.
        CollectableCoinExploder::coinPickedUp.clear();
        CollectableCoinExploder::coinPickedUp.add(+[](int value) {
            // The event carries the number of coins thrown, not an amount paid out, so the credit
            // list stays empty in both rounds.
            EXPECT_EQ(value, 12);
            ++*sink;
        });
        int queued = pool->queuedCount("breakCoin");
        GameObject* burst = instantiate("Collectables/CoinBurst", {3, 0, 8});
        burst->getComponent<CollectableItem>()->pickUp(*collector);
        // The burst goes whether coins are allowed or not; just the throwing and the event depend
        // on the switch.
        EXPECT_TRUE(burst->isMarkedForDestroy());
        EXPECT_EQ(queued - pool->queuedCount("breakCoin"), c.thrown);
        EXPECT_EQ(picked, c.picked);
        EXPECT_TRUE(credited().empty());
        runFrames(1);
    }
}

TEST_F(CoinsTest, APhysicsCoinGoesBackToItsPoolOrIsDestroyedWithoutTheTimedReturn) {
    GameObject* pooled = PropBreakPool::borrow("breakCoin", {0, 1, 5}, eng::Quaternion::identity());
    // The timed return marks a coin as the pool's own, and the coin's way out differs with it.
    ASSERT_TRUE(pooled && pooled->getComponent<ReturnToPoolTimed>());
    int queued = pool->queuedCount("breakCoin");
    pooled->getComponent<CollectableBouncyCoin>()->pickUp(*collector);
    // Switched off and queued within the pickup itself, with no frame in between.
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_FALSE(pooled->isMarkedForDestroy());
    EXPECT_EQ(pool->queuedCount("breakCoin"), queued + 1);

    // A copy made outside the pool (the pool ran dry) lives by its own rules and goes at a new round.
    GameObject* loose = instantiate("Breaks/breakCoin", {0, 1, 5});
    // Made straight from the template, so it has no return component and the new-round message
    // destroys it, where a pooled coin would be kept.
    ASSERT_FALSE(loose->getComponent<ReturnToPoolTimed>());
    eng::Engine::current().world().sendMessageToAll("OnPrepareScene", {});
    EXPECT_TRUE(loose->isMarkedForDestroy());
}

TEST_F(CoinsTest, TheCollectorPicksUpWhatItTouchesOnceAndIgnoresTheRest) {
    // Contacts need the collector and the pickups on their own layers, so the plain object gets
    // the pickup layer too; what sets it apart is the missing pickup component.
    collector->setLayer(layerNumber(GameLayer::Collector));
    auto* sphere = collector->addComponent<eng::SphereCollider>();
    sphere->setRadius(1.2f);
    sphere->setTrigger(true);
    collector->addComponent<CoinCollector>();
    collector->transform().setPosition({0, 1, 20});
    // A trigger with no pickup on it is ignored.
    GameObject* plain = GameObject::create("Plain");
    plain->setLayer(layerNumber(GameLayer::Pickups));
    plain->addComponent<eng::SphereCollider>()->setTrigger(true);
    plain->transform().setPosition({0, 1, 20});
    // Held by a handle because collecting destroys this coin, and the handle then reads empty. The
    // physics coin goes back to its pool instead and can still be looked at.
    eng::Handle<GameObject> coin = instantiate("Collectables/Coin", {0, 0.5f, 20});
    GameObject* physics = PropBreakPool::borrow("breakCoin", {0.5f, 1, 20}, eng::Quaternion::identity());
    // Keeps the coin within the collector's radius of 1.2 while the frames run.
    physics->getComponent<eng::Rigidbody>()->setUseGravity(false);
    // Several frames of overlap, yet one credit per coin is expected.
    runFrames(3);
    EXPECT_EQ(credited(), (std::vector<int>{1, 10}));  // the physics coin first: it is nearer
    EXPECT_FALSE(coin);                                // collected and gone
    EXPECT_FALSE(physics->activeSelf());
}

TEST_F(CoinsTest, TheMagnetPullsEachActiveCoinInProportionToItsDistanceEveryStep) {
    GameObject* character = GameObject::create("Magnet");
    // The magnet must exist before the coins are lent: it adds a coin to its list when the coin is
    // announced as spawned.
    auto* magnet = character->addComponent<CoinMagnet>();
    character->transform().setPosition({0, 1, 30});
    std::vector<GameObject*> coins;
    for (Vector3 at : {Vector3{3, 1, 30}, Vector3{0, 1, 36}}) {
        GameObject* c = PropBreakPool::borrow("breakCoin", at, eng::Quaternion::identity());
        ASSERT_TRUE(c);
        // Gravity would add a speed of its own and blur the pull measured below.
        c->getComponent<eng::Rigidbody>()->setUseGravity(false);
        coins.push_back(c);
    }
    ASSERT_EQ(magnet->coins.size(), 2u);
    float dt = eng::Time::fixedDeltaTime();
    int64_t steps = eng::Time::fixedStepCount();
    runFrames(1);
    // A frame may run more than one fixed step, so the expected speed is scaled by the number that
    // ran.
    int64_t ran = eng::Time::fixedStepCount() - steps;
    ASSERT_GE(ran, 1);
    // One step's force of (magnet - coin) x 400 x dt on a coin of mass 1 gives a velocity change of that x dt.
    Vector3 v0 = coins[0]->getComponent<eng::Rigidbody>()->velocity();
    Vector3 v1 = coins[1]->getComponent<eng::Rigidbody>()->velocity();
    // Time enters twice: once in the force, once as the step turns force into speed. With a step
    // of 0.02 s, for instance, the coin 3 away gains 3 x 400 x 0.0004 = 0.48 per step. The 5 %
    // margin leaves room for the coin moving closer between steps.
    EXPECT_NEAR(v0.x, -3.f * 400.f * dt * dt * static_cast<float>(ran), 0.05f * std::abs(v0.x));
    EXPECT_NEAR(v1.z, -6.f * 400.f * dt * dt * static_cast<float>(ran), 0.05f * std::abs(v1.z));
    EXPECT_NEAR(v1.z / v0.x, 2.f, 0.1f);  // twice as far, twice the pull

    // A parked coin is no longer pulled and leaves the list; lent out again, it is tracked again.
    PropBreakPool::returnToPool(coins[0]);
    // A parked coin leaves the list with the next frame, while a coin lent out joins it at once,
    // as the check after the new loan shows.
    runFrames(1);
    EXPECT_EQ(magnet->coins.size(), 1u);
    GameObject* again = PropBreakPool::borrow("breakCoin", {3, 1, 30}, eng::Quaternion::identity());
    ASSERT_TRUE(again);
    EXPECT_EQ(magnet->coins.size(), 2u);
    eng::GameObject::destroy(character);
    runFrames(1);
    // The magnet has taken its handler off the static event; left there, it would be called for a
    // magnet that no longer exists.
    EXPECT_EQ(CollectableBouncyCoin::coinSpawned.count(), 0);
}

TEST_F(CoinsTest, CoinsSparkleAndDiamondsOnlyWhereTheDeviceCanAfford) {
    struct Case {
        int tier;
        const char* path;
        bool sparkles;
    };
    // The plain coin sparkles at both tiers, the diamond at tier 3 but not at tier 1.
    for (const Case c : {Case{3, "Collectables/Coin", true}, Case{1, "Collectables/Coin", true},
                         Case{3, "Collectables/Diamond", true}, Case{1, "Collectables/Diamond", false}}) {
        SCOPED_TRACE(std::string(c.path) + " tier " + std::to_string(c.tier));
        // Set before the item is made, since the sparkle is looked for right after that, without a
        // frame in between.
        TheDevice::performanceTier = c.tier;
        GameObject* g = instantiate(c.path, {0, 0, 40});
        eng::ParticleSystem* sparkle = g->getComponentInChildren<eng::ParticleSystem>(true);
        ASSERT_EQ(sparkle != nullptr, c.sparkles);
        if (sparkle) {
            EXPECT_FLOAT_EQ(sparkle->startSize(), 1.5f);
        }
        eng::GameObject::destroy(g);
    }
}

}  // namespace
}  // namespace ruckmill::test
