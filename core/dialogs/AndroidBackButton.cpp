/*
 * Checks the back key in each update and hands a press first to the event's listeners, then to the
 * screen's action. Either one disables the component, and the cooldown routine enables it again.
 */
#include "core/dialogs/AndroidBackButton.h"

#include "platform/input/Input.h"

namespace ruckmill {

void AndroidBackButton::activateForcedCooldown() {
    if (AndroidBackButton* b = myInstance.get()) {
        b->setEnabled(false);
        b->startCooldown();
    }
}

void AndroidBackButton::resetStatics() {
    onPressEvent.clear();
    onPressCallback = nullptr;
    myInstance.reset();
}

void AndroidBackButton::awake() {
    // The first to wake stays the instance while it lives.
    if (!myInstance) myInstance = this;
}

void AndroidBackButton::update() {
    if (!eng::Input::backKeyDown()) return;
    if (onPressEvent.count() > 0) {
        setEnabled(false);
        onPressEvent.raise();
    }
    if (onPressCallback) {
        setEnabled(false);
        std::function<void()> callback = onPressCallback;  // it may replace itself
        callback();
    }
    startCooldown();
}

void AndroidBackButton::startCooldown() {
    // An older cooldown would end too early: restarted after 0.3 seconds, the key returns at 0.8,
    // not 0.5.
    stopRoutine("cooldown");
    startRoutine(cooldown(), "cooldown");
}

eng::Routine AndroidBackButton::cooldown() {
    co_await eng::WaitSeconds(TAP_COOLDOWN);
    setEnabled(true);
}

}  // namespace ruckmill
