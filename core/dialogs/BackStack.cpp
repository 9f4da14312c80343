/*
 * Handles a back press by disabling itself, raising the press event, then running the top action
 * or, with an empty stack, the two fallbacks. The cooldown routine enables it again.
 */
#include "core/dialogs/BackStack.h"

#include "core/bus/EventManager.h"
#include "platform/input/Input.h"

namespace ruckmill {

void BackStack::update() {
    if (!eng::Input::backKeyDown()) return;
    setEnabled(false);
    onPressEvent.raise();
    if (!callbacks_.empty()) {
        std::function<void()> top = callbacks_.back();  // it may change the stack
        top();
    } else {
        EventManager::TriggerEvent(VemoraEvent::Back);
        outOfCallbacksEvent.raise();
    }
    // Started after the handlers, so the rest counts from the end of their work.
    activateForcedCooldown();
}

void BackStack::addCallback(std::function<void()> callback) {
    if (callback) callbacks_.push_back(std::move(callback));
}

void BackStack::cancelCurrentCallback() {
    // Drops the top action without running it.
    if (!callbacks_.empty()) callbacks_.pop_back();
}

void BackStack::activateForcedCooldown() {
    setEnabled(false);
    stopRoutine("cooldown");
    startRoutine(cooldown(), "cooldown");
}

eng::Routine BackStack::cooldown() {
    co_await eng::WaitRealSeconds(TAP_COOLDOWN);
    setEnabled(true);
}

}  // namespace ruckmill
