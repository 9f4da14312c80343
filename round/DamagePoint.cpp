/*
 * Holds what the damage shapes share: reach, falloff, push strength by layer, and the walk that
 * takes health off a hit object. A shape queries with radius and passes its hits to dealHits,
 * which calls ApplyDamage on a body and then the shape's own push. RecalculateSectors sets radius
 * and maxSqr together, because the query uses one and the falloff the other. The size powerup's
 * events change sizemulitplier and run it again.
 */
#include "round/DamagePoint.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Hubward.h"
#include "pickups/Powerups.h"
#include "platform/math/Math.h"
#include "platform/os/Log.h"
#include "props/AbstractHealth.h"
#include "round/Fallof.h"

namespace ruckmill {

namespace {

// Every health on the object and on its active descendants, walked by index so that reactions which add
// components or children during the walk cannot invalidate it. A death that frees the object at once ends
// the walk.
void damageTree(eng::GameObject& object, int change, bool root) {
    // The object that was hit takes damage even when inactive; only its descendants are skipped
    // for that.
    if (!root && !object.activeInHierarchy()) return;
    eng::Handle<eng::GameObject> alive(&object);
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* health = dynamic_cast<AbstractHealth*>(components[i].get()); health && !health->isRemoved())
            health->changeHealthBy(change);
        if (!alive) return;
    }
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        damageTree(children[i]->gameObject(), change, false);
        if (!alive) return;
    }
}

}  // namespace

void DamagePoint::awake() {
    if (Hubward::gameMode() == GameMode::Pointless) force *= 1.2f;
    ForcePoint = &gameObject();
    transformFixedPosition = eng::Vector3::zero();
    RecalculateSectors();
    PowerupSize::BonusSizeStarted.removeThenAdd(this, &DamagePoint::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.removeThenAdd(this, &DamagePoint::onBonusSizeEnded);
}

void DamagePoint::onDestroy() {
    PowerupSize::BonusSizeStarted.remove(this, &DamagePoint::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.remove(this, &DamagePoint::onBonusSizeEnded);
}

void DamagePoint::onBonusSizeStarted() {
    sizemulitplier = 2;
    RecalculateSectors();
}

void DamagePoint::onBonusSizeEnded() {
    sizemulitplier = 1;
    RecalculateSectors();
}

void DamagePoint::RecalculateSectors() {
    // The x scale is a diameter: 3 gives a radius of 1.5 and a maxSqr of 2.25, or 3 and 9 while
    // the size bonus runs. A negative or non-finite result becomes 0, for which
    // ColliderTable::overlapSphere finds nothing.
    radius = transform().localScale().x * 0.5f * static_cast<float>(sizemulitplier);
    if (!std::isfinite(radius) || radius < 0.f) radius = 0.f;
    maxSqr = radius * radius;
}

void DamagePoint::ApplyForces(int, FallofType) {}

int DamagePoint::damageAt(FallofType fallof, int damage, float d) {
    if (fallof == FallofType::Constant) return damage;
    float t = std::isfinite(d) ? eng::math::clamp01(d) : 1.f;
    float full = static_cast<float>(damage);
    // Damage 50 with Linear20 runs from 50 down to 10, so t = 0.5 gives 30. The ratio is of
    // squared distances, so that point lies at about 0.71 of the reach, not half.
    return eng::math::roundToInt(eng::math::lerp(full, full * Fallof::getFallofMultiplier(fallof), t));
}

void DamagePoint::ApplyDamage(eng::Rigidbody* body, FallofType fallof, int damage) {
    if (!body || body->isRemoved()) return;
    int amount = damageAt(fallof, damage, getPositionFalloff(*body));
    // Negated because damageTree hands on a signed change in health.
    damageTree(body->gameObject(), -amount, true);
}

void DamagePoint::dispatchAudioEffect() const {
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, attackhitAudioName));
}

float DamagePoint::getPositionFalloff(const eng::Rigidbody& body) const {
    eng::Vector3 from = forcePoint().position();
    // The result is not capped here: a force point away from the shape's centre can give more than
    // 1, which damageAt clamps.
    eng::Vector3 nearest = body.closestPointOnBounds(from);
    return Fallof::ratio((nearest - from).sqrMagnitude(), maxSqr);
}

float DamagePoint::getForce(const eng::Rigidbody& body, float force) {
    // A force of 5000 becomes 500 on a desk item and 1000 on a heavy body, and stays 5000
    // elsewhere.
    switch (body.gameObject().layer()) {
        case layerNumber(GameLayer::DeskItems):
            return force / DESK_ITEM_FORCE_DIVIDER;
        case layerNumber(GameLayer::Heavy):
            return std::clamp(force, 0.f, HEAVY_FORCE_CAP);
        default:
            return force;
    }
}

eng::Transform& DamagePoint::forcePoint() const {
    // If the chosen object is destroyed the handle comes back empty, and distances are measured
    // from the shape itself.
    eng::GameObject* point = ForcePoint.get();
    return point ? point->transform() : transform();
}

void DamagePoint::useForcePointChild() {
    if (eng::Transform* child = transform().find("ForcePoint")) {
        ForcePoint = &child->gameObject();
        return;
    }
    eng::Log::warning("DamagePoint ", gameObject().name(), ": no \"ForcePoint\" child, measuring from the shape");
    ForcePoint = &gameObject();
}

bool DamagePoint::pushable(const eng::Rigidbody& body) {
    return !body.isRemoved() && body.gameObject().activeInHierarchy();
}

void DamagePoint::push(eng::Rigidbody& body, eng::Vector3 impulse, eng::Vector3 point) {
    if (!pushable(body) || !eng::isFinite(impulse) || !eng::isFinite(point)) return;
    body.addForceAtPosition(impulse, point, eng::ForceMode::Impulse);
}

}  // namespace ruckmill
