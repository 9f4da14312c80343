/*
 * Listens to the shared coin pick-up event, completes its lesson task on the first coin and then
 * destroys itself.
 */
#include "menus/TutorialCoins.h"

#include "pickups/CollectableCoin.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void TutorialCoins::awake() { CollectableCoin::coinPickedUp.removeThenAdd(this, &TutorialCoins::onCoinPickedUp); }

void TutorialCoins::onDestroy() {
    CollectableCoin::coinPickedUp.remove(this, &TutorialCoins::onCoinPickedUp);
    taskCompletedEvent.clear();
}

void TutorialCoins::onCoinPickedUp(int) {
    if (isMarkedForDestroy()) return;
    // Unsubscribing before the raise keeps a coin picked up meanwhile from completing the task
    // twice.
    CollectableCoin::coinPickedUp.remove(this, &TutorialCoins::onCoinPickedUp);
    taskCompletedEvent.raise();
    eng::GameObject::destroy(this);
}

}  // namespace ruckmill
