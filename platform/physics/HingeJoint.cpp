/*
 * Frees angular axis 3, the turn about the joint's own axis, and leaves the other five locked.
 * Spring settings are stored together, or not at all if one of them is non-finite.
 */
#include "platform/physics/HingeJoint.h"

#include <cmath>

namespace eng {

HingeJoint::HingeJoint() { axisFree_[3] = true; }

void HingeJoint::setUseSpring(bool use) {
    if (springOn_ == use) return;
    springOn_ = use;
    settingsChanged();
}

void HingeJoint::setSpring(JointSpring spring) {
    if (!std::isfinite(spring.spring) || !std::isfinite(spring.damper) || !std::isfinite(spring.targetPosition)) return;
    spring_ = spring.spring;
    damper_ = spring.damper;
    targetAngle_ = spring.targetPosition;
    settingsChanged();
}

}  // namespace eng
