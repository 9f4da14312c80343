/*
 * Draws new local Euler angles once, at start; each chosen axis gets its own draw, and an axis
 * left off keeps the angle it had.
 */
#include "core/lifetime/RandomRotation.h"

#include "platform/random/Random.h"

namespace ruckmill {

void RandomRotation::start() {
    eng::GameObject* target = m_spriteObject ? m_spriteObject.get() : &gameObject();
    eng::Vector3 angles = target->transform().localEulerAngles();
    if (rotateX) angles.x = eng::Random::range(0.f, 360.f);
    if (rotateY) angles.y = eng::Random::range(0.f, 360.f);
    if (rotateZ) angles.z = eng::Random::range(0.f, 360.f);
    target->transform().setLocalEulerAngles(angles);
}

}  // namespace ruckmill
