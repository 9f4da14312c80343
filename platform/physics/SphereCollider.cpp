/*
 * Stores a finite radius as its magnitude and reports the shape change.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace eng {

void SphereCollider::setRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = std::fabs(radius);
    shapeChanged();
}

}  // namespace eng
