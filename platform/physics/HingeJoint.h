// A hinge: the bodies turn about one axis, optionally pulled towards a target angle by a spring.
#pragma once

#include "platform/physics/Joint.h"

namespace eng {

struct JointSpring {
    float spring = 0.f;
    float damper = 0.f;
    float targetPosition = 0.f;  // degrees
};

class HingeJoint : public Joint {
public:
    HingeJoint();
    bool useSpring() const { return springOn_; }
    void setUseSpring(bool use);
    JointSpring spring() const { return {spring_, damper_, targetAngle_}; }
    void setSpring(JointSpring spring);
};

}  // namespace eng
