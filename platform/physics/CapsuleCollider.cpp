/*
 * Stores the capsule's dimensions and reports each accepted value through shapeChanged():
 * non-finite sizes are ignored, negative ones lose their sign, and an axis outside 0..2 is
 * clamped.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CapsuleCollider::setRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = std::fabs(radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!std::isfinite(height)) return;
    height_ = std::fabs(height);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

}  // namespace eng
