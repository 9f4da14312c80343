/*
 * Makes the menu character and plays its clips in answer to bus events, announcing the name of
 * each clip on the bus. Some events fade straight to a clip; others start a routine that waits out
 * one clip before moving the character or playing the next. Between events, update fills the time
 * with random idle clips, held back by the `idle` flag and the time of the next idle pick, which
 * the transitions and fanfares set. A clip the character lacks is skipped and counts as zero
 * seconds long, so the routines still run to their end.
 */
#include "menus/AvatarModule.h"

#include <array>
#include <memory>

#include "core/Hubward.h"
#include "core/util/Vector.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {

namespace {

// Clips named neither here nor as the ping-pong clip keep the wrap mode they come with. A new clip
// that should stop after one pass has to be added to this list.
constexpr std::array<const char*, 17> ONCE_CLIPS = {
    "menuUnpause",        "menuTransitionIn", "menuTransitionOut",    "gameScore1",         "gameScoreFrenzy",
    "menuCountdown",      "menuEnterWelcome", "menuIdleSpecial1",     "menuIdleSpecial2",   "menuBoostSelected",
    "menuNoCoins",        "menuScoring",      "menuFanfareHighscore", "menuFanfareNormal1", "menuFanfareNormal2",
    "menuFanfareNormal3", "menuFanfareRich"};
constexpr const char* PING_PONG_CLIP = "menuTutorialLoop";

void announce(const std::string& clip) {
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::AvatarAnimation, clip));
}

void post(AvatarModule& module, float delay, PEvent id) {
    module.dispatchDelayedEvent(delay, std::make_shared<PEventObject>(id));
}

}  // namespace

// The first part of the path is searched for among the scene's objects and the rest below the
// object found: "a/b/c" finds "a" and then "b/c" under it. A path without a slash gives the root
// itself, and a missing root gives null.
eng::Transform* AvatarModule::findBone(const char* path) {
    std::string_view p = path;
    size_t slash = p.find('/');
    eng::GameObject* root = eng::GameObject::find(p.substr(0, slash));
    if (!root) return nullptr;
    return slash == std::string_view::npos ? &root->transform() : root->transform().find(p.substr(slash + 1));
}

void AvatarModule::awake() {
    eng::GameObject* a = Q3D::instantiateRaw(TEMPLATE);
    if (!a) {
        eng::Log::warning("the menu character '", TEMPLATE, "' could not be made; the menu goes on without it");
        // Everything this module does needs the character, so without one it removes itself.
        eng::GameObject::destroy(this);
        return;
    }
    avatar = a;
    // Halfway across and 80 % of the way up: on a screen of 1000 by 2000 pixels this is the point
    // (500, 1600). The countdown turns the head towards it.
    if (eng::Camera* main = eng::Camera::main()) restLookPosition = main->viewportToScreenPoint({0.5f, 0.8f, 0.f});
    if (eng::Transform* head = findBone(HEAD_PATH)) avatarHead = &head->gameObject();
    // Has to be read before the scale is set to zero below, because menuTransition uses it to
    // bring the character back to full size.
    originalScale = a->transform().localScale();
    // Invisible until the first menu transition.
    a->transform().setLocalScale({0.f, 0.f, 0.f});
    eng::Animation* anim = animation();
    if (!anim) {
        eng::Log::warning("the menu character has no animation; it stands still");
        return;
    }
    for (const char* name : ONCE_CLIPS) {
        if (eng::AnimationState* s = anim->state(name))
            s->setWrapMode(eng::WrapMode::Once);
        else
            eng::Log::warning("the menu character has no clip '", name, "'; it is skipped where it would play");
    }
    if (eng::AnimationState* s = anim->state(PING_PONG_CLIP))
        s->setWrapMode(eng::WrapMode::PingPong);
    else
        eng::Log::warning("the menu character has no clip '", PING_PONG_CLIP, "'");
}

eng::Animation* AvatarModule::animation() const {
    eng::GameObject* a = avatar.get();
    return a ? a->getComponent<eng::Animation>() : nullptr;
}

bool AvatarModule::hasClip(const std::string& name) const {
    eng::Animation* anim = animation();
    return anim && anim->hasClip(name);
}

// The zero for a missing clip lets callers wait on the result without checking first.
float AvatarModule::clipLength(const std::string& name) const {
    return hasClip(name) ? animation()->clipLength(name) : 0.f;
}

void AvatarModule::crossFadeAnimation(const std::string& name, float fadeLength) {
    // Leaving before the announcement means listeners do not hear of a clip that cannot play.
    if (!hasClip(name)) return;
    animation()->crossFade(name, fadeLength);
    announce(name);
}

void AvatarModule::playAnimation(const std::string& name) {
    if (!hasClip(name)) return;
    animation()->play(name);
    announce(name);
}

void AvatarModule::crossFadeQueuedAnimation(const std::string& name, float fadeLength) {
    if (!hasClip(name)) return;
    animation()->crossFadeQueued(name, fadeLength);
    // Announced when the clip is queued, which is before it is seen.
    announce(name);
}

// The name is taken by value because the routine outlives the call: idleStep passes a local
// string, and a reference to it would be dead once the delay is over.
eng::Routine AvatarModule::playAnimation(std::string name, float delay) {
    co_await eng::WaitSeconds(delay);
    playAnimation(name);
}

void AvatarModule::showAvatar() {
    eng::GameObject* a = avatar.get();
    if (a && !a->activeSelf()) a->setActive(true);
}

void AvatarModule::hideAvatar() {
    eng::GameObject* a = avatar.get();
    // For a character already hidden this returns early, so routines are stopped only by the call
    // that actually hides it.
    if (!a || !a->activeSelf()) return;
    a->setActive(false);
    stopAllRoutines();
}

void AvatarModule::handleEvent(const PEventPtr& thisEvent) {
    switch (thisEvent->m_event) {
        case PEvent::EnterMenu:
        case PEvent::CloseRewardLottery:
            stepOn(true);
            showAvatar();
            stopAllRoutines();
            // The flag is handed over before the next line clears it, so one PrepareFanfare
            // affects one menu entry.
            startRoutine(menuTransition(prepareFanfare), "menuTransition");
            prepareFanfare = false;
            break;
        case PEvent::ExitMenu:
        case PEvent::CoinGuyAdvertSuccessful:
            stepOn(false);
            // A menu transition still under way would otherwise move the character back to its
            // menu place after the round transition has begun.
            stopAllRoutines();
            startRoutine(roundTransition(), "roundTransition");
            break;
        case PEvent::EnterShop:
        case PEvent::StartGame:
        case PEvent::Resume:
            stepOn(false);
            hideAvatar();
            break;
        case PEvent::ExitGame:
            stepOn(true);
            showAvatar();
            break;
        case PEvent::Pause:
            stepOn(true);
            showAvatar();
            crossFadeAnimation("menuPauseLoop", 3.f);
            break;
        case PEvent::StartCountdown:
            startRoutine(countdown(), "countdown");
            break;
        case PEvent::StartUpdatingScores:
            crossFadeAnimation("menuScoring", 0.1f);
            break;
        case PEvent::PrepareFanfare:
            prepareFanfare = true;
            break;
        case PEvent::Fanfare: {
            // A payload of another class still gets a fanfare, the plain one, so the menu is not left waiting.
            auto p = payloadAs<IntPEventObject>(thisEvent);
            fanfare(p ? p->m_int : 0);
            break;
        }
        case PEvent::DiscButtonPress:
            stopAllRoutines();
            // Keeps idleStep from replacing the hold pose while the disc is pressed; a release
            // outside the disc turns idling on again.
            idle = false;
            crossFadeAnimation("menuTapHoldLoop", 0.6f);
            break;
        case PEvent::DiscButtonReleaseOutside:
            idle = true;
            crossFadeAnimation("menuIdleLoop1", 0.2f);
            break;
        case PEvent::ResetApplication:
            stopAllRoutines();
            startRoutine(splashTransition(), "splashTransition");
            break;
        default:
            break;
    }
}

eng::Routine AvatarModule::menuTransition(bool withFanfare) {
    crossFadeAnimation("menuTransitionOut", 0.1f);
    co_await eng::WaitSeconds(clipLength("menuTransitionOut"));
    if (eng::GameObject* a = avatar.get()) {
        // Place and size change between the two clips, so the jump falls where one pose gives way
        // to the next.
        a->transform().setPosition(inMenuPosition);
        a->transform().setLocalScale(originalScale);
    }
    playAnimation("menuTransitionIn");
    co_await eng::WaitSeconds(clipLength("menuTransitionIn"));
    if (withFanfare) {
        // It waits in this pose for the score roll and the fanfare.
        crossFadeAnimation("menuCoining", 0.1f);
    } else {
        playAnimation("menuEnterWelcome");
        idle = true;
        // The first idle clip is due 0.4 s before the welcome ends, which leaves room for the
        // cross-fade. A welcome of 3 s started at time 10 gives 12.6.
        nextIdleAnimationTime = eng::Time::time() + clipLength("menuEnterWelcome") - 0.4f;
    }
}

eng::Routine AvatarModule::roundTransition() {
    crossFadeAnimation("menuTransitionOut", 0.1f);
    co_await eng::WaitSeconds(clipLength("menuTransitionOut"));
    if (eng::GameObject* a = avatar.get()) {
        // The character is placed for the round before it is switched off, so when Pause shows it
        // again it already stands there at half size. Switching it off comes last because the out
        // clip has to be seen first.
        a->transform().setPosition(inGamePosition);
        a->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        a->setActive(false);
    }
}

eng::Routine AvatarModule::splashTransition() {
    crossFadeAnimation("menuTransitionOut", 0.1f);
    co_await eng::WaitSeconds(clipLength("menuTransitionOut"));
    if (eng::GameObject* a = avatar.get()) a->transform().setLocalScale({0.f, 0.f, 0.f});
    idle = false;
}

eng::Routine AvatarModule::countdown() {
    if (!hasClip("menuCountdown")) co_return;
    crossFadeAnimation("menuCountdown", 0.4f);
    co_await eng::WaitSeconds(clipLength("menuCountdown"));
    playAnimation("gameIdleLoop1");
    // One call is one step of the turn and not the whole of it, since lookAt moves by a share that
    // depends on the frame time.
    lookAt(restLookPosition);
}

void AvatarModule::lookAt(eng::Vector3 touchPosition) {
    eng::Camera* cam = eng::Camera::main();
    eng::GameObject* headObject = avatarHead.get();
    if (!cam || !headObject) return;
    eng::Transform& head = headObject->transform();
    eng::Vector3 w = cam->screenToWorldPoint(touchPosition);
    // Lowers the point by 500 and mirrors it through the origin: (100, 700, 5) becomes (-100,
    // -200, -5).
    eng::Vector3 t = eng::Vector3{w.x, w.y - 500.f, w.z} * -1.f;
    // The zero rotation it starts with would blend from nothing: the first step starts where the head is.
    if (prevRotation == eng::Quaternion::identity() || eng::Quaternion::dot(prevRotation, prevRotation) < 1e-6f)
        prevRotation = head.rotation();
    eng::Vector3 at = head.position();
    // The depth is always 400 beyond the head, so only x and y of the mirrored point steer the
    // gaze.
    eng::Vector3 forward = eng::Vector3{t.x, t.y, at.z + 400.f} - at;
    eng::Quaternion target = eng::Quaternion::lookRotation(forward, Vector::right);
    // The blend goes on from the stored rotation because the playing clip may have turned the head
    // since the last step. With a lookSpeed of 6 and a frame of 1/60 s, a step covers a tenth of
    // the remaining turn.
    prevRotation = eng::Quaternion::slerp(prevRotation, target, eng::Time::deltaTime() * lookSpeed);
    head.setRotation(prevRotation);
}

void AvatarModule::fanfare(int parameter) {
    // The upper bound is excluded, so this gives 1 to 3, one for each of the normal clips. The
    // number is drawn for every fanfare, even when the parameter picks another clip, so moving the
    // call would shift the random numbers that follow.
    int k = eng::Random::range(1, 4);
    std::string clip = parameter == 3   ? "menuFanfareRich"
                       : parameter == 5 ? "menuFanfareHighscore"
                                        : "menuFanfareNormal" + std::to_string(k);
    crossFadeAnimation(clip, parameter == 3 ? 0.2f : 0.3f);
    float length = MISSING_FANFARE_LENGTH;
    if (hasClip(clip))
        length = clipLength(clip);
    else
        eng::Log::warning("the menu character has no fanfare clip '", clip, "'; the fanfare ends at once");
    nextIdleAnimationCrossfade = 0.5f;
    // Idling starts half a second before the clip ends, matching the longer fade set above. A clip
    // of 4 s started at time 20 gives the next idle pick at 23.5 and FanfareOver at 24.
    nextIdleAnimationTime = eng::Time::time() + length - 0.5f;
    post(*this, HIGHLIGHT_SHARE * length, PEvent::FanfareHighlight);
    // Posted for a missing clip too, because AvatarDiscModule keeps its buttons disabled until
    // this event arrives.
    post(*this, length, PEvent::FanfareOver);
    idle = true;
}

void AvatarModule::update() {
    // The idle flag keeps its value during a round or in the shop, so idling goes on by itself
    // when the state changes back. Without a core the idle step still runs.
    if (Hubward* core = Hubward::instance())
        if (core->state == HubwardState::Game || core->state == HubwardState::Shop) return;
    idleStep();
}

void AvatarModule::idleStep() {
    if (!idle) {
        // With the last clip forgotten, the first pick after a break is cross-faded even if it is
        // the same clip as before.
        currentIdleAnimation.clear();
        return;
    }
    float now = eng::Time::time();
    if (now < nextIdleAnimationTime || idleAnimations.empty()) return;
    std::string clip =
        idleAnimations[static_cast<size_t>(eng::Random::range(0, static_cast<int>(idleAnimations.size())))];
    // Each third pick is a special one: the counter reaches 3, a special clip replaces the one
    // just drawn, and counting starts again from 0. With no special clips the ordinary one stays.
    if (++idleSpecialCounter >= 3) {
        if (!idleSpecialAnimations.empty())
            clip = idleSpecialAnimations[static_cast<size_t>(
                eng::Random::range(0, static_cast<int>(idleSpecialAnimations.size())))];
        idleSpecialCounter = 0;
    }
    if (clip == currentIdleAnimation) {
        // Cross-fading a clip into itself would not restart it.
        startRoutine(playAnimation(clip, nextIdleAnimationCrossfade), "playAnimation");
        // No fade is subtracted here because the restart itself comes later by that amount. With a
        // fade of 0.4 s and a clip of 2 s picked at time 10, it plays from 10.4 to 12.4 and the
        // next pick falls at 12, again 0.4 s before the end.
        nextIdleAnimationTime = now + clipLength(clip);
    } else {
        crossFadeAnimation(clip, nextIdleAnimationCrossfade);
        // Here the clip starts at once, so the same numbers give an end at 12 and the next pick at
        // 11.6.
        nextIdleAnimationTime = now + clipLength(clip) - nextIdleAnimationCrossfade;
    }
    currentIdleAnimation = clip;
    // Ends the longer fade that a fanfare asks for, which applies to one pick only.
    nextIdleAnimationCrossfade = 0.4f;
}

eng::Routine AvatarModule::transitionToAdditionalScreens() {
    crossFadeAnimation("menuTransitionOut", 0.1f);
    co_await eng::WaitSeconds(clipLength("menuTransitionOut"));
    if (eng::GameObject* a = avatar.get()) {
        a->transform().setPosition({0.f, 1.7f, 2.f});
        a->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    }
    playAnimation("menuTransitionIn");
    co_await eng::WaitSeconds(clipLength("menuTransitionIn") - 0.2f);
    crossFadeAnimation("gameScore1", 0.1f);
    // Queued behind the score clip, which plays once, so the shop loop follows when that one has
    // finished.
    crossFadeQueuedAnimation("menuShopLoop", 0.3f);
}

// The share names the screen point that offsets are measured from: 1 is the corner at full width
// and height, 0.5 the centre. The offset is subtracted from the character's position, which
// mirrors it: on a screen 1000 wide, with share 0.5 and a scale factor of 1, a point at x 700
// gives dx = 200 and lands 200 to the negative side of the character. Without a camera or a
// character the position comes back unchanged.
eng::Vector3 AvatarModule::convertToPlane(eng::Vector3 position, float screenShare) const {
    eng::Camera* cam = eng::Camera::main();
    eng::GameObject* a = avatar.get();
    if (!cam || !a) return position;
    eng::Vector3 s = cam->worldToScreenPoint(position);
    float dx = (s.x - static_cast<float>(eng::Screen::width()) * screenShare) * Hubward::screenInverseScaleFactor;
    float dy = (s.y - static_cast<float>(eng::Screen::height()) * screenShare) * Hubward::screenInverseScaleFactor;
    eng::Vector3 at = a->transform().position();
    return {at.x - dx, at.y - dy, defaultLookPosition.z};
}

eng::Vector3 AvatarModule::convertTouchToWorld(eng::Vector3 position) const { return convertToPlane(position, 1.f); }

eng::Vector3 AvatarModule::convertHubwardToWorld(eng::Vector3 position) const { return convertToPlane(position, 0.5f); }

}  // namespace ruckmill
