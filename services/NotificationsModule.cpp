/*
 * Shows queued messages as banners in the menu, one at a time, in the place of the logo.
 * SendNotification only adds to notificationList; update starts the next banner once
 * notificationSlotFree is true, which happens half a second after the menu opens. While
 * showNotification runs, the slot is closed, and inFlight_ holds the message until its callback
 * step. Leaving the menu stops the routines, closes the slot and puts an undelivered message back
 * at the front.
 */
#include "services/NotificationsModule.h"

#include <exception>
#include <string>
#include <utility>

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {
namespace {
constexpr float SLOT_OPEN_DELAY = 0.5f;
// Used both for how long an outgoing logo or banner lives on and for the wait before its successor
// appears, so the two take turns on the screen.
constexpr float STEP_SECONDS = 0.25f;
constexpr float CALLBACK_DELAY = 0.5f;
constexpr float BANNER_SECONDS = 3.f;
constexpr float BANNER_TOP_MARGIN = 75.f;
constexpr float LOGO_TOP_MARGIN = 110.f;
constexpr float LOGO_SCALE = 0.6f;
constexpr float WIDE_LOGO_SCALE = 0.45f;

// Owned by the sprite, so a module stopping its routines cannot leave a scaled-out logo behind.
eng::Routine destroyAfter(Q2DSprite* sprite, float seconds) {
    co_await eng::WaitSeconds(seconds);
    sprite->destroy();
}

// Works on a copy, so the banner keeps its line breaks and only the log entry is flattened.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// Without a main camera this gives 0, and the logo then lands at y -110.
float mainOrthoSize() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->orthographicSize : 0.f;
}
}  // namespace

void NotificationsModule::onDestroy() {
    if (Q2DSprite* logo = logoEntity.get()) logo->destroy();
    if (Q2DString* text = notificationString.get()) text->destroy();
    logoEntity.reset();
    notificationString.reset();
    AbstractModule::onDestroy();
}

void NotificationsModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterMenu:
        case PEvent::CloseRewardLottery:
            enterMenu();
            break;
        case PEvent::ExitMenu:
        case PEvent::CoinGuyAdvertSuccessful:
            leaveMenu();
            break;
        case PEvent::ResetApplication:
            stopAllRoutines();
            // Dropped together with the queue; otherwise the next leaveMenu would put the old
            // message back.
            inFlight_.reset();
            notificationList.clear();
            lastScreenShottableNotificationIndex = -1;
            break;
        case PEvent::SendNotification:
            // The full notification type is tried first; a plain message is wrapped into one, so
            // the queue holds a single type.
            if (auto n = std::dynamic_pointer_cast<NotificationPEventObject>(e)) {
                queue(std::move(n));
            } else if (auto m = payloadAs<MessagePEventObject>(e)) {
                queue(std::make_shared<NotificationPEventObject>(PEvent::SendNotification, m->m_message, false));
            }
            break;
        case PEvent::ScreenSwitched:
            if (auto page = payloadAs<IntPEventObject>(e)) {
                if (page->m_int == 0) {
                    // Leaving for page 1 or -1 cleared the logo handle, so coming back to page 0
                    // starts the logo and the slot again. With a logo in place nothing is
                    // restarted.
                    if (!logoEntity.get()) {
                        startRoutine(showLogo(), "logo");
                        startRoutine(openSlot(SLOT_OPEN_DELAY), "slot");
                    }
                } else if (page->m_int == 1 || page->m_int == -1) {
                    leaveMenu();
                }
            }
            break;
        case PEvent::EnterGame:
            fanfareParameter = 0;
            break;
        case PEvent::FanfareParameter:
            if (auto p = payloadAs<IntPEventObject>(e)) fanfareParameter = p->m_int;
            break;
        case PEvent::ScreenShotTrigger:
            canTriggerScreenShot = false;
            break;
        default:
            break;
    }
}

void NotificationsModule::update() { startNext(); }

void NotificationsModule::startNext() {
    // Waiting messages stay queued while the slot is closed, which covers both a running banner
    // and the time outside the menu.
    if (notificationList.empty() || !notificationSlotFree) return;
    std::shared_ptr<NotificationPEventObject> next = std::move(notificationList.front());
    notificationList.pop_front();
    startRoutine(showNotification(std::move(next)), "notification");
}

void NotificationsModule::enterMenu() {
    stopAllRoutines();
    startRoutine(showLogo(), "logo");
    canTriggerScreenShot = false;
    startRoutine(openSlot(SLOT_OPEN_DELAY), "slot");
}

void NotificationsModule::leaveMenu() {
    // Routines are stopped first, so showNotification cannot go on to its callback after the
    // message has been requeued.
    stopAllRoutines();
    // A banner cut short before its callback step goes back to the front, so the next visit shows it.
    if (inFlight_) notificationList.push_front(std::move(inFlight_));
    inFlight_.reset();
    removeLogo();
    removeBanner();
    // Closed last, so that update starts no banner until openSlot runs again.
    notificationSlotFree = false;
}

void NotificationsModule::queue(std::shared_ptr<NotificationPEventObject> notification) {
    // Taken before the push, so it is the position the new entry gets: with two messages waiting,
    // it is 2.
    if (notification->isScreenShottable)
        lastScreenShottableNotificationIndex = static_cast<int>(notificationList.size());
    notificationList.push_back(std::move(notification));
}

void NotificationsModule::removeLogo() {
    Q2DSprite* logo = logoEntity.get();
    // The handle is let go at once while the sprite is still scaling out, so showLogo can set a
    // new logo without cutting the old one's exit short.
    logoEntity.reset();
    if (!logo) return;
    logo->scaleOut();
    logo->startRoutine(destroyAfter(logo, STEP_SECONDS), "destroy");
}

void NotificationsModule::removeBanner() {
    Q2DString* text = notificationString.get();
    notificationString.reset();
    if (!text) return;
    text->scaleOut();
    // Destroyed after the same quarter second that the scale-out is given.
    eng::GameObject::destroy(text, STEP_SECONDS);
}

// Exceptions stop here. One that escaped would end showNotification before it removes the banner
// and frees the slot, and the queue would stand still.
void NotificationsModule::runCallback(const NotificationPEventObject& notification) {
    if (!notification.callback) return;
    try {
        notification.callback();
    } catch (const std::exception& ex) {
        eng::Log::error("NotificationsModule: the callback of \"", notification.m_message, "\" failed (", ex.what(),
                        "); the next banner follows as usual");
    } catch (...) {
        eng::Log::error("NotificationsModule: the callback of \"", notification.m_message,
                        "\" failed; the next banner follows as usual");
    }
}

eng::Routine NotificationsModule::openSlot(float delay) {
    co_await eng::WaitSeconds(delay);
    notificationSlotFree = true;
}

eng::Routine NotificationsModule::showLogo() {
    co_await eng::WaitSeconds(STEP_SECONDS);
    if (Q2DSprite* old = logoEntity.get()) old->destroy();
    logoEntity.reset();
    Q2DSprite* logo = Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::MenuLogo),
                                        {0.f, mainOrthoSize() - LOGO_TOP_MARGIN, 0.f}, 0.f, 10);
    if (!logo) co_return;
    // Whole numbers on purpose: only screens at least twice as wide as high get the smaller logo.
    const int aspect = eng::Screen::height() > 0 ? eng::Screen::width() / eng::Screen::height() : 0;
    const float s = aspect >= 2 ? WIDE_LOGO_SCALE : LOGO_SCALE;
    logo->setFullScale({s, s, s});
    logo->scaleIn();
    logoEntity = logo;
}

// Counted from its start, the banner appears at 0.25 s, the callback runs at 0.75 s and the banner
// leaves at 3.75 s. Then either the next message starts or the logo returns, with the slot free
// again at 4 s.
eng::Routine NotificationsModule::showNotification(std::shared_ptr<NotificationPEventObject> notification) {
    notificationSlotFree = false;
    inFlight_ = notification;
    removeLogo();
    removeBanner();
    co_await eng::WaitSeconds(STEP_SECONDS);
    if (Q2DString* old = notificationString.get()) old->destroy();
    // Positions are measured from the screen's centre, so half the scaled height is the top edge:
    // 1080 pixels at a factor of 1 give 540, and the banner sits at 465.
    const float top = static_cast<float>(eng::Screen::height()) * Hubward::screenInverseScaleFactor * 0.5f;
    Q2DString* banner = Q2D::createString<Q2DString>(notification->m_message, {0.f, top - BANNER_TOP_MARGIN, 0.f}, 0.6f,
                                                     FAlign::CENTER, FAlign::CENTER, FontColor::Gold, 70.f);
    notificationString = banner;
    if (banner) banner->scaleIn();
    eng::Log::info("banner: ", oneLine(notification->m_message));
    co_await eng::WaitSeconds(CALLBACK_DELAY);
    // From here on the banner counts as delivered: leaving the menu no longer puts it back.
    inFlight_.reset();
    // The routine's own parameter keeps the notification alive here, although inFlight_ has just
    // let go of it.
    runCallback(*notification);
    co_await eng::WaitSeconds(BANNER_SECONDS);
    removeBanner();
    if (!notificationList.empty()) {
        // Taken on this frame rather than the next update, so the next banner keeps its quarter-second step.
        notificationSlotFree = true;
        // Needs the slot marked free just above, as startNext does nothing otherwise. The routine
        // ends after it, so no logo appears between two banners.
        startNext();
        co_return;
    }
    startRoutine(showLogo(), "logo");
    co_await eng::WaitSeconds(STEP_SECONDS);
    notificationSlotFree = true;
}

}  // namespace ruckmill
