/*
 * Answers "destroy" by climbing the parent links to the topmost transform, which then takes this
 * object's world position.
 */
#include "ui/q3d/MoveRootToChildsPosition.h"

#include "platform/scene/GameObject.h"

namespace ruckmill {

const eng::MessageTable* MoveRootToChildsPosition::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable().on("destroy", &MoveRootToChildsPosition::destroy);
    return &table;
}

void MoveRootToChildsPosition::destroy() {
    eng::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    // Skipped for an object without a parent, which is its own root.
    if (root != &transform()) root->setPosition(transform().position());
}

}  // namespace ruckmill
