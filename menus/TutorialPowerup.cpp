/*
 * Waits for a time freeze to start, reports the task as completed once and removes itself.
 */
#include "menus/TutorialPowerup.h"

#include "pickups/Powerups.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void TutorialPowerup::awake() {
    PowerupFreeze::FreezeTimeStarted.removeThenAdd(this, &TutorialPowerup::onFreezeStarted);
}

void TutorialPowerup::onDestroy() {
    PowerupFreeze::FreezeTimeStarted.remove(this, &TutorialPowerup::onFreezeStarted);
    taskCompletedEvent.clear();
}

void TutorialPowerup::onFreezeStarted() {
    if (isMarkedForDestroy()) return;
    // Unsubscribing before the raise keeps a further freeze from completing the task twice.
    PowerupFreeze::FreezeTimeStarted.remove(this, &TutorialPowerup::onFreezeStarted);
    taskCompletedEvent.raise();
    eng::GameObject::destroy(this);
}

}  // namespace ruckmill
