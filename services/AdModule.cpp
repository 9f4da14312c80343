/*
 * Turns menu events into a delayed popup, a touch on the popup into an ad request, and the end of
 * the view into a success event on the bus. The steps are linked by events and two pieces of state
 * rather than by direct calls: coinguyClippy holds the live popup, and awaitingReward marks a
 * request whose end still counts. Cancelling therefore means clearing both, along with the routine
 * that may still be waiting to create the popup.
 */
#include "services/AdModule.h"

#include <memory>

#include "core/Hubward.h"
#include "core/ads/VemoraAdManager.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/Clippy.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "ui/q3d/Q3D.h"
#include "ui/q3d/Q3DMessages.h"

namespace ruckmill {
namespace {

const eng::Vector3 COIN_GUY_VIEWPORT_POINT{0.415f, 0.015f, 4.f};

// Without a core object this answers false, so no reward is raised during shutdown or before boot.
bool inMenu() {
    Hubward* core = Hubward::instance();
    return core && core->state == HubwardState::Menu;
}

}  // namespace

void AdModule::awake() {
    // Removing before adding keeps one registration, so a view's end is handled once even if awake
    // runs again.
    VemoraAdManager::viewEndedEvent.removeThenAdd(this, &AdModule::onViewEnded);
    subscribed_ = true;
}

void AdModule::onDestroy() {
    if (subscribed_) VemoraAdManager::viewEndedEvent.remove(this, &AdModule::onViewEnded);
    subscribed_ = false;
    hidePopup();
    AbstractModule::onDestroy();
}

void AdModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterMenu:
            coinGuyCheck();
            // The flag is cleared before the request, so one setting of it opens one advertisement
            // and later menu entries behave normally.
            if (developmentBreak) {
                developmentBreak = false;
                openCoinGuyAdvert();
            }
            break;
        case PEvent::ExitMenu:
            hidePopup();
            awaitingReward = false;
            VemoraAdManager::abortIncomingAdDisplay();
            break;
        case PEvent::EnterLevelSelection:
            // Reset here but not on ExitMenu, so a value received after leaving the menu is still
            // there for the check on the next menu entry.
            fanfareParameter = 0;
            awaitingReward = false;
            VemoraAdManager::abortIncomingAdDisplay();
            hidePopup();
            break;
        case PEvent::FanfareParameter:
            if (auto p = payloadAs<IntPEventObject>(e)) fanfareParameter = p->m_int;
            break;
        case PEvent::OpenCoinGuyAdvert:
            openCoinGuyAdvert();
            break;
        case PEvent::AdsRemoved:
            adsDisabled = true;
            break;
        case PEvent::ShowCoinGuy:
            showCoinGuyLater();
            break;
        default:
            break;
    }
}

void AdModule::coinGuyCheck() {
    bool ready = VemoraAdManager::hasAnyInterstitialsReady(AdPlacement::CoinGuy);
    // The answer in ready is from before this request, so an advertisement cached now can help a
    // later check but not this one.
    if (!ready) VemoraAdManager::cacheInterstitials(AdPlacement::CoinGuy);
    const int r = SaveManager::loadValueInt(DataKeys::ROUND_COUNT);
    if (!Clippy::canShowCoinGuy(ready, fanfareParameter, r)) return;
    // Recorded when the popup is scheduled, not when it appears: leaving the menu during the delay
    // still leaves this round noted.
    Clippy::lastRoundCoinClippyWasShown = r;
    showCoinGuyLater();
}

void AdModule::openCoinGuyAdvert() {
    // The success waits for the view's end, which may come from this request or from a retry of it.
    awaitingReward = true;
    // The flag must be set before this call, because a service may report the end from inside it;
    // AdServiceDesktopBreak does so when it is not ready. Set afterwards, the flag would outlive a
    // view that has already ended.
    const AdDisplayResult r = VemoraAdManager::show(AdPlacement::CoinGuy, AdDisplayResult::IncentivizedShown);
    if (r == AdDisplayResult::Fail && !VemoraAdManager::instance()) awaitingReward = false;
    hidePopup();
}

void AdModule::onViewEnded(AdPlacement placement, AdViewEnd end) {
    // Ends of other placements are ignored, as is a coin-guy view whose wait was cancelled by
    // leaving the menu.
    if (placement != AdPlacement::CoinGuy || !awaitingReward) return;
    awaitingReward = false;
    if (end != AdViewEnd::Completed) {
        eng::Log::info("AdModule: the rewarded view was ", end == AdViewEnd::Skipped ? "skipped" : "not shown",
                       "; no lottery");
        return;
    }
    if (!inMenu()) return;
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::CoinGuyAdvertSuccessful));
}

void AdModule::hidePopup() {
    // Stopping the routines comes first: a popup still in its delay would otherwise appear after
    // it had been hidden.
    stopAllRoutines();
    eng::GameObject* popup = coinguyClippy.get();
    Q3D::safeDestroy(popup);
    coinguyClippy.reset();
}

void AdModule::showCoinGuyLater() { startRoutine(coinGuyPopup(COIN_GUY_DELAY), "coinGuyPopup"); }

eng::Routine AdModule::coinGuyPopup(float delay) {
    co_await eng::WaitSeconds(delay);
    // A popup that is still alive is reused, so a second trigger hands it the event again instead
    // of stacking another one.
    if (!coinguyClippy.get()) {
        eng::GameObject* camObject = eng::GameObject::find("Main Camera 3D");
        eng::Camera* cam = camObject ? camObject->getComponent<eng::Camera>() : nullptr;
        std::optional<eng::Vector3> at;
        if (cam) at = cam->viewportToWorldPoint(COIN_GUY_VIEWPORT_POINT);
        coinguyClippy = Q3D::instantiate(COIN_GUY_TEMPLATE, at);
    }
    eng::GameObject* popup = coinguyClippy.get();
    if (!popup) co_return;
    popup->broadcastMessage("setEvent",
                            std::make_shared<EventMessage>(std::make_shared<PEventObject>(PEvent::OpenCoinGuyAdvert)));
}

}  // namespace ruckmill
