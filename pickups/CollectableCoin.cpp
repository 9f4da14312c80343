/*
 * Pays a room coin at twice its stored value, shows the burst and tells three audiences in turn:
 * the bus, the listeners of the static event and those of this one item.
 */
#include "pickups/CollectableCoin.h"

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {

void coinExplosionAt(eng::Vector3 position) {
    Q3D::instantiate(CollectableCoin::EXPLOSION, position + eng::Vector3{0.f, 4.f, 0.f});
}

void CollectableCoin::collect(eng::GameObject& collector) {
    // The coin doubler works on the stored value itself.
    coinValue *= 2;
    Hubward::dispatchEvent(std::make_shared<CoinPEventObject>(PEvent::CoinsReceived, coinValue, true));
    coinExplosionAt(transform().position());
    // Carries the doubled value, 2 for a coin of 1.
    coinPickedUp.raise(coinValue);
    CollectableItem::collect(collector);
    eng::GameObject::destroy(&gameObject());
}

}  // namespace ruckmill
