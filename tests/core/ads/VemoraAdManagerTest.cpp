// The advertisement manager: set-up after the advertising id's answer, the lists and their one set-up per
// provider, refused placements, the walk from the cursor with its wrap, the one-second retry on the game's
// timers (also after a round quit from the pause screen) and its cancel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ads/VemoraAdManager.h"
#include "core/util/Timer.h"
#include "platform/scene/GameObject.h"
#include "round/GameModule.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/ScriptedAdService.h"

namespace ruckmill::test {
namespace {

constexpr int64_t NEVER = ScriptedAdService::NEVER;

class VemoraAdManagerTest : public CoreFixture {
protected:
    VemoraAdManagerTest() { reset(); }
    ~VemoraAdManagerTest() override {
        if (eng::GameObject* o = managerObject.get()) eng::GameObject::destroy(o);
        runFrames(1);
        reset();
    }
    static void reset() {
        VemoraAdManager::resetStatics();
        VemoraAdManager::registeredServices.clear();
    }
    // Two providers that can both show rewarded views, as the game registers them.
    VemoraAdManager* start(int64_t readyA = NEVER, int64_t readyB = NEVER) {
        providers.add("A", readyA);
        providers.add("B", readyB);
        return startRegistered();
    }
    VemoraAdManager* startRegistered() {
        auto* m = eng::GameObject::create("VemoraAdManager")->addComponent<VemoraAdManager>();
        managerObject = &m->gameObject();
        runFrames(2);
        return m;
    }
    static ScriptedAdService* scripted(IAdService* s) { return static_cast<ScriptedAdService*>(s); }
    static void setReady(IAdService* s, bool ready) { scripted(s)->readyFromFrame = ready ? 0 : NEVER; }
    int totalShows() const {
        int n = 0;
        for (size_t i = 0; i < providers.size(); ++i) n += static_cast<int>(providers[i]->shown.size());
        return n;
    }
    int totalQueries() const {
        int n = 0;
        for (size_t i = 0; i < providers.size(); ++i) n += providers[i]->queries;
        return n;
    }

    ScriptedAdServices providers;
    eng::Handle<eng::GameObject> managerObject;
};

TEST_F(VemoraAdManagerTest, BeforeTheAdvertisingIdAnswersNothingIsServedOrArmed) {
    providers.add("A", 0);
    auto* m = eng::GameObject::create("VemoraAdManager")->addComponent<VemoraAdManager>();
    managerObject = &m->gameObject();
    EXPECT_EQ(VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::IncentivizedShown), AdDisplayResult::Fail);
    EXPECT_FALSE(VemoraAdManager::hasAnyInterstitialsReady(AdPlacement::CoinGuy));
    EXPECT_EQ(VemoraAdManager::instance(), nullptr);
    EXPECT_EQ(m->retryTimer(), nullptr);
    EXPECT_EQ(eng::GameObject::find("Timer"), nullptr);
    EXPECT_EQ(providers[0], nullptr);  // not even made yet
    runFrames(1);
    // The answer: an empty id with tracking off, then the set-up and the placements refused.
    EXPECT_EQ(VemoraAdManager::instance(), m);
    EXPECT_EQ(VemoraAdManager::advertisingId, "");
    EXPECT_FALSE(VemoraAdManager::trackingEnabled);
    EXPECT_TRUE(VemoraAdManager::adsDisabled);
    ASSERT_NE(m->retryTimer(), nullptr);
    EXPECT_FALSE(m->retryPending());
    EXPECT_TRUE(providers[0]->shown.empty());
}

TEST_F(VemoraAdManagerTest, EachProviderIsSetUpOnceAndStandsTwiceInTheShowList) {
    VemoraAdManager* m = start();
    ASSERT_EQ(m->showList().size(), 4u);
    ASSERT_EQ(m->incentivizedList().size(), 2u);
    for (size_t i = 0; i < providers.size(); ++i) {
        SCOPED_TRACE(providers[i]->getName());
        EXPECT_EQ(providers[i]->inits, 1);
        // Once in the normal half, once in the rewarded half.
        EXPECT_EQ(std::count(m->showList().begin(), m->showList().begin() + 2, providers[i]), 1);
        EXPECT_EQ(std::count(m->showList().begin() + 2, m->showList().end(), providers[i]), 1);
    }
    // A frame after the set-up, the coin guy's placement is prepared by every provider not ready (each
    // asked once per entry), and nothing else since the others are refused.
    for (size_t i = 0; i < providers.size(); ++i) {
        EXPECT_EQ(providers[i]->cached, std::vector<AdPlacement>(2, AdPlacement::CoinGuy));
    }
}

TEST_F(VemoraAdManagerTest, EveryPlacementButTheCoinGuysIsRefused) {
    VemoraAdManager* m = start(0, 0);
    for (size_t i = 0; i < providers.size(); ++i) providers[i]->cached.clear();
    struct Case {
        AdPlacement placement;
        AdDisplayResult preferred;
    };
    const Case refused[] = {{AdPlacement::Preroll, AdDisplayResult::NormalShown},
                            {AdPlacement::Startup, AdDisplayResult::NormalShown},
                            {AdPlacement::Default, AdDisplayResult::IncentivizedShown},
                            {AdPlacement::Preroll, AdDisplayResult::IncentivizedShown}};
    for (const Case& c : refused) {
        SCOPED_TRACE(static_cast<int>(c.placement));
        const int queries = totalQueries();
        EXPECT_EQ(VemoraAdManager::show(c.placement, c.preferred), AdDisplayResult::Fail);
        EXPECT_FALSE(VemoraAdManager::hasAnyInterstitialsReady(c.placement));
        VemoraAdManager::cacheInterstitials(c.placement);
        EXPECT_EQ(totalQueries(), queries);  // not a provider was asked
        EXPECT_FALSE(m->retryPending());
    }
    VemoraAdManager::showMoreApps();
    EXPECT_EQ(totalShows(), 0);
    for (size_t i = 0; i < providers.size(); ++i) EXPECT_TRUE(providers[i]->cached.empty());
    // The coin guy's is served.
    EXPECT_TRUE(VemoraAdManager::hasAnyInterstitialsReady(AdPlacement::CoinGuy));
    EXPECT_EQ(VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::IncentivizedShown),
              AdDisplayResult::IncentivizedShown);
    EXPECT_EQ(totalShows(), 1);
    EXPECT_TRUE(VemoraAdManager::showingAd);
}

TEST_F(VemoraAdManagerTest, TheRewardedWalkGoesOneCircleFromItsCursor) {
    // Positions are in the rewarded list's own (shuffled) order.
    struct Case {
        bool ready0, ready1;
        int cursor;
        int shown;  // list position shown; -1 none
        AdDisplayResult result;
        int newCursor;
    };
    const Case cases[] = {
        {true, false, 0, 0, AdDisplayResult::IncentivizedShown, 1},
        // The wrap: the one ready provider before the cursor is shown (a walk without the wrap would fail).
        {true, false, 1, 0, AdDisplayResult::IncentivizedShown, 1},
        {false, true, 0, 1, AdDisplayResult::IncentivizedShown, 0},
        {false, true, 1, 1, AdDisplayResult::IncentivizedShown, 0},
        {true, true, 1, 1, AdDisplayResult::IncentivizedShown, 0},
        {true, true, 0, 0, AdDisplayResult::IncentivizedShown, 1},
        {true, true, 2, 0, AdDisplayResult::IncentivizedShown, 1},  // taken modulo the length
        {true, true, 7, 1, AdDisplayResult::IncentivizedShown, 0},
        {false, false, 1, -1, AdDisplayResult::Fail, 1},
        {false, false, 3, -1, AdDisplayResult::Fail, 1},
    };
    VemoraAdManager* m = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ready " << c.ready0 << c.ready1 << " cursor " << c.cursor);
        const std::vector<IAdService*>& list = m->incentivizedList();
        setReady(list[0], c.ready0);
        setReady(list[1], c.ready1);
        const size_t before0 = scripted(list[0])->shown.size(), before1 = scripted(list[1])->shown.size();
        VemoraAdManager::previousINCENTIVIZED = c.cursor;
        VemoraAdManager::previosNormal = 0;
        VemoraAdManager::showingAd = false;
        EXPECT_EQ(VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::IncentivizedShown), c.result);
        EXPECT_EQ(scripted(list[0])->shown.size() - before0, c.shown == 0 ? 1u : 0u);
        EXPECT_EQ(scripted(list[1])->shown.size() - before1, c.shown == 1 ? 1u : 0u);
        EXPECT_EQ(VemoraAdManager::previousINCENTIVIZED, c.newCursor);
        EXPECT_EQ(VemoraAdManager::showingAd, c.shown >= 0);
        EXPECT_EQ(m->retryPending(), c.shown < 0);
        VemoraAdManager::abortIncomingAdDisplay();
    }
}

TEST_F(VemoraAdManagerTest, TheShowListWalkWrapsToo) {
    VemoraAdManager* m = start();
    const std::vector<IAdService*>& list = m->showList();
    // Only the provider of the first entry is ready; from cursor 3 the walk wraps to it.
    for (IAdService* s : list) setReady(s, s == list[0]);
    struct Case {
        int cursor;
        int newCursor;
    };
    // The provider stands at 0 and at one of 2 or 3; the walk stops at the first of them from the cursor.
    const int second = list[2] == list[0] ? 2 : 3;
    const Case cases[] = {{0, 1}, {1, second + 1}, {3, second == 3 ? 0 : 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        VemoraAdManager::previosNormal = c.cursor;
        EXPECT_EQ(VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::NormalShown),
                  AdDisplayResult::NormalShown);
        EXPECT_EQ(VemoraAdManager::previosNormal, c.newCursor % 4);
    }
    EXPECT_EQ(scripted(list[0])->shown.size(), 3u);
    EXPECT_FALSE(m->retryPending());
}

TEST_F(VemoraAdManagerTest, ARetryEverySecondUntilAProviderIsReady) {
    VemoraAdManager* m = start();
    ASSERT_EQ(VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::IncentivizedShown), AdDisplayResult::Fail);
    ASSERT_TRUE(m->retryPending());
    // Each attempt asks both lists: 2 rewarded entries and 4 show-list entries.
    const int perAttempt = 6;
    int queries = totalQueries();
    for (int second = 1; second <= 3; ++second) {
        SCOPED_TRACE(second);
        runSeconds(0.9);
        EXPECT_EQ(totalQueries(), queries);
        runSeconds(0.11);
        EXPECT_EQ(totalQueries(), queries + perAttempt);
        queries = totalQueries();
        EXPECT_TRUE(m->retryPending());
    }
    EXPECT_EQ(totalShows(), 0);
    // B becomes ready half-way to the next retry, which shows it and stops.
    runSeconds(0.5);
    providers[1]->readyFromFrame = eng::Time::frameCount();
    std::vector<AdViewEnd> ends;
    struct Listener : eng::Component {
        std::vector<AdViewEnd>* out = nullptr;
        void ended(AdPlacement, AdViewEnd e) { out->push_back(e); }
    };
    auto* l = eng::GameObject::create("Listener")->addComponent<Listener>();
    l->out = &ends;
    VemoraAdManager::viewEndedEvent.add(l, &Listener::ended);
    runSeconds(0.51);
    EXPECT_EQ(providers[1]->shown, std::vector<AdPlacement>{AdPlacement::CoinGuy});
    EXPECT_EQ(providers[0]->shown.size(), 0u);
    EXPECT_FALSE(m->retryPending());
    // The retry's view reaches the same path a first show's does.
    EXPECT_EQ(ends, std::vector<AdViewEnd>{AdViewEnd::Completed});
    queries = totalQueries();
    runSeconds(3);
    EXPECT_EQ(totalQueries(), queries);
    VemoraAdManager::viewEndedEvent.remove(l, &Listener::ended);
}

TEST_F(VemoraAdManagerTest, CancellingLeavesNoRetryPending) {
    VemoraAdManager* m = start();
    ASSERT_EQ(VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::IncentivizedShown), AdDisplayResult::Fail);
    runSeconds(1.5);  // one retry has run and armed the next
    ASSERT_TRUE(m->retryPending());
    VemoraAdManager::abortIncomingAdDisplay();
    EXPECT_FALSE(m->retryPending());
    const int queries = totalQueries();
    providers[0]->readyFromFrame = 0;
    runSeconds(4);
    EXPECT_EQ(totalQueries(), queries);
    EXPECT_EQ(totalShows(), 0);
    // Arming again replaces, so one request makes one pending retry.
    VemoraAdManager::show(AdPlacement::Preroll, AdDisplayResult::NormalShown);
    EXPECT_FALSE(m->retryPending());
}

TEST_F(VemoraAdManagerTest, TheRetryRunsAfterARoundQuitFromThePauseScreen) {
    makeTestCore([](Hubward& h) { h.add<GameModule>(); }, true);
    VemoraAdManager* m = start();
    // A round paused and quit from the pause screen: no resume comes, the round's end lifts the timers' pause.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::Pause));
    ASSERT_TRUE(m->retryTimer()->paused);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ExitGame));
    EXPECT_FALSE(m->retryTimer()->paused);
    // Back in the menu, the coin guy's request finds nothing and its retry shows A once it is ready.
    ASSERT_EQ(VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::IncentivizedShown), AdDisplayResult::Fail);
    providers[0]->readyFromFrame = 0;
    runSeconds(1.05);
    EXPECT_EQ(providers[0]->shown.size(), 1u);
    EXPECT_FALSE(m->retryPending());
}

}  // namespace
}  // namespace ruckmill::test
