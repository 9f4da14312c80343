// The main menu's extras and the coin guy's rule: the rule's table, the menu after round 1 and round 2 with
// an advertisement provider behind the ad manager, the promo popup once per round, the sign-in button turning into the
// leaderboard's, and the outside pages being opened and recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/Clippy.h"
#include "menus/VemoraMenuModule.h"
#include "platform/os/LinkOpener.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/GameService.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/ScriptedAdService.h"
#include "ui/q3d/Q3DEventButton.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

class MenuExtrasTest : public CoreFixture {
protected:
    MenuExtrasTest() {
        content::registerContent(engine().resources());
        reset();
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->orthographic = true;
        eng::GameObject::create("Main Camera 3D")->addComponent<eng::Camera>();
        coreObject = eng::GameObject::create("Hubward");
        hub = addTestCore(
            coreObject,
            [this](Hubward& h) {
                extras = h.add<VemoraMenuModule>();
                probe = h.add<Probe>();
            },
            true);
        hub->state = HubwardState::Menu;
        providers.add("A", ScriptedAdService::NEVER);
        eng::GameObject::create("VemoraAdManager")->addComponent<VemoraAdManager>();
        // The advertising id answers a frame later, and the manager sets up on it.
        runFrames(3);
    }
    ~MenuExtrasTest() override {
        reset();
        eng::GameObject::destroy(coreObject);
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }
    static void reset() {
        Clippy::lastRoundCoinClippyWasShown = 0;
        VemoraAdManager::resetStatics();
        VemoraAdManager::registeredServices.clear();
    }
    void setAdReady(bool ready) { providers[0]->readyFromFrame = ready ? 0 : ScriptedAdService::NEVER; }

    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    int count(PEvent id) const {
        int n = 0;
        for (const auto& e : probe->received) n += e->m_event == id;
        return n;
    }
    void setRound(int32_t r) { SaveManager::saveValue(DataKeys::ROUND_COUNT, r); }
    // A round played and the menu entered after it, with its fanfare coming.
    void backFromRound(int32_t r) {
        send(PEvent::ExitMenu);
        send(PEvent::EnterGame);
        setRound(r);
        send(PEvent::PrepareFanfare);
        send(PEvent::EnterMenu);
    }
    PEvent settingsEvent() const {
        Q2DEventButton* b = extras->settingsButton.get();
        return b && b->pEventObject ? b->pEventObject->m_event : PEvent::None;
    }
    Q3DEventButton* popupButton() const {
        eng::GameObject* popup = extras->clippyObject.get();
        return popup ? popup->getComponentInChildren<Q3DEventButton>() : nullptr;
    }

    eng::GameObject* coreObject = nullptr;
    Hubward* hub = nullptr;
    VemoraMenuModule* extras = nullptr;
    Probe* probe = nullptr;
    ScriptedAdServices providers;
};

TEST_F(MenuExtrasTest, TheCoinGuyRule) {
    struct Case {
        int lastShown;
        bool ready;
        int round;
        bool visitedPromo;
        bool allowed;
    };
    const Case cases[] = {
        {0, true, 2, false, true},  {0, true, 1, false, false}, {0, true, 1, true, true},
        {0, false, 2, true, false}, {2, true, 2, true, false},  {2, true, 3, true, true},
        {2, true, 4, false, true},  {5, true, 4, true, false},  {0, true, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last " << c.lastShown << " ready " << c.ready << " round " << c.round
                                        << " promo " << c.visitedPromo);
        Clippy::lastRoundCoinClippyWasShown = c.lastShown;
        SaveManager::saveValue(DataKeys::VISITED_PROMO, c.visitedPromo);
        for (int fanfare : {0, 3, 5}) EXPECT_EQ(Clippy::canShowCoinGuy(c.ready, fanfare, c.round), c.allowed);
    }
}

TEST_F(MenuExtrasTest, WithNoRoundPlayedTheMenuHasNoExtras) {
    setRound(0);
    send(PEvent::EnterGame);
    send(PEvent::EnterMenu);
    runSeconds(3);
    EXPECT_FALSE(extras->settingsButton.get());
    EXPECT_FALSE(extras->clippyObject.get());
}

TEST_F(MenuExtrasTest, AfterRoundOneThePromoPopupComesOnTheNextPlainEntryOnce) {
    setAdReady(true);
    backFromRound(1);
    runSeconds(1);
    // The fanfare holds the extras back.
    EXPECT_FALSE(extras->settingsButton.get());
    send(PEvent::FanfareOver);
    runSeconds(0.2);
    EXPECT_FALSE(extras->settingsButton.get());
    runSeconds(0.1);
    EXPECT_EQ(settingsEvent(), PEvent::GSigninPressed);
    // Odd round, promoted game not visited: no offer, however ready the advertisement.
    EXPECT_EQ(count(PEvent::ShowCoinGuy), 0);

    // Into the shop and back: the first plain entry shows the popup 2 s later.
    send(PEvent::ExitMenu);
    EXPECT_FALSE(extras->settingsButton.get());
    send(PEvent::EnterMenu);
    runSeconds(1.9);
    EXPECT_FALSE(extras->clippyObject.get());
    runSeconds(0.2);
    ASSERT_TRUE(extras->clippyObject.get());
    Q3DEventButton* button = popupButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->pEventObject);
    EXPECT_EQ(button->pEventObject->m_event, PEvent::ShowPromo);
    eng::MeshRenderer* icon = button->gameObject().getComponent<eng::MeshRenderer>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->material, eng::Resources::registry().loadAsset<eng::Material>(Clippy::CLIPPY_MATERIAL_PROMO));
    EXPECT_EQ(count(PEvent::ShowCoinGuy), 0);

    // Leaving takes it away, and the next plain entry of the same round brings no popup.
    send(PEvent::ExitMenu);
    runFrames(2);
    EXPECT_FALSE(extras->clippyObject.get());
    send(PEvent::EnterMenu);
    runSeconds(3);
    EXPECT_FALSE(extras->clippyObject.get());
    EXPECT_EQ(settingsEvent(), PEvent::GSigninPressed);
}

TEST_F(MenuExtrasTest, AfterRoundTwoTheOfferFollowsTheRuleOnTheFanfaresEnd) {
    // The advertisement timing made the offer on entry and recorded round 2: no second offer.
    setAdReady(true);
    backFromRound(2);
    Clippy::lastRoundCoinClippyWasShown = 2;
    send(PEvent::FanfareOver);
    EXPECT_EQ(count(PEvent::ShowCoinGuy), 0);

    // Round 4: the advertisement is not ready on entry but becomes ready during the fanfare.
    setAdReady(false);
    backFromRound(4);
    runSeconds(1);
    setAdReady(true);
    send(PEvent::FanfareOver);
    EXPECT_EQ(count(PEvent::ShowCoinGuy), 1);
    // Nothing raises it on an even round's plain entry, and no promo popup comes either.
    send(PEvent::ExitMenu);
    send(PEvent::EnterMenu);
    runSeconds(3);
    EXPECT_EQ(count(PEvent::ShowCoinGuy), 1);
    EXPECT_FALSE(extras->clippyObject.get());
}

TEST_F(MenuExtrasTest, HavingVisitedThePromotedGameMakesOddRoundsEligible) {
    SaveManager::saveValue(DataKeys::VISITED_PROMO, true);
    setAdReady(true);
    backFromRound(3);
    send(PEvent::FanfareOver);
    EXPECT_EQ(count(PEvent::ShowCoinGuy), 1);
    // The first plain entry after the round offers again (the rule only remembers the timing's offers) and
    // shows no promo popup.
    send(PEvent::ExitMenu);
    send(PEvent::EnterMenu);
    EXPECT_EQ(count(PEvent::ShowCoinGuy), 2);
    runSeconds(3);
    EXPECT_FALSE(extras->clippyObject.get());
}

TEST_F(MenuExtrasTest, SigningInTurnsTheButtonIntoTheLeaderboards) {
    setRound(1);
    send(PEvent::EnterMenu);
    runSeconds(0.3);
    EXPECT_EQ(settingsEvent(), PEvent::GSigninPressed);
    // Signed in silently to the local service after an earlier yes.
    eng::GameService::Profile earlierYes;
    earlierYes.consented = true;
    writeFile(dir_ / "files" / eng::GameService::FILE_NAME, eng::GameService::format(earlierYes));
    eng::GameService& service = eng::GameService::get();
    ASSERT_TRUE(service.openLocal((dir_ / "files").string()));
    service.signInSilently();
    for (int i = 0; i < 10 && !service.isSignedIn(); ++i) runFrames(1);
    ASSERT_TRUE(service.isSignedIn());
    send(PEvent::GPGSAuthenticationSuccess);
    EXPECT_FALSE(extras->settingsButton.get());
    runSeconds(0.3);
    EXPECT_EQ(settingsEvent(), PEvent::GPGSShowLeaderBoard);
    // Outside the menu the sign-in news changes nothing.
    hub->state = HubwardState::Shop;
    send(PEvent::GPGSLoggedOut);
    runSeconds(0.3);
    EXPECT_EQ(settingsEvent(), PEvent::GPGSShowLeaderBoard);
}

TEST_F(MenuExtrasTest, OutsidePagesOpenThroughTheCheckedOpenerAndAreRecorded) {
    eng::LinkOpener& opener = eng::LinkOpener::get();
    ASSERT_EQ(opener.mode(), eng::LinkOpener::Mode::Recording);
    const size_t before = opener.recorded().size();
    setRound(1);
    send(PEvent::EnterGame);
    send(PEvent::EnterMenu);
    runSeconds(2.1);
    ASSERT_TRUE(extras->clippyObject.get());
    send(PEvent::ShowPromo);
    EXPECT_TRUE(SaveManager::loadValueBool(DataKeys::VISITED_PROMO));
    runFrames(2);
    EXPECT_FALSE(extras->clippyObject.get());
    send(PEvent::OpenFacebook);
    EXPECT_TRUE(SaveManager::loadValueBool(DataKeys::VISITED_FACEBOOK));
    send(PEvent::OpenAppStore);
    EXPECT_TRUE(SaveManager::loadValueBool(DataKeys::VISITED_RATE));
    ASSERT_EQ(opener.recorded().size(), before + 3);
    EXPECT_EQ(opener.recorded()[before], VemoraMenuModule::PROMO_STORE_PAGE);
    EXPECT_EQ(opener.recorded()[before + 1], VemoraMenuModule::SOCIAL_PAGE);
    EXPECT_EQ(opener.recorded()[before + 2], VemoraMenuModule::STORE_PAGE);

    // The settings page's link buttons.
    send(PEvent::OpenSettings);
    EXPECT_TRUE(SaveManager::loadValueBool(DataKeys::SETTINGS_VISITED));
    ASSERT_TRUE(extras->moreGamesButton.get());
    ASSERT_TRUE(extras->socialPageButton.get());
    EXPECT_EQ(extras->moreGamesButton->pEventObject->m_event, PEvent::ShowPromo);
    EXPECT_EQ(extras->socialPageButton->pEventObject->m_event, PEvent::OpenFacebook);
    EXPECT_GT(extras->moreGamesButton->position.x, 0.f);
    EXPECT_LT(extras->socialPageButton->position.x, 0.f);
    send(PEvent::CloseSettings);
    EXPECT_FALSE(extras->moreGamesButton.get());
    EXPECT_FALSE(extras->socialPageButton.get());
}

}  // namespace
}  // namespace ruckmill::test
