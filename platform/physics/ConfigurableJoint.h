// A six-axis joint whose linear and angular axes are each locked or free.
#pragma once

#include "platform/physics/Joint.h"

namespace eng {

enum class JointMotion { LOCKED, FREE };
// How far the joint pulls its bodies back when they drift past its limits; NONE leaves the solver alone.
enum class JointProjectionMode { NONE, POSITION_AND_ROTATION };

class ConfigurableJoint : public Joint {
public:
    JointMotion xMotion() const { return motion(0); }
    JointMotion yMotion() const { return motion(1); }
    JointMotion zMotion() const { return motion(2); }
    JointMotion angularXMotion() const { return motion(3); }
    JointMotion angularYMotion() const { return motion(4); }
    JointMotion angularZMotion() const { return motion(5); }
    void setXMotion(JointMotion m) { setMotion(0, m); }
    void setYMotion(JointMotion m) { setMotion(1, m); }
    void setZMotion(JointMotion m) { setMotion(2, m); }
    void setAngularXMotion(JointMotion m) { setMotion(3, m); }
    void setAngularYMotion(JointMotion m) { setMotion(4, m); }
    void setAngularZMotion(JointMotion m) { setMotion(5, m); }
    JointProjectionMode projectionMode() const { return projection_; }
    void setProjectionMode(JointProjectionMode mode) { projection_ = mode; }

private:
    JointMotion motion(int axis) const { return axisFree_[axis] ? JointMotion::FREE : JointMotion::LOCKED; }
    void setMotion(int axis, JointMotion m);
    JointProjectionMode projection_ = JointProjectionMode::NONE;
};

}  // namespace eng
