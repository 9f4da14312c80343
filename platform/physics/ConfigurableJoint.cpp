/*
 * Keeps each axis's motion as a free-or-locked flag and calls settingsChanged() only when that
 * flag flips.
 */
#include "platform/physics/ConfigurableJoint.h"

namespace eng {

void ConfigurableJoint::setMotion(int axis, JointMotion m) {
    bool free = m == JointMotion::FREE;
    if (axisFree_[axis] == free) return;
    axisFree_[axis] = free;
    settingsChanged();
}

}  // namespace eng
