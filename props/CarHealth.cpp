/*
 * Lets car parts loosen, break off and be counted. Falling health first relaxes a part's joint at
 * a set percentage, and at 0 die snaps the joint and raises carPartDestroyed. CarHealth subscribes
 * to that event on each part it finds at start, keeps the tally, and announces the end of the game
 * when the last one is gone. The glass effect stands apart from this count: it throws pooled
 * shards from a centre point.
 */
#include "props/CarHealth.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/Hubward.h"
#include "core/boot/TheDevice.h"
#include "pickups/DamageParticles.h"
#include "pickups/PropBreakPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace ruckmill {
namespace {

// Moves the hit points and nothing more; the callers test the thresholds and zero themselves.
void clampChange(AbstractHealth& h, int change) {
    h.currentHealth = std::clamp(h.currentHealth + change, 0, h.maxHealth);
}

// Whole-number shares, so a part exactly at its threshold is not below it.
bool below(const AbstractHealth& h, int percent) { return h.currentHealth * 100 < h.maxHealth * percent; }

// A break force of 0 lets any load part the joint. The joint may already be gone, hence the null
// check.
void snap(eng::Joint* joint) {
    if (joint) joint->setBreakForce(0.f);
}

}  // namespace

void CarPartHealth::changeHealthBy(int change) {
    AbstractHealth::changeHealthBy(change);
    // Small losses and healing give no sparks: -3 does, -2 does not.
    if (change >= -2) return;
    if (auto* sparks = gameObject().getComponentInChildren<DamageParticles>())
        sparks->explodeParticles(sparks->transform().position());
}

void CarPartHealth::die() {
    if (partDied_) return;
    // Set before the event and the reactions, so a die call coming back from either returns at
    // once and the part is reported only once.
    partDied_ = true;
    // Raised ahead of the destroy calls: CarHealth finds the part in its list by resolving
    // handles, which needs it to still exist.
    carPartDestroyed.raise(this);
    if (auto* r = gameObject().getComponentInChildren<eng::Renderer>(true); r && r->material) {
        // Materials are shared between renderers: the part blackens alone.
        auto own = std::make_shared<eng::Material>(*r->material);
        own->color = {0.f, 0.f, 0.f, 1.f};
        r->material = std::move(own);
    }
    // This takes only the component; the game object itself goes in the base die, and only if
    // destroyOnDie is set.
    eng::GameObject::destroy(this);
    AbstractHealth::die();
}

void DoorHealth::changeHealthBy(int change) {
    clampChange(*this, change);
    CarPartHealth::changeHealthBy(change);
    // Happens once: healing back over 70 percent does not tighten the hinge again. With a maximum
    // of 100, 69 releases the door and 70 does not.
    if (!doorReleased && below(*this, 70)) {
        doorReleased = true;
        if (eng::HingeJoint* hinge = myJoint.get()) hinge->setSpring({200.f, 10.f, 45.f});
        if (springAlive && below(*this, 40)) {
            springAlive = false;
            if (eng::HingeJoint* hinge = myJoint.get()) hinge->setUseSpring(false);
        }
    }
    // The base call returns early when the health is already 0, so that case is caught here. If
    // die has already run, partDied stops the repeat.
    if (currentHealth == 0) die();
}

void DoorHealth::die() {
    if (partDied()) return;
    // Done before the base die, which destroys this component.
    snap(myJoint.get());
    CarPartHealth::die();
}

void JointHealth::changeHealthBy(int change) {
    clampChange(*this, change);
    CarPartHealth::changeHealthBy(change);
    if (currentHealth == 0) die();
}

void JointHealth::die() {
    if (partDied()) return;
    snap(myJoint.get());
    CarPartHealth::die();
}

void RoofDeath::changeHealthBy(int change) {
    clampChange(*this, change);
    // The roof gives way late and on one axis only, so it can tilt about its joint while still
    // attached.
    if (!wheelReleased && below(*this, 35)) {
        wheelReleased = true;
        if (eng::ConfigurableJoint* j = myJoint.get()) {
            // Projection would pull the part back into line, working against the freedom given
            // next.
            j->setProjectionMode(eng::JointProjectionMode::NONE);
            j->setAngularXMotion(eng::JointMotion::FREE);
        }
    }
    if (currentHealth == 0) die();
}

void RoofDeath::die() {
    if (partDied()) return;
    snap(myJoint.get());
    CarPartHealth::die();
}

void WheelDeath::changeHealthBy(int change) {
    clampChange(*this, change);
    // Below 60 percent the wheel may turn freely about all three axes, but it stays attached until
    // die snaps the joint.
    if (!wheelReleased && below(*this, 60)) {
        wheelReleased = true;
        if (eng::ConfigurableJoint* j = myJoint.get()) {
            j->setProjectionMode(eng::JointProjectionMode::NONE);
            j->setAngularZMotion(eng::JointMotion::FREE);
            j->setAngularXMotion(eng::JointMotion::FREE);
            j->setAngularYMotion(eng::JointMotion::FREE);
        }
    }
    if (currentHealth == 0) die();
}

void WheelDeath::die() {
    if (partDied()) return;
    snap(myJoint.get());
    CarPartHealth::die();
}

void CarHealth::start() {
    std::vector<CarPartHealth*> found;
    gameObject().getComponentsInChildren<CarPartHealth>(found, true);
    healthComponents.clear();
    for (CarPartHealth* part : found) {
        healthComponents.emplace_back(part);
        // Removing first keeps a single subscription per part if start runs again.
        part->carPartDestroyed.removeThenAdd(this, &CarHealth::partDestroyed);
    }
    // Fixed here, while healthComponents shrinks with each loss.
    totalCount = static_cast<int>(healthComponents.size());
    destroyedPartCount = 0;
    carPartBroken.raise(0, totalCount);
}

void CarHealth::onDestroy() {
    // Parts can outlive this component and must not call back into it; handles of parts already
    // gone resolve to null.
    for (const eng::Handle<CarPartHealth>& h : healthComponents)
        if (CarPartHealth* part = h.get()) part->carPartDestroyed.remove(this, &CarHealth::partDestroyed);
    healthComponents.clear();
}

void CarHealth::partDestroyed(CarPartHealth* part) {
    auto it = std::find_if(healthComponents.begin(), healthComponents.end(),
                           [part](const eng::Handle<CarPartHealth>& h) { return h.get() == part; });
    // A part no longer in the list has been counted already, so it cannot raise the tally twice.
    if (it == healthComponents.end()) return;
    healthComponents.erase(it);
    part->carPartDestroyed.remove(this, &CarHealth::partDestroyed);
    ++destroyedPartCount;
    // Both events go out once, with the last part; carPartBroken still follows with the full
    // count.
    if (destroyedPartCount == totalCount) {
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::GameOver));
        Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::TimerTick, 0));
    }
    float now = eng::Time::time();
    // Limits the sound when parts break in quick succession: with a delay of 0.5 and a sound at
    // 10.0, the next can play only after 10.5. Silent breaks do not push that moment back.
    if (now > lastplayedaudioTime + minAudiodelay) {
        Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, std::string("CarPartBreak")));
        lastplayedaudioTime = now;
    }
    carPartBroken.raise(destroyedPartCount, totalCount);
}

void CarGlassBreakEffect::setPieceLimits(int min, int max) {
    m_minPieceAmount = min;
    m_maxPieceAmount = max;
    // On tier 1 the caller's limits are replaced, whatever they were.
    if (TheDevice::performanceTier == 1) {
        m_minPieceAmount = 1;
        m_maxPieceAmount = 2;
    }
}

void CarGlassBreakEffect::die() {
    int n = eng::Random::range(m_minPieceAmount, m_maxPieceAmount);
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, std::string(deprisAudio)));
    eng::GameObject* target = targetObject.get();
    // Without a target the shards burst from this object instead.
    eng::Vector3 centre = target ? target->transform().position() : transform().position();
    for (int i = 0; i < n; ++i) {
        // Shards start scattered within one unit of the centre and are pushed from that same
        // centre, so they fly outwards.
        eng::GameObject* piece = PropBreakPool::borrow(Break::breakGlass, centre + eng::Random::insideUnitSphere(),
                                                       eng::Quaternion::identity());
        // The pool may have none to lend; the burst is then just smaller.
        if (!piece) continue;
        if (auto* body = piece->getComponent<eng::Rigidbody>())
            body->addExplosionForce(static_cast<float>(eng::Random::range(50, 150)), centre, 5.f, 0.3f,
                                    eng::ForceMode::Impulse);
    }
    if (target) target->setActive(true);
}

}  // namespace ruckmill
