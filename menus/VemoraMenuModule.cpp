/*
 * Turns bus events into the menu's buttons, popup and outside links, and holds the test that
 * decides when the coin guy may be offered. Menu entry and the fanfare's end start delayed
 * routines; these build a widget after their wait and keep it in a handle, which doubles as the
 * record that the widget exists. Events that change the screen stop the routines before they
 * destroy widgets, so a pending one cannot put a widget back. The round counter's parity and the
 * saved visit flags choose between the promo popup and the coin guy.
 */
#include "menus/VemoraMenuModule.h"

#include <memory>
#include <string>

#include "core/Hubward.h"
#include "core/ads/VemoraAdManager.h"
#include "core/boot/AppSuspension.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/Clippy.h"
#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/resources/Resources.h"
#include "platform/services/GameService.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q3d/Q3D.h"
#include "ui/q3d/Q3DMessages.h"

namespace ruckmill {
namespace {

constexpr float SETTINGS_BUTTON_SCALE = 0.8f;
constexpr float SETTINGS_COOLDOWN = 1.f;
constexpr float MORE_GAMES_COOLDOWN = 2.f;
constexpr float LINK_BUTTON_GAP = 100.f;
const eng::Vector3 CLIPPY_VIEWPORT_POINT{0.415f, 0.015f, 4.f};

// Works on an empty handle too, so callers clear without asking first. The reset matters because
// the builders below take a non-null handle to mean that the widget is already there.
template <typename T>
void destroyWidget(eng::Handle<T>& handle) {
    T* widget = handle.get();
    Q2D::safeDestroy(widget);
    handle.reset();
}

// Without a main camera this is 0, and the buttons placed with it land at a height of about 50
// instead of near the bottom edge.
float mainOrthoSize() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->orthographicSize : 0.f;
}

bool inMenu() {
    Hubward* core = Hubward::instance();
    return core && core->state == HubwardState::Menu;
}

int roundCount() { return SaveManager::loadValueInt(DataKeys::ROUND_COUNT); }

}  // namespace

// At most one showing per round, and only with an advertisement ready. Even rounds qualify at
// once, odd ones only after the promo page was visited: if it was last shown in round 3, round 4
// passes, while round 5 needs the visit flag. The fanfare parameter has no influence.
bool Clippy::canShowCoinGuy(bool hasInterstitialReady, int /*fanfareParameter*/, int currentRound) {
    return lastRoundCoinClippyWasShown < currentRound && hasInterstitialReady &&
           (currentRound % 2 == 0 || SaveManager::loadValueBool(DataKeys::VISITED_PROMO));
}

void VemoraMenuModule::awake() {
    AppSuspension::resumingAppEvent.add(this, &VemoraMenuModule::onResume);
    subscribed_ = true;
    if (developmentPopup) allowClippyVisibility = true;
}

void VemoraMenuModule::onDestroy() {
    // The event is static and outlives the module, so a subscription left behind would call into a
    // destroyed object.
    if (subscribed_) AppSuspension::resumingAppEvent.remove(this, &VemoraMenuModule::onResume);
    subscribed_ = false;
    destroyWidget(settingsButton);
    destroyLinkButtons();
    hideClippy();
    AbstractModule::onDestroy();
}

// The button picks sign-in or leaderboard when it is built, so coming back to the app rebuilds it.
// Outside the menu the routine ends without building one.
void VemoraMenuModule::onResume() {
    destroyWidget(settingsButton);
    showSettingsButtonLater(SETTINGS_BUTTON_DELAY);
}

void VemoraMenuModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterMenu:
        case PEvent::CloseRewardLottery:
            menuEntry();
            break;
        case PEvent::ExitMenu:
        case PEvent::CoinGuyAdvertSuccessful:
            // Unlike a drag, leaving the menu also forgets the fanfare, so the next entry does not
            // wait for one.
            stopAllRoutines();
            expectingFanfare = false;
            fanfareParameter = 0;
            clearLinks();
            hideClippy();
            break;
        case PEvent::EnterGame:
            allowClippyVisibility = true;
            break;
        case PEvent::ScreenDragStarted:
            stopAllRoutines();
            hideClippy();
            clearLinks();
            break;
        case PEvent::PrepareFanfare:
            expectingFanfare = true;
            break;
        case PEvent::FanfareOver:
            fanfareEnd();
            break;
        case PEvent::FanfareParameter:
            // A payload of another type leaves the previous value in place.
            if (auto p = payloadAs<IntPEventObject>(e)) fanfareParameter = p->m_int;
            break;
        case PEvent::PreScreenShotEffects:
            stopAllRoutines();
            clearLinks();
            break;
        case PEvent::OpenSettings:
            stopAllRoutines();
            SaveManager::saveValue(DataKeys::SETTINGS_VISITED, true);
            showLinkButtons();
            break;
        case PEvent::CloseSettings:
            stopAllRoutines();
            destroyLinkButtons();
            break;
        case PEvent::ResetApplication:
            expectingFanfare = false;
            fanfareParameter = 0;
            break;
        case PEvent::OpenAppStore:
            SaveManager::saveValue(DataKeys::VISITED_RATE, true);
            openLink(STORE_PAGE);
            break;
        case PEvent::OpenFacebook:
            openLink(SOCIAL_PAGE);
            SaveManager::saveValue(DataKeys::VISITED_FACEBOOK, true);
            hideClippy();
            break;
        case PEvent::ShowPromo:
            // Counted as visited once pressed, whether or not a browser came up.
            openLink(PROMO_STORE_PAGE);
            SaveManager::saveValue(DataKeys::VISITED_PROMO, true);
            hideClippy();
            break;
        case PEvent::GPGSAuthenticationSuccess:
        case PEvent::GPGSLoggedOut:
            if (inMenu()) {
                // The old button has to go before the new routine runs, since that routine gives
                // up when it finds one standing.
                stopAllRoutines();
                destroyWidget(settingsButton);
                showSettingsButtonLater(SETTINGS_BUTTON_DELAY);
            }
            break;
        default:
            break;
    }
}

// Runs on menu entry and again when the lottery closes. On an odd round the popup's turn goes to
// the promo until its page has been visited, then to the coin guy; an even round gets neither here
// and relies on the fanfare's end for its offer.
void VemoraMenuModule::menuEntry() {
    destroyWidget(settingsButton);
    const int r = roundCount();
    // After a round the extras wait for the fanfare's end.
    if (r <= 0 || expectingFanfare) return;
    // Armed by entering a game and used up here, so going in and out of the menu between rounds
    // does not bring the popup back. An early return above leaves it armed.
    if (allowClippyVisibility) {
        allowClippyVisibility = false;
        if (r % 2 == 1) {
            if (SaveManager::loadValueBool(DataKeys::VISITED_PROMO))
                offerCoinGuyIfAllowed(r);
            else
                showClippyLater(PEvent::ShowPromo, Clippy::CLIPPY_MATERIAL_PROMO, Clippy::DEFAULT_APPEAR_DELAY);
        }
    }
    showSettingsButtonLater(SETTINGS_BUTTON_DELAY);
}

void VemoraMenuModule::fanfareEnd() {
    const int r = roundCount();
    offerCoinGuyIfAllowed(r);
    if (r > 0) showSettingsButtonLater(SETTINGS_BUTTON_DELAY);
    expectingFanfare = false;
}

void VemoraMenuModule::offerCoinGuyIfAllowed(int round) {
    // Asked afresh each time: readiness can change between two questions.
    const bool ready = VemoraAdManager::hasAnyInterstitialsReady(AdPlacement::CoinGuy);
    if (Clippy::canShowCoinGuy(ready, fanfareParameter, round))
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ShowCoinGuy));
}

void VemoraMenuModule::showSettingsButtonLater(float delay) {
    startRoutine(settingsButtonRoutine(delay), "settingsButton");
}

eng::Routine VemoraMenuModule::settingsButtonRoutine(float delay) {
    co_await eng::WaitSeconds(delay);
    // Checked after the wait, because the player may have left the menu meanwhile or another
    // routine may have built the button.
    if (!inMenu() || settingsButton.get()) co_return;
    auto* b = gameObject().addComponent<Q2DEventButton>();
    const float ortho = mainOrthoSize();
    if (eng::GameService::get().isSignedIn()) {
        b->setEvent(std::make_shared<PEventObject>(PEvent::GPGSShowLeaderBoard));
        b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::GPGSButton));
        b->setPosition({-5.f, 52.f - ortho, 0.f});
    } else {
        b->setEvent(std::make_shared<PEventObject>(PEvent::GSigninPressed));
        b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::GSignIn));
        b->setPosition({-5.f, 50.f - ortho, 0.f});
        b->setScale({SETTINGS_BUTTON_SCALE, SETTINGS_BUTTON_SCALE, SETTINGS_BUTTON_SCALE});
    }
    b->setCooldownTime(SETTINGS_COOLDOWN);
    b->tweenInBounceV2();
    settingsButton = b;
}

void VemoraMenuModule::showLinkButtons() {
    const float ortho = mainOrthoSize();
    // The handle test keeps a repeated settings event from stacking a second button on the first.
    if (!moreGamesButton.get()) {
        const Q2DSpriteFrame frame = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::VisitMoreGames);
        auto* b = gameObject().addComponent<Q2DEventButton>();
        b->setEvent(std::make_shared<PEventObject>(PEvent::ShowPromo));
        b->setEntity(frame);
        b->setCooldownTime(MORE_GAMES_COOLDOWN);
        // Half the width plus the gap: a frame 200 wide sits at x = 200, and the social button
        // mirrors it at -200 for the same width.
        b->setPosition({static_cast<float>(frame.width) / 2.f + LINK_BUTTON_GAP, 50.f - ortho, 0.f});
        b->tweenIn();
        moreGamesButton = b;
    }
    if (!socialPageButton.get()) {
        const Q2DSpriteFrame frame = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::VisitFacebook);
        auto* b = gameObject().addComponent<Q2DEventButton>();
        b->setEvent(std::make_shared<PEventObject>(PEvent::OpenFacebook));
        b->setEntity(frame);
        b->setPosition({-static_cast<float>(frame.width) / 2.f - LINK_BUTTON_GAP, 50.f - ortho, 0.f});
        b->tweenIn();
        socialPageButton = b;
    }
}

void VemoraMenuModule::destroyLinkButtons() {
    destroyWidget(moreGamesButton);
    destroyWidget(socialPageButton);
}

void VemoraMenuModule::clearLinks() {
    destroyWidget(settingsButton);
    destroyLinkButtons();
}

void VemoraMenuModule::hideClippy() {
    eng::GameObject* popup = clippyObject.get();
    Q3D::safeDestroy(popup);
    clippyObject.reset();
}

void VemoraMenuModule::openLink(const char* url) {
    // A failure is only logged and not reported to the caller, so the visit flags are saved either
    // way.
    if (!eng::LinkOpener::get().open(url)) eng::Log::warning("VemoraMenuModule: could not open ", url);
}

// The routine keeps the path's pointer, not its text, so the string must outlive the delay; a
// constant does.
void VemoraMenuModule::showClippyLater(PEvent clippyTouchEvent, const char* materialResourcePath, float delay) {
    startRoutine(showClippy(clippyTouchEvent, materialResourcePath, delay), "showClippy");
}

eng::Routine VemoraMenuModule::showClippy(PEvent clippyTouchEvent, const char* materialResourcePath, float delay) {
    co_await eng::WaitSeconds(delay);
    // A popup already on screen is reused: it stays where it is and only takes the new icon and
    // event.
    if (!clippyObject.get()) {
        eng::GameObject* camObject = eng::GameObject::find("Main Camera 3D");
        eng::Camera* cam = camObject ? camObject->getComponent<eng::Camera>() : nullptr;
        // Stays empty when the 3D camera is not found, and the popup is then created without an
        // explicit position.
        std::optional<eng::Vector3> at;
        if (cam) at = cam->viewportToWorldPoint(CLIPPY_VIEWPORT_POINT);
        clippyObject = Q3D::instantiate(CLIPPY_TEMPLATE, at);
    }
    eng::GameObject* popup = clippyObject.get();
    if (!popup) co_return;
    eng::ResourceRegistry& registry = eng::Resources::registry();
    if (registry.hasAsset<eng::Material>(materialResourcePath))
        popup->broadcastMessage(
            "setMaterial", std::make_shared<MaterialMessage>(registry.loadAsset<eng::Material>(materialResourcePath)));
    else
        eng::Log::warning("VemoraMenuModule: no icon material ", materialResourcePath, "; the popup keeps its icon");
    // Sent even when the material is missing, so the popup's touch event is set whatever icon it
    // shows.
    popup->broadcastMessage("setEvent",
                            std::make_shared<EventMessage>(std::make_shared<PEventObject>(clippyTouchEvent)));
}

}  // namespace ruckmill
