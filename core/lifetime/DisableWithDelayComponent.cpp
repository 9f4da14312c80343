/*
 * Sets a fresh deadline on each enable and polls it in update, so one object can be switched on
 * and off repeatedly.
 */
#include "core/lifetime/DisableWithDelayComponent.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {

const eng::MessageTable* DisableWithDelayComponent::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable()
                                               .on("OnPauseGame", &DisableWithDelayComponent::OnPauseGame)
                                               .on("OnResumeGame", &DisableWithDelayComponent::OnResumeGame);
    return &table;
}

// Arming replaces the deadline but leaves the paused flag as it was: if still set, the countdown
// waits for OnResumeGame.
void DisableWithDelayComponent::onEnable() { deadline_.arm(eng::Time::timeAsDouble(), disableDelay); }

void DisableWithDelayComponent::update() {
    if (deadline_.step(eng::Time::timeAsDouble(), eng::Time::deltaTime())) gameObject().setActive(false);
}

}  // namespace ruckmill
