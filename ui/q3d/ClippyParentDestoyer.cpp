/*
 * Climbs to the topmost parent and destroys that object, unless it is already marked because the
 * whole tree is going.
 */
#include "ui/q3d/ClippyParentDestoyer.h"

#include "platform/scene/GameObject.h"

namespace ruckmill {

void ClippyParentDestoyer::onDestroy() {
    eng::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    eng::GameObject& g = root->gameObject();
    if (!g.isMarkedForDestroy()) eng::GameObject::destroy(&g);
}

}  // namespace ruckmill
