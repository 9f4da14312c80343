// One minigun tracer: flies from a start to an end point in a set time and switches itself off, to be fired
// again by its pool.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class Projectile : public eng::Component {
public:
    eng::Vector3 startPoint;
    eng::Vector3 endPoint;
    float targetTime = 0.f;
    float currentTime = 0.f;

    // Nothing for a flight of no time; a tracer still flying starts over from the new start.
    void shoot(eng::Vector3 from, eng::Vector3 to, float time);
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace ruckmill
