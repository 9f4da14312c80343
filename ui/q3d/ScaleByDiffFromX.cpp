/*
 * Blends the scale linearly with distance: halfway to maxMagnitude a scale of 1 becomes 0.55.
 */
#include "ui/q3d/ScaleByDiffFromX.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace ruckmill {

void ScaleByDiffFromX::start() {
    maxScale = transform().localScale();
    minScale = maxScale * 0.1f;
    eng::Camera* c = eng::Camera::main();
    // Without a main camera this is 0, which switches update off and keeps it from dividing by
    // zero.
    maxMagnitude = c ? c->viewportToWorldPoint({1.f, 0.5f, 0.f}).magnitude() : 0.f;
}

void ScaleByDiffFromX::update() {
    if (maxMagnitude <= 0.f) return;
    float t = std::clamp(transform().position().magnitude() / maxMagnitude, 0.f, 1.f);
    transform().setLocalScale(maxScale + (minScale - maxScale) * t);
}

}  // namespace ruckmill
