/*
 * Announces the coin each time it is enabled and, on collection, pays out and removes it the same
 * way a new round does.
 */
#include "pickups/CollectableBouncyCoin.h"

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "pickups/PropBreakPool.h"
#include "pickups/ReturnToPoolTimed.h"

namespace ruckmill {

void CollectableBouncyCoin::onEnable() {
    CollectableItem::onEnable();
    coinSpawned.raise(&gameObject());
}

void CollectableBouncyCoin::collect(eng::GameObject& /*collector*/) {
    // The multiplier applies to the payout only: with doubling on, a coin of 1 pays 2 while
    // coinPickedUp still reports 1.
    Hubward::dispatchEvent(std::make_shared<CoinPEventObject>(PEvent::CoinsReceived, coinValue * coinAddition, true));
    coinPickedUp.raise(coinValue);
    OnPrepareScene();
}

// The timer component marks a coin as pooled; one without it is destroyed instead.
void CollectableBouncyCoin::OnPrepareScene() {
    if (getComponent<ReturnToPoolTimed>())
        PropBreakPool::returnToPool(&gameObject());
    else
        eng::GameObject::destroy(&gameObject());
}

}  // namespace ruckmill
