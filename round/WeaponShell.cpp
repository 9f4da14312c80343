/*
 * Moves the shell with a velocity kept in m_force: awake sets it, fixedUpdate adds gravity and the
 * single bounce, and update applies it until the shell comes to rest.
 */
#include "round/WeaponShell.h"

#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ruckmill {

void WeaponShell::awake() {
    float x = eng::Random::range(-2.f, 2.f);
    float y = eng::Random::range(12.f, 16.f);
    float z = eng::Random::range(-5.f, -3.5f);
    // Thrown out to the side the gun faces, however the gun is tilted.
    eng::Quaternion yaw = eng::Quaternion::euler({0.f, transform().eulerAngles().y, 0.f});
    transform().setRotation(yaw);
    m_force = yaw * eng::Vector3{x, y, z};
}

void WeaponShell::fixedUpdate() {
    if (transform().position().y < BOUNCE_HEIGHT && !m_bounced) {
        // The bounce is added to the falling speed rather than reversing it: -20 becomes 10
        // upwards.
        m_force += m_bounceForce;
        m_rotateAfterBounce = {0.f, eng::Random::range(-1000.f, 1000.f), 0.f};
        m_bounced = true;
        m_checkFloorTime = eng::Time::time() + REST_DELAY;
    }
    m_force += m_gravity * 2.f;
}

void WeaponShell::update() {
    // m_checkFloorTime is infinite until the bounce, so a shell cannot come to rest before it; the
    // delay after the bounce gives it time to rise above REST_HEIGHT.
    if (transform().position().y < REST_HEIGHT && eng::Time::time() > m_checkFloorTime) return;
    float dt = eng::Time::deltaTime();
    transform().setPosition(transform().position() + m_force * dt);
    transform().setLocalEulerAngles(transform().localEulerAngles() + m_rotateAfterBounce * dt);
}

}  // namespace ruckmill
