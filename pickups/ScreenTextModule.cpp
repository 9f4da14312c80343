/*
 * Shows notification messages one at a time from a queue. The event handler appends each message
 * and starts the showMessages routine only while showing is false; the routine drains the queue
 * and clears the flag at its end, so one routine serves every queued message. shownText holds the
 * line on screen, which hideShown scales out and destroys.
 */
#include "pickups/ScreenTextModule.h"

#include <utility>

#include "core/Hubward.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void ScreenTextModule::onDestroy() {
    if (Q2DString* text = shownText.get()) text->destroy();
    shownText.reset();
    AbstractModule::onDestroy();
}

void ScreenTextModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::SendNotification:
            if (auto p = payloadAs<CallbackMessagePEventObject>(e)) {
                messages.push_back(std::move(p));
                if (!showing) {
                    showing = true;
                    startRoutine(showMessages(), "showMessages");
                }
            }
            break;
        case PEvent::ResetApplication:
            stopAllRoutines();
            messages.clear();
            hideShown();
            // The stopped routine can't clear the flag itself; left true, it would keep later
            // notifications queued with nothing to show them.
            showing = false;
            break;
        default:
            break;
    }
}

void ScreenTextModule::hideShown() {
    Q2DString* text = shownText.get();
    shownText.reset();
    if (!text) return;
    text->scaleOut();
    eng::GameObject::destroy(text, HIDE_SECONDS);
}

eng::Routine ScreenTextModule::showMessages() {
    while (!messages.empty()) {
        std::shared_ptr<CallbackMessagePEventObject> next = std::move(messages.front());
        messages.pop_front();
        hideShown();
        co_await eng::WaitSeconds(HIDE_SECONDS);
        eng::Camera* ui = Hubward::uiCamera() ? Hubward::uiCamera() : eng::Camera::main();
        // With an orthographicSize of 360 the line sits at y = 285.
        eng::Vector3 at{0.f, (ui ? ui->orthographicSize : 0.f) - 75.f, 0.f};
        Q2DString* text = Q2D::createString<Q2DString>(next->m_message, at, 0.6f, FAlign::CENTER, FAlign::CENTER,
                                                       FontColor::Gold, LINE_HEIGHT);
        shownText = text;
        if (text) text->scaleIn();
        co_await eng::WaitSeconds(CALLBACK_AFTER);
        if (next->callback) next->callback();
        co_await eng::WaitSeconds(SHOW_SECONDS);
        hideShown();
        // A following message gets this pause at the top of the loop, so only the last one waits
        // here; a message arriving meanwhile is still picked up by the loop.
        if (messages.empty()) co_await eng::WaitSeconds(HIDE_SECONDS);
    }
    showing = false;
}

}  // namespace ruckmill
