/*
 * The message table binds the scene message to its handler by name, and one static table serves
 * every instance of the component.
 */
#include "pickups/ReturnToPoolOnPrepareScene.h"

#include "pickups/PropBreakPool.h"

namespace ruckmill {

const eng::MessageTable* ReturnToPoolOnPrepareScene::messageTable() const {
    static const eng::MessageTable table =
        eng::MessageTable().on("OnPrepareScene", &ReturnToPoolOnPrepareScene::OnPrepareScene);
    return &table;
}

void ReturnToPoolOnPrepareScene::OnPrepareScene() { PropBreakPool::returnToPool(&gameObject()); }

}  // namespace ruckmill
