// An ejected shell moved by hand, without a physics body: thrown up and out, it bounces once off the floor
// height and then lies still. Nothing in the game throws one today (the minigun's shells are particles).
#pragma once

#include <limits>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class WeaponShell : public eng::Component {
public:
    static constexpr float BOUNCE_HEIGHT = 0.35f;
    static constexpr float REST_HEIGHT = 0.2f;
    static constexpr float REST_DELAY = 0.2f;

    eng::Vector3 m_force;
    eng::Vector3 m_gravity{0.f, -0.981f, 0.f};
    eng::Vector3 m_bounceForce{0.f, 30.f, 0.f};
    bool m_bounced = false;
    eng::Vector3 m_rotateAfterBounce;  // degrees per second
    float m_checkFloorTime = std::numeric_limits<float>::infinity();

    void awake() override;
    void fixedUpdate() override;
    void update() override;
};

}  // namespace ruckmill
