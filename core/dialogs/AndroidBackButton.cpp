/*
 * Polls the back key in update, offers a press first to the broadcast event and then to the single
 * callback, and uses the component's enabled flag as the rest period that cooldown ends.
 */
#include "core/dialogs/AndroidBackButton.h"

#include <algorithm>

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
    cards_.clear();
}

void AndroidBackButton::holdForCard(eng::Component* card) {
    eng::Handle<eng::Component> h(card);
    if (card && std::find(cards_.begin(), cards_.end(), h) == cards_.end()) cards_.push_back(h);
}

void AndroidBackButton::releaseCard(eng::Component* card) { std::erase(cards_, eng::Handle<eng::Component>(card)); }

bool AndroidBackButton::heldByCard() {
    std::erase_if(cards_, [](const eng::Handle<eng::Component>& h) { return !h; });
    return !cards_.empty();
}

void AndroidBackButton::awake() {
    if (!myInstance) myInstance = this;
}

void AndroidBackButton::update() {
    if (!eng::Input::backKeyDown()) return;
    if (onPressEvent.count() > 0 && !heldByCard()) {
        setEnabled(false);
        onPressEvent.raise();
    }
    // Read after the event, so a listener that sets or clears the callback decides what this same
    // press runs.
    if (onPressCallback) {
        setEnabled(false);
        std::function<void()> callback = onPressCallback;  // it may replace itself
        callback();
    }
    startCooldown();
}

void AndroidBackButton::startCooldown() {
    // Stops the older wait, which would otherwise re-enable the key early: one begun 0.3 s ago
    // would end in 0.2 s.
    stopRoutine("cooldown");
    startRoutine(cooldown(), "cooldown");
}

eng::Routine AndroidBackButton::cooldown() {
    co_await eng::WaitSeconds(TAP_COOLDOWN);
    setEnabled(true);
}

}  // namespace ruckmill
