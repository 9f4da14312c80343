/*
 * Lets a pickup be collected once per enable and hands the work to the overridden collect. Derived
 * types that call the base collect also raise the item's own event.
 */
#include "pickups/CollectableItem.h"

#include "core/Hubward.h"
#include "platform/scene/Message.h"

namespace ruckmill {

void CollectableItem::pickUp(eng::GameObject& collector) {
    if (taken_ || gameObject().isMarkedForDestroy()) return;
    // Set before collect runs, so a pickUp arriving from inside it is turned away too.
    taken_ = true;
    collect(collector);
}

// Pooled coins come back for another loan; a fresh loan can be picked up again.
void CollectableItem::onEnable() { taken_ = false; }

void CollectableItem::collect(eng::GameObject& /*collector*/) {
    if (collectedEvent.count() > 0) collectedEvent.raise();
}

void CollectableItem::OnPrepareScene() { eng::GameObject::destroy(&gameObject()); }

const eng::MessageTable* CollectableItem::messageTable() const {
    // Built once and shared by all items; a pointer to a virtual method still calls the override,
    // such as the bouncy coin's return to its pool.
    static const eng::MessageTable table = eng::MessageTable().on("OnPrepareScene", &CollectableItem::OnPrepareScene);
    return &table;
}

void PowerUpItem::collect(eng::GameObject& collector) {
    Hubward::dispatchEvent(std::make_shared<BoolPEventObject>(PEvent::ActivatePoweUp, true));
    CollectableItem::collect(collector);
}

}  // namespace ruckmill
