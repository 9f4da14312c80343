// The base of every damage shape: its reach, query mask and push strength, the damage and push falloff, the
// per-layer push rules and the hit sound. A shape fires with ApplyForces and deals its hits with dealHits,
// so damage always goes through ApplyDamage.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/GameLayers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "round/FallofType.h"

namespace ruckmill {

class DamagePoint : public eng::Component {
public:
    // Pushes at or below this are dropped; the round's load raises it on weak devices.
    static inline float minForceValue = 1.f;
    static constexpr int DESK_ITEM_FORCE_DIVIDER = 10;
    static constexpr float HEAVY_FORCE_CAP = 1000.f;

    eng::Event<> ApplyingDamage;
    float force = 10.f;
    int damageCollisionMask = static_cast<int>(DAMAGE_LAYERS);
    int impactCollisionMask = static_cast<int>(IMPACT_LAYERS);
    float radius = 0.f;
    float maxSqr = 0.f;
    int sizemulitplier = 1;
    eng::Vector3 transformFixedPosition;
    std::string attackhitAudioName;

    void awake() override;
    void onDestroy() override;

    virtual void RecalculateSectors();
    virtual void ApplyForces(int maxDamage, FallofType fallof);
    virtual void ApplyDamage(eng::Rigidbody* body, FallofType fallof, int damage);

    void setAttackAudioWeaponName(const std::string& name) { attackhitAudioName = "AttackHit_" + name; }
    void dispatchAudioEffect() const;
    void dispatchApplyDamageEvent() { ApplyingDamage.raise(); }
    // Squared distance from the force point to the body's bounds over the squared reach: 0 inside, 1 at the edge.
    float getPositionFalloff(const eng::Rigidbody& body) const;
    float getForce(const eng::Rigidbody& body) const { return getForce(body, force); }
    static float getForce(const eng::Rigidbody& body, float force);
    // The damage one body takes at distance ratio d: rounded half to even, full inside the body.
    static int damageAt(FallofType fallof, int damage, float d);

    // Where falloff distances are measured from: the "ForcePoint" child when a shape uses one.
    eng::Transform& forcePoint() const;
    void setForcePoint(eng::GameObject* object) { ForcePoint = object; }

protected:
    // Deals one firing's hits in the order found. A collider without a body, or a body `reaches` turns down,
    // is skipped; any other body takes the damage and then goes to `push`, unless a damage dealt before (its
    // own or an earlier hit's) has removed it: a death may tear other bodies down before their turn.
    template <typename Reaches, typename Push>
    void dealHits(std::span<const eng::Handle<eng::Collider>> hits, FallofType fallof, int damage, Reaches&& reaches,
                  Push&& push);
    template <typename Push>
    void dealHits(std::span<const eng::Handle<eng::Collider>> hits, FallofType fallof, int damage, Push&& push) {
        auto everyBody = [](eng::Rigidbody&) { return true; };
        dealHits(hits, fallof, damage, everyBody, push);
    }
    // One hit on one body, with the same check before the push.
    template <typename Push>
    void dealHit(eng::Rigidbody& body, FallofType fallof, int damage, Push&& push);
    // The first n entries of a shape's own copy of its query results.
    template <size_t N>
    static std::span<const eng::Handle<eng::Collider>> firstHits(const std::array<eng::Handle<eng::Collider>, N>& hits,
                                                                 int n) {
        return std::span(hits).first(static_cast<size_t>(std::clamp(n, 0, static_cast<int>(N))));
    }

    // The child named "ForcePoint", or the shape itself (with one log line) when the template lacks it.
    void useForcePointChild();
    // Pushes with an impulse at a point, only on an active object and with finite values.
    static void push(eng::Rigidbody& body, eng::Vector3 impulse, eng::Vector3 point);
    static bool pushable(const eng::Rigidbody& body);

private:
    void onBonusSizeStarted();
    void onBonusSizeEnded();

    eng::Handle<eng::GameObject> ForcePoint;
};

template <typename Push>
void DamagePoint::dealHit(eng::Rigidbody& body, FallofType fallof, int damage, Push&& push) {
    eng::Handle<eng::Rigidbody> kept(&body);
    ApplyDamage(&body, fallof, damage);
    eng::Rigidbody* still = kept.get();
    if (still && !still->isRemoved()) push(*still);
}

template <typename Reaches, typename Push>
void DamagePoint::dealHits(std::span<const eng::Handle<eng::Collider>> hits, FallofType fallof, int damage,
                           Reaches&& reaches, Push&& push) {
    for (const eng::Handle<eng::Collider>& hit : hits) {
        eng::Collider* collider = hit.get();
        eng::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
        if (body && reaches(*body)) dealHit(*body, fallof, damage, push);
    }
}

}  // namespace ruckmill
