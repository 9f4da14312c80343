/*
 * Lists an object's direct children and moves a transform under a new parent with fresh local
 * values.
 */
#include "core/util/SceneObjectTools.h"

namespace ruckmill {

std::vector<eng::GameObject*> SceneObjectTools::getFirstLevelChildren(const eng::GameObject& object) {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* child : object.transform().children()) out.push_back(&child->gameObject());
    return out;
}

void TransformExtension::parentAndReset(eng::Transform& transform, eng::Transform* parent) {
    transform.setParent(parent, false);
    // Local values are set after the parent changes, so they are measured against the new one;
    // without a parent the rotation is not set here.
    transform.setLocalPosition({0, 0, 0});
    transform.setLocalScale({1, 1, 1});
    if (parent) transform.setLocalRotation(parent->localRotation());
}

}  // namespace ruckmill
