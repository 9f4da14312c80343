// The coin guy's offer end to end in a test core with the desktop's rewarded break: the popup 2 s after the
// menu entry, the tap, the break with its countdown and close button, the lottery opening only on a
// completed view (a skip or a failed show opens nothing, a retry's completion does), no second offer in the
// same round, the break holding every touch away from the menu, and every full-screen card taking the back
// key for itself.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/ads/VemoraAdManager.h"
#include "core/dialogs/AndroidBackButton.h"
#include "core/dialogs/QuitConfirmation.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/Clippy.h"
#include "menus/CoinModule.h"
#include "menus/RewardLotteryModule.h"
#include "menus/VemoraMenuModule.h"
#include "platform/app/Screen.h"
#include "platform/input/input.h"
#include "platform/os/AlertDialog.h"
#include "platform/render/Camera.h"
#include "services/AdModule.h"
#include "services/AdServiceDesktopBreak.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/GameServiceScreens.h"
#include "services/RewardedBreak.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/DrawnText.h"
#include "tests/support/ScriptedAdService.h"
#include "tests/support/VideoClipWriter.h"
#include "tests/support/VideoTestFiles.h"
#include "ui/q2d/Q2DEventButton.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q2d/Q2DString.h"
#include "ui/q3d/Q3DEventButton.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

eng::Vector2 centre(const eng::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

class AdModuleTest : public CoreFixture {
protected:
    AdModuleTest() {
        content::registerContent(engine().resources());
        reset();
        auto source = std::make_unique<eng::ScriptedInput>();
        script = source.get();
        eng::InputSystem::get().setSource(std::move(source));
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->orthographic = true;
        eng::GameObject::create("Main Camera 3D")->addComponent<eng::Camera>();
    }
    ~AdModuleTest() override {
        if (coreObject) eng::GameObject::destroy(coreObject);
        if (eng::GameObject* m = managerObject.get()) eng::GameObject::destroy(m);
        runFrames(1);
        reset();
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }
    static void reset() {
        Clippy::lastRoundCoinClippyWasShown = 0;
        VemoraAdManager::resetStatics();
        VemoraAdManager::registeredServices.clear();
    }
    // The menu's modules in the game's order, with the ad manager over the given providers.
    void start() {
        coreObject = eng::GameObject::create("Hubward");
        hub = addTestCore(
            coreObject,
            [this](Hubward& h) {
                h.add<CoinModule>();
                lottery = h.add<RewardLotteryModule>();
                h.add<VemoraMenuModule>();
                ads = h.add<AdModule>();
                probe = h.add<Probe>();
            },
            true);
        hub->state = HubwardState::Menu;
        auto* m = eng::GameObject::create("VemoraAdManager")->addComponent<VemoraAdManager>();
        managerObject = &m->gameObject();
        runFrames(3);
        ASSERT_EQ(VemoraAdManager::instance(), m);
    }
    void startWithBreak() {
        VemoraAdManager::registeredServices.push_back(
            {[] { return std::make_unique<AdServiceDesktopBreak>(); }, true, false});
        start();
    }

    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    int count(PEvent id) const {
        int n = 0;
        for (const auto& e : probe->received) n += e->m_event == id;
        return n;
    }
    // Back from round r, the fanfare coming.
    void backFromRound(int32_t r) {
        send(PEvent::ExitMenu);
        send(PEvent::EnterGame);
        SaveManager::saveValue(DataKeys::ROUND_COUNT, r);
        send(PEvent::PrepareFanfare);
        send(PEvent::EnterMenu);
    }
    Q3DEventButton* popupButton() const {
        eng::GameObject* popup = ads->coinguyClippy.get();
        return popup ? popup->getComponentInChildren<Q3DEventButton>() : nullptr;
    }
    // The popup two seconds after the entry, and its tap (the button raises its event).
    void tapPopupWhenItComes() {
        runSeconds(1.9);
        ASSERT_FALSE(ads->coinguyClippy.get());
        runSeconds(0.2);
        Q3DEventButton* button = popupButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->pEventObject);
        ASSERT_EQ(button->pEventObject->m_event, PEvent::OpenCoinGuyAdvert);
        Hubward::dispatchEvent(button->pEventObject);
    }
    void tap(eng::Vector2 at) {
        script->tap(script->frame() + 1, 0, at);
        runFrames(4);
    }
    // A menu button in the middle of the screen, under any card, tapped once; the screen's middle.
    eng::Vector2 placeButtonInTheMiddle() {
        auto* under = coreObject->addComponent<Q2DEventButton>();
        under->setEvent(std::make_shared<PEventObject>(PEvent::OpenSettings));
        under->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton));
        under->setPosition({0.f, 0.f, 0.f});
        runFrames(2);
        const eng::Vector2 middle{static_cast<float>(eng::Screen::width()) * 0.5f,
                                  static_cast<float>(eng::Screen::height()) * 0.5f};
        tap(middle);
        return middle;
    }

    eng::ScriptedInput* script = nullptr;
    eng::GameObject* coreObject = nullptr;
    eng::Handle<eng::GameObject> managerObject;
    Hubward* hub = nullptr;
    RewardLotteryModule* lottery = nullptr;
    AdModule* ads = nullptr;
    Probe* probe = nullptr;
    ScriptedAdServices providers;
};

TEST_F(AdModuleTest, ACompletedBreakOpensTheLotteryAndTheRoundGetsNoSecondOffer) {
    startWithBreak();
    backFromRound(2);
    tapPopupWhenItComes();
    runFrames(2);
    EXPECT_FALSE(ads->coinguyClippy.get());
    RewardedBreak* card = RewardedBreak::current();
    ASSERT_NE(card, nullptr);
    // Nothing yet: the success waits for the view's end.
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 0);
    EXPECT_FALSE(Hubward::updateTouches);
    // The menu's 3D layer would draw over the card: it is hidden while the card is up.
    ASSERT_NE(Hubward::ui3DCamera(), nullptr);
    EXPECT_FALSE(Hubward::ui3DCamera()->enabled());
    EXPECT_EQ(card->countdownText(), "REWARD IN 5");
    runSeconds(2.5);
    EXPECT_EQ(card->countdownText(), "REWARD IN 3");
    // The close button's place does nothing before the countdown ends.
    tap(centre(RewardedBreak::closeArea()));
    ASSERT_EQ(RewardedBreak::current(), card);
    EXPECT_FALSE(card->closable());
    runSeconds(2.5);
    ASSERT_TRUE(card->closable());
    EXPECT_EQ(card->countdownText(), RewardedBreak::DONE_TEXT);
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 0);
    tap(centre(RewardedBreak::closeArea()));
    EXPECT_EQ(RewardedBreak::current(), nullptr);
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 1);
    EXPECT_TRUE(Hubward::ui3DCamera()->enabled());
    EXPECT_TRUE(Hubward::updateTouches);
    runSeconds(0.6);
    EXPECT_TRUE(lottery->isOpen());

    // Shop and back in the same round count: no second offer.
    send(PEvent::ExitMenu);
    send(PEvent::EnterMenu);
    runSeconds(3);
    EXPECT_FALSE(ads->coinguyClippy.get());
    EXPECT_EQ(Clippy::lastRoundCoinClippyWasShown, 2);
}

TEST_F(AdModuleTest, ASkippedBreakOpensNothing) {
    startWithBreak();
    backFromRound(2);
    tapPopupWhenItComes();
    runSeconds(2);
    RewardedBreak* card = RewardedBreak::current();
    ASSERT_NE(card, nullptr);
    card->back();  // the back key during the countdown
    runFrames(2);
    EXPECT_EQ(RewardedBreak::current(), nullptr);
    EXPECT_TRUE(Hubward::updateTouches);
    runSeconds(1);
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 0);
    EXPECT_FALSE(lottery->isOpen());
}

TEST_F(AdModuleTest, TheBreakTakesEveryTouch) {
    startWithBreak();
    const eng::Vector2 middle = placeButtonInTheMiddle();
    ASSERT_EQ(count(PEvent::OpenSettings), 1) << "the button takes a tap in the middle";
    ads->developmentBreak = true;
    SaveManager::saveValue(DataKeys::ROUND_COUNT, int32_t{1});
    send(PEvent::EnterMenu);
    ASSERT_NE(RewardedBreak::current(), nullptr);
    tap(middle);
    runSeconds(5.1);
    tap(middle);
    EXPECT_EQ(count(PEvent::OpenSettings), 1);
    ASSERT_NE(RewardedBreak::current(), nullptr);
    tap(centre(RewardedBreak::closeArea()));
    ASSERT_EQ(RewardedBreak::current(), nullptr);
    // The same tap reaches the button once the card (and the lottery its completed view opened) is gone.
    runSeconds(0.6);
    ASSERT_TRUE(lottery->isOpen());
    send(PEvent::CloseRewardLottery);
    runSeconds(1);
    ASSERT_FALSE(lottery->isOpen());
    tap(middle);
    EXPECT_EQ(count(PEvent::OpenSettings), 2);
}

TEST_F(AdModuleTest, TheHouseVideoTakesEveryTouchToo) {
    eng::test::ClipFolder folder("ruckmill-video-touches");
    const std::string clip = folder.path("clip.mp4");
    ASSERT_TRUE(eng::test::writeClip(clip, eng::test::ClipRecipe{}));
    start();
    const eng::Vector2 middle = placeButtonInTheMiddle();
    ASSERT_EQ(count(PEvent::OpenSettings), 1) << "the button takes a tap in the middle";
    CrossPromoVideoPlayer::showPlayer(clip, "https://store.example.com/app");
    runFrames(2);
    // During the video and on its end panel.
    tap(middle);
    runSeconds(2.5);
    ASSERT_TRUE(CrossPromoVideoPlayer::instance()->endPanelShown());
    tap(middle);
    EXPECT_EQ(count(PEvent::OpenSettings), 1);
    tap(centre(CrossPromoVideoPlayer::closeArea()));
    ASSERT_EQ(CrossPromoVideoPlayer::instance(), nullptr);
    tap(middle);
    EXPECT_EQ(count(PEvent::OpenSettings), 2);
}

TEST_F(AdModuleTest, AFullScreenCardHidesTheMenusTextsUntilItGoes) {
    eng::test::ClipFolder folder("ruckmill-video-texts");
    const std::string clip = folder.path("clip.mp4");
    ASSERT_TRUE(eng::test::writeClip(clip, eng::test::ClipRecipe{}));
    struct Card {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
        std::function<void()> close;
    };
    const Card cards[] = {
        {"rewarded break", [] { RewardedBreak::open(AdPlacement::CoinGuy); },
         [] { return RewardedBreak::current() != nullptr; }, [] { RewardedBreak::current()->back(); }},
        {"house video", [&clip] { CrossPromoVideoPlayer::showPlayer(clip, ""); },
         [] { return CrossPromoVideoPlayer::instance() != nullptr; },
         [] { CrossPromoVideoPlayer::instance()->Ui_click_Hide(); }},
    };
    startWithBreak();
    auto text = [](const char* s, float y) {
        return Q2D::createString<Q2DString>(s, {0.f, y, 0.f}, 0.5f, FAlign::CENTER, FAlign::CENTER, FontColor::Gold,
                                            -1.f);
    };
    for (const Card& card : cards) {
        SCOPED_TRACE(card.name);
        // The wing's best result and the result roll, in the middle and at the bottom, where the cards are.
        Q2DString* wing = text("0", 0.f);
        Q2DString* roll = text("$232", -300.f);
        ASSERT_TRUE(wing && roll);
        runFrames(2);
        const std::vector<eng::Vector3> wingBefore = drawnGlyphs(*wing);
        ASSERT_EQ(wingBefore.size(), 4u);
        ASSERT_EQ(drawnGlyphs(*roll).size(), 16u);
        card.open();
        runSeconds(0.5);
        ASSERT_TRUE(card.isOpen());
        EXPECT_TRUE(drawnGlyphs(*wing).empty());
        EXPECT_TRUE(drawnGlyphs(*roll).empty());
        EXPECT_GT(drawnGlyphCount(), 0) << "the card's own texts";
        // A banner that comes and a roll that goes on meanwhile stay under the card as well.
        Q2DString* banner = text("TUTORIAL COMPLETED", 300.f);
        roll->setText("$250");
        runFrames(2);
        EXPECT_TRUE(drawnGlyphs(*banner).empty());
        EXPECT_TRUE(drawnGlyphs(*roll).empty());
        card.close();
        runFrames(2);
        ASSERT_FALSE(card.isOpen());
        EXPECT_EQ(drawnGlyphs(*wing), wingBefore);
        EXPECT_EQ(drawnGlyphs(*roll).size(), 16u);
        EXPECT_EQ(drawnGlyphs(*banner).size(), 4u * 17u);
        for (Q2DString* s : {wing, roll, banner}) s->destroy();
        runFrames(1);
        EXPECT_EQ(drawnGlyphCount(), 0) << "the card took its texts with it";
    }
}

TEST_F(AdModuleTest, AFullScreenCardTakesTheBackKeyAndTheMenuHearsTheNextPress) {
    eng::test::ClipFolder folder("ruckmill-video-back");
    const std::string clip = folder.path("clip.mp4");
    ASSERT_TRUE(eng::test::writeClip(clip, eng::test::ClipRecipe{}));
    struct Card {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };
    GameServiceScreens* screens = nullptr;
    const Card cards[] = {
        {"rewarded break", [] { RewardedBreak::open(AdPlacement::CoinGuy); },
         [] { return RewardedBreak::current() != nullptr; }},
        {"house video", [&clip] { CrossPromoVideoPlayer::showPlayer(clip, ""); },
         [] { return CrossPromoVideoPlayer::instance() != nullptr; }},
        {"leaderboard", [&screens] { screens->onShowScreen(eng::ServiceScreen::Leaderboard, ""); },
         [&screens] { return screens->isOpen(); }},
        {"achievements", [&screens] { screens->onShowScreen(eng::ServiceScreen::Achievements, ""); },
         [&screens] { return screens->isOpen(); }},
    };
    AndroidBackButton::resetStatics();
    startWithBreak();
    screens = GameServiceScreens::attachTo(*coreObject);
    eng::GameObject::create("AndroidBackButton")->addComponent<AndroidBackButton>();
    QuitConfirmation::enableQuittingWithBackButton();  // as the menu does once a round was played
    eng::AlertDialog& alert = eng::AlertDialog::get();
    auto pressBack = [this] {
        script->keyDown(script->frame() + 1, eng::BACK_KEY).keyUp(script->frame() + 2, eng::BACK_KEY);
        runFrames(3);
    };
    for (const Card& card : cards) {
        SCOPED_TRACE(card.name);
        runSeconds(0.6);
        card.open();
        runSeconds(0.5);
        ASSERT_TRUE(card.isOpen());
        pressBack();
        EXPECT_FALSE(card.isOpen()) << "the press closes the card";
        EXPECT_FALSE(alert.isOpen()) << "and nothing else";
        EXPECT_TRUE(Hubward::updateTouches);
        runSeconds(0.6);
        pressBack();
        ASSERT_TRUE(alert.isOpen()) << "the next press is the menu's again";
        EXPECT_EQ(alert.title(), QuitConfirmation::TITLE);
        alert.scriptAnswer(QuitConfirmation::CANCEL);
        runFrames(1);
        ASSERT_FALSE(alert.isOpen());
    }
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 0) << "the break was skipped, not completed";
    EXPECT_FALSE(lottery->isOpen());
    QuitConfirmation::disableQuittingWithBackButton();
    AndroidBackButton::resetStatics();
}

TEST_F(AdModuleTest, AFailedShowOpensNothingAndARetrysCompletionOpensTheLottery) {
    providers.add("A", 0);
    start();
    providers[0]->failToShow = true;
    backFromRound(2);
    tapPopupWhenItComes();
    runSeconds(1);
    EXPECT_EQ(providers[0]->shown.size(), 1u);
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 0);

    // Next round, nothing ready at the tap: the retry finds A ready two seconds later and its completed
    // view opens the lottery.
    providers[0]->failToShow = false;
    providers[0]->readyFromFrame = ScriptedAdService::NEVER;
    backFromRound(4);
    send(PEvent::FanfareOver);
    // Not ready on entry: the check asks the providers to prepare and makes no offer; the menu's own trigger
    // comes once it is ready.
    EXPECT_FALSE(providers[0]->cached.empty());
    providers[0]->readyFromFrame = 0;
    send(PEvent::ShowCoinGuy);
    runSeconds(2.1);
    ASSERT_NE(popupButton(), nullptr);
    providers[0]->readyFromFrame = ScriptedAdService::NEVER;
    Hubward::dispatchEvent(popupButton()->pEventObject);
    runSeconds(1.5);
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 0);
    providers[0]->readyFromFrame = 0;
    runSeconds(1);
    EXPECT_EQ(providers[0]->shown.size(), 2u);
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 1);

    // A retry that shows after the menu was left pays nothing: leaving cancelled it.
    providers[0]->readyFromFrame = ScriptedAdService::NEVER;
    VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::IncentivizedShown);
    send(PEvent::ExitMenu);
    providers[0]->readyFromFrame = 0;
    runSeconds(2);
    EXPECT_EQ(providers[0]->shown.size(), 2u);
    EXPECT_EQ(count(PEvent::CoinGuyAdvertSuccessful), 1);
}

}  // namespace
}  // namespace ruckmill::test
