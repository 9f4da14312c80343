/*
 * shoot resets the clock and switches the object on, update moves it along a straight line by
 * elapsed time, and either the end of the flight or a trigger contact switches it off.
 */
#include "round/Projectile.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {

void Projectile::shoot(eng::Vector3 from, eng::Vector3 to, float time) {
    if (!(time > 0.f)) return;
    transform().setPosition(from);
    transform().lookAt(to);
    startPoint = from;
    endPoint = to;
    currentTime = 0.f;
    targetTime = time;
    gameObject().setActive(true);
}

void Projectile::update() {
    currentTime += eng::Time::deltaTime();
    // Capped at 1 so a long frame cannot carry the tracer past endPoint.
    float t = targetTime > 0.f ? std::min(currentTime / targetTime, 1.f) : 1.f;
    transform().setPosition(eng::Vector3::lerp(startPoint, endPoint, t));
    if (!(currentTime <= targetTime)) gameObject().setActive(false);
}

void Projectile::onTriggerEnter(eng::Collider& /*other*/) { gameObject().setActive(false); }

}  // namespace ruckmill
