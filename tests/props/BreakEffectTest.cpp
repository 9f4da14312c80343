// The break effects: seeded piece counts, the coin cadence of breaking props, the file cabinet's showers, the
// spawner's delayed pieces and the random markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/boot/TheDevice.h"
#include "pickups/pickups.h"
#include "platform/os/Log.h"
#include "platform/physics/physics.h"
#include "platform/random/Random.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "props/props.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

using eng::GameObject;

// Gives the pool a bare template to copy for one kind: a box and a body without gravity, so that a
// piece isn't pulled down while a test looks at it. It has to run before the pool is built.
void registerPiece(Break kind) {
    std::string path = std::string(PropBreakPool::poolsPath) + std::string(PropBreakPool::breakToName(kind));
    eng::Resources::registry().registerTemplate(path, [](GameObject& root) {
        root.addComponent<eng::BoxCollider>();
        root.addComponent<eng::Rigidbody>()->setUseGravity(false);
    });
}

class BreakEffectTest : public eng::test::EngineFixture {
protected:
    BreakEffectTest() {
        for (Break k : {Break::breakTable, Break::breakCoin, Break::breakWoodChairLeg, Break::break_cooler_top})
            registerPiece(k);
        // Only the four kinds above have templates. The capture lasts to the end of the
        // constructor, so whatever the pool logs while it builds falls inside it.
        eng::LogCapture quiet;
        GameObject* game = GameObject::create("Game");
        pool = game->addComponent<PropBreakPool>();
        pool->finishBuilding();
        GameObject::create("Spawner")->addComponent<PropBreakSpawner>();
        // These are statics shared by all the tests. The cadence tests need the count to start at
        // 0, with a coin on each second break.
        PropBreakEffect::CoinCount = 0;
        PropBreakEffect::coinDivider = 2;
        CoinSpawner::setCoinsAllowed(true);
        // The bag is emptied although showers are enabled: a test relies on coins being allowed
        // while there is nothing to draw yet.
        CustomFileCabinetBreakEffect::isCoin.reset();
        CustomFileCabinetBreakEffect::enableCoins();
    }
    ~BreakEffectTest() override {
        TheDevice::performanceTier = 0;
        CoinSpawner::setCoinsAllowed(false);
        CustomFileCabinetBreakEffect::disableCoins();
    }
    // Pieces of the kind out in the level.
    int out(Break kind) const {
        // Reads the pool from its queue: the authored size less what is still parked. A piece
        // counts as out until it is returned, so tests either return pieces or compare with an
        // earlier reading.
        return BREAK_POOL_SIZES[static_cast<size_t>(kind)].count - pool->queuedCount(PropBreakPool::breakToName(kind));
    }
    template <typename E = PropBreakEffect>
    E* prop(Break kind, int min, int max) {
        GameObject* g = GameObject::create("prop");
        g->transform().setPosition({3, 0, 4});
        auto* e = g->addComponent<E>();
        // The limits are written straight into the fields and not through setPieceLimits, so the
        // performance tier has no say in them.
        e->target = kind;
        e->m_minPieceAmount = min;
        e->m_maxPieceAmount = max;
        return e;
    }
    PropBreakPool* pool = nullptr;
};

TEST_F(BreakEffectTest, PieceCountsFollowTheAuthoredBoundsWithTheUpperOneExcluded) {
    struct Case {
        // The upper bound is excluded, so {1, 3} gives 1 or 2 and {3, 6} gives 3 to 5. Equal
        // bounds are the exception: {2, 2} gives 2, not nothing.
        int min, max;
        int lowest, highest;
    } cases[] = {{1, 3, 1, 2}, {2, 2, 2, 2}, {3, 6, 3, 5}};
    CoinSpawner::setCoinsAllowed(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        bool seen[8] = {};
        // Thirty deaths make a missed count very unlikely. With three even outcomes, one given
        // count stays away with a chance of (2/3)^30, about 5 in a million.
        for (int i = 0; i < 30; ++i) {
            int before = out(Break::breakTable);
            prop(Break::breakTable, c.min, c.max)->die();
            int n = out(Break::breakTable) - before;
            // These are ASSERTs because n is the index into seen on the line after them; a count
            // out of bounds must end the test first.
            ASSERT_GE(n, c.lowest);
            ASSERT_LE(n, c.highest);
            seen[n] = true;
            // Returns the pieces so that the rounds don't drain the pool: thirty rounds of up to
            // five would take as many as 150. Since before is read anew in each round, n doesn't
            // depend on earlier ones.
            for (eng::Transform* t : pool->poolParent()->transform().children())
                PropBreakPool::returnToPool(&t->gameObject());
        }
        for (int n = c.lowest; n <= c.highest; ++n) EXPECT_TRUE(seen[n]) << n;
    }
    // The same seed gives the same counts.
    std::vector<int> first, second;
    for (std::vector<int>* run : {&first, &second}) {
        // Seeded at the start of each run, not once for both, so the second run repeats the first
        // one's draws. The ten counts lie between 1 and 3.
        eng::Random::initState(7);
        for (int i = 0; i < 10; ++i) {
            int before = out(Break::breakTable);
            prop(Break::breakTable, 1, 4)->die();
            run->push_back(out(Break::breakTable) - before);
            for (eng::Transform* t : pool->poolParent()->transform().children())
                PropBreakPool::returnToPool(&t->gameObject());
        }
    }
    EXPECT_EQ(first, second);
}

TEST_F(BreakEffectTest, EverySecondBreakingPropDropsACoinAndNoneWithoutCoins) {
    std::vector<int> coins;
    for (int i = 0; i < 4; ++i) {
        prop(Break::none, 1, 3)->die();  // no pieces, still counted
        coins.push_back(out(Break::breakCoin));
    }
    // The coins aren't returned, so the readings add up. With a divider of 2, breaks 1 to 4 give
    // no coin, a coin, no coin, a coin: 0, 1, 1, 2.
    EXPECT_EQ(coins, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(PropBreakEffect::CoinCount, 4);
    CoinSpawner::setCoinsAllowed(false);  // the Pointless mode
    for (int i = 0; i < 4; ++i) prop(Break::breakTable, 1, 2)->die();
    // Both numbers are what the first half left behind: breaks without coins neither drop one nor
    // move the cadence on.
    EXPECT_EQ(out(Break::breakCoin), 2);
    EXPECT_EQ(PropBreakEffect::CoinCount, 4);
}

TEST_F(BreakEffectTest, TheCabinetShowersCoinsFourTimesInFiveAndNotBeforeItsBagIsFilled) {
    CoinSpawner::setCoinsAllowed(false);  // leaves only the showers to throw coins
    EXPECT_FALSE(CustomFileCabinetBreakEffect::drawCoin());
    // Four showers and one plain break go into the bag. Five deaths draw it empty, so the total is
    // exactly four whatever the order.
    CustomFileCabinetBreakEffect::createCoinShuffle(4, 1);
    int showers = 0;
    for (int i = 0; i < 5; ++i) {
        int before = out(Break::breakCoin);
        int tables = out(Break::breakTable);
        prop<CustomFileCabinetBreakEffect>(Break::breakTable, 1, 2)->die();
        int thrown = out(Break::breakCoin) - before;
        if (thrown > 0) {
            ++showers;
            EXPECT_GE(thrown, 2);
            EXPECT_LE(thrown, 4);
            EXPECT_EQ(out(Break::breakTable), tables);  // a shower replaces the pieces
        } else {
            // Bounds of 1 and 2 with the upper one excluded always mean one piece.
            EXPECT_EQ(out(Break::breakTable), tables + 1);
        }
    }
    EXPECT_EQ(showers, 4);
    CustomFileCabinetBreakEffect::disableCoins();
    int before = out(Break::breakCoin);
    for (int i = 0; i < 5; ++i) prop<CustomFileCabinetBreakEffect>(Break::breakTable, 1, 2)->die();
    EXPECT_EQ(out(Break::breakCoin), before);
}

TEST_F(BreakEffectTest, TierOnePieceLimitsAreOneAndTwo) {
    TheDevice::performanceTier = 1;
    auto* e = prop(Break::breakTable, 1, 3);
    // On tier 1 the arguments are replaced by 1 and 2, which comes to a single piece. The same
    // component then takes 3 and 6 as given on tier 3, so the tier is read at each call.
    e->setPieceLimits(3, 6);
    EXPECT_EQ(e->m_minPieceAmount, 1);
    EXPECT_EQ(e->m_maxPieceAmount, 2);
    TheDevice::performanceTier = 3;
    e->setPieceLimits(3, 6);
    EXPECT_EQ(e->m_minPieceAmount, 3);
    EXPECT_EQ(e->m_maxPieceAmount, 6);
}

TEST_F(BreakEffectTest, RandomItemsFireTheirCountOfMarkersAFrameLater) {
    struct Case {
        int min, max, markers;
        // The count is drawn as for pieces but can't exceed the markers: {5, 6} asks for five, and
        // a chair with three markers fires all three.
        int lowest, highest;
    } cases[] = {{2, 2, 4, 2, 2}, {1, 3, 4, 1, 2}, {5, 6, 3, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        for (int round = 0; round < 10; ++round) {
            GameObject* g = GameObject::create("chair");
            auto* death = g->addComponent<RandomItemDeath>();
            death->min = c.min;
            death->max = c.max;
            for (int i = 0; i < c.markers; ++i) {
                auto* m = g->createChild("leg")->addComponent<PropBreakEffectTarget>();
                m->target = Break::breakWoodChairLeg;
                death->targets.emplace_back(m);
            }
            int before = out(Break::breakWoodChairLeg);
            death->die();
            EXPECT_EQ(out(Break::breakWoodChairLeg), before);  // not yet: the spawner waits a frame
            // The chair goes away before the frame in which its pieces are due, so the spawner
            // can't rely on the markers still being there.
            GameObject::destroy(g);
            runFrames(2);
            int n = out(Break::breakWoodChairLeg) - before;
            ASSERT_GE(n, c.lowest);
            ASSERT_LE(n, c.highest);
            for (eng::Transform* t : pool->poolParent()->transform().children())
                PropBreakPool::returnToPool(&t->gameObject());
        }
    }
}

TEST_F(BreakEffectTest, WithoutASpawnerOrWithAnInactiveMarkerNoPieceComes) {
    GameObject* g = GameObject::create("chair");
    auto* item = g->createChild("leg")->addComponent<PropBreakItem>();
    item->_target = Break::breakWoodChairLeg;
    item->setEnabled(false);
    item->die();
    runFrames(2);
    EXPECT_EQ(out(Break::breakWoodChairLeg), 0);
    item->setEnabled(true);
    GameObject::destroy(&PropBreakSpawner::Instance()->gameObject());
    // Lets the destruction of the spawner take effect, so that the enabled marker then dies with
    // no spawner to turn to.
    runFrames(1);
    item->die();
    runFrames(2);
    EXPECT_EQ(out(Break::breakWoodChairLeg), 0);
}

TEST_F(BreakEffectTest, TheCoolerTopLeavesAtItsMark) {
    GameObject* cooler = GameObject::create("cooler");
    GameObject* mark = cooler->createChild("top");
    mark->transform().setLocalPosition({0, 1.5f, 0});
    auto* death = cooler->addComponent<WaterCoolerTopDeath>();
    death->spawnTarget = mark;
    death->die();
    ASSERT_EQ(out(Break::break_cooler_top), 1);
    bool atMark = false;
    // The pool's parent holds the parked pieces as well, so only an active one counts. The cooler
    // stands at the origin, which makes the mark's local height of 1.5 its world height too.
    for (eng::Transform* t : pool->poolParent()->transform().children())
        atMark |= t->gameObject().activeSelf() && t->position() == eng::Vector3(0, 1.5f, 0);
    EXPECT_TRUE(atMark);
}

}  // namespace
}  // namespace ruckmill
