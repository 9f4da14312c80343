/*
 * Keeps a logo sprite up while the game loads and moves the load along one step at a time, each
 * completion event on the bus starting the next step. The game state's completion shows the logo
 * and asks for the rooms, the rooms' completion asks for the audio, and the audio's completion
 * starts the way out. The two routines share the sprite's id, so the logo has to be added before
 * endSplash can shrink and remove it.
 */
#include "game/boot/SplashModule.h"

#include <algorithm>

#include "core/Hubward.h"
#include "core/boot/BootupTimer.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "pickups/CoinSpawner.h"
#include "pickups/PowerupSpawner.h"
#include "platform/render/Camera.h"
#include "ui/q2d/Q2D.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

std::string SplashModule::introMovieFile(int boots, int screenWidth, int screenHeight) {
    if (boots > 1) return {};
    // The longer side decides, so turning the screen changes nothing: 768 by 1024 gives the large
    // file, 960 by 640 the small one.
    return std::max(screenWidth, screenHeight) < INTRO_MOVIE_LARGE_FROM ? INTRO_MOVIE_SMALL : INTRO_MOVIE_LARGE;
}

void SplashModule::start() {
    setMainCameraClearsColour(true);
    spriteEngine = Q2D::spriteEngine();
}

void SplashModule::setMainCameraClearsColour(bool colour) {
    // Color wipes the picture before the camera draws; Depth keeps what was drawn before it.
    if (eng::Camera* cam = eng::Camera::main())
        cam->clearFlags = colour ? eng::CameraClearFlags::Color : eng::CameraClearFlags::Depth;
}

void SplashModule::handleEvent(const PEventPtr& thisEvent) {
    switch (thisEvent->m_event) {
        case PEvent::EnterSplash:
            setMainCameraClearsColour(true);
            HubwardLoadToSplashComplete.raise();
            break;
        case PEvent::ExitSplash:
            setMainCameraClearsColour(false);
            break;
        case PEvent::LoadStateGameComplete:
            startRoutine(showLogo(), "showLogo");
            break;
        case PEvent::LoadStateRoomsComplete:
            Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateAudio));
            break;
        case PEvent::LoadStateAudioComplete:
            startRoutine(endSplash(), "endSplash");
            break;
        default:
            break;
    }
}

eng::Routine SplashModule::showLogo() {
    // The sprite engine may not have existed yet when start asked for it. If there is still none,
    // loading goes on without a logo.
    if (!spriteEngine) spriteEngine = Q2D::spriteEngine();
    if (spriteEngine)
        animateFrameId = spriteEngine->addSprite({0.f, 0.f, 0.f}, Q2DSpriteFrames::getFrame(Q2DSpriteFrames::MenuLogo));
    co_await eng::WaitSeconds(0.1f);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateRooms));
}

eng::Routine SplashModule::endSplash() {
    if (spriteEngine)
        spriteEngine->addTweenToSprite(animateFrameId, TweenProperty::scale, TweenStyle::in_quad, {1.f, 1.f, 1.f},
                                       {0.f, 0.f, 0.f}, 0.3f, 0.f);
    // Longer than the 0.3 s shrink, so the sprite is removed only after it has reached zero size.
    co_await eng::WaitSeconds(0.5f);
    if (spriteEngine) {
        spriteEngine->removeTweens(animateFrameId);
        spriteEngine->removeSprite(animateFrameId);
    }
    animateFrameId = -1;
    BootupTimer::end();
    Hubward* core = Hubward::instance();
    if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) != 0) {
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::SplashEndingWithAd));
        co_await eng::WaitSeconds(0.55f);
        // The core is looked up again because it may have gone during the wait. The other branch
        // does not wait, so the pointer taken above still serves there.
        if (Hubward* now = Hubward::instance()) now->changeStateTo(HubwardState::Menu);
    } else {
        // This path enters the round without passing through the menu, so powerups and coins are
        // allowed before the state changes.
        PowerupSpawner::powerupsEnabled = true;
        CoinSpawner::setCoinsAllowed(true);
        if (core) core->changeStateTo(HubwardState::Game);
    }
}

}  // namespace ruckmill
