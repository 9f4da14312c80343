/*
 * Answers the hit message by switching off the collider and the renderer, while the object itself
 * stays active.
 */
#include "core/lifetime/DisableOnCollision.h"

#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

const eng::MessageTable* DisableOnCollision::messageTable() const {
    static const eng::MessageTable table =
        eng::MessageTable().on("disableOnCollision", &DisableOnCollision::disableOnCollision);
    return &table;
}

void DisableOnCollision::disableOnCollision() {
    // Each part is looked up separately, so a missing collider does not keep the renderer from
    // being switched off.
    if (auto* collider = getComponent<eng::Collider>()) collider->setEnabled(false);
    if (auto* renderer = getComponent<eng::Renderer>()) renderer->setEnabled(false);
}

}  // namespace ruckmill
