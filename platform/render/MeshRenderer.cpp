/*
 * Answers culling with a world-space box, recomputed only when a stamp differs.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/scene/GameObject.h"

namespace eng {

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform().position(), {}};
    const Transform& t = transform();
    // Either a changed mesh box or a changed pose makes the kept answer stale.
    if (mesh->boundsStamp() != cachedBoundsStamp_ || t.poseChangedAt() != cachedPose_) {
        cachedBounds_ = mesh->bounds().transformed(t.localToWorldMatrix());
        cachedBoundsStamp_ = mesh->boundsStamp();
        cachedPose_ = t.poseChangedAt();
    }
    return cachedBounds_;
}

}  // namespace eng
