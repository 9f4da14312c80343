/*
 * Runs one emitter's particles from birth to death in an array whose first count_ entries are the
 * live ones. A step ages and moves the living, gives the dead back to the manager's shared cap,
 * then emits for the stretch of cycle time just passed; fillBillboards afterwards copies the
 * result to the renderer. Births by rate, by burst and by emit() all pass through spawn, which
 * must be granted its number by the manager first. playing_ and emitting_ are separate because a
 * cycle can end while its last particles are still showing.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/scene/GameObject.h"

namespace eng {

namespace {
constexpr float GRAVITY = 9.81f;
ParticleSystemManager& manager() { return Engine::current().facility<ParticleSystemManager>(); }
}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}

// Visits the descendants depth first, leaving out the starting object. A child without a particle
// system is still walked through, so systems further down are reached.
template <typename F>
void walkChildren(const Transform& at, F& f) {
    for (Transform* child : at.children()) {
        if (auto* ps = child->gameObject().getComponent<ParticleSystem>()) f(*ps);
        walkChildren(*child, f);
    }
}

template <typename F>
void ParticleSystem::forEachInChildren(F&& f) const {
    walkChildren(transform(), f);
}

// A system that is already playing and emitting is left as it is, without a jump in its cycle. The
// walk reaches all descendants by itself, so each is called with false; passing true would visit
// deeper ones repeatedly.
void ParticleSystem::play(bool withChildren) {
    if (!playing_) {
        playing_ = true;
        emitting_ = true;
        time_ = 0.f;
        rateCarry_ = 0.f;
    } else if (!emitting_) {
        emitting_ = true;  // stopped but still showing particles: a new cycle starts
        time_ = 0.f;
    }
    if (withChildren) forEachInChildren([](ParticleSystem& ps) { ps.play(false); });
}

void ParticleSystem::stop(bool withChildren) {
    playing_ = false;
    emitting_ = false;
    if (withChildren) forEachInChildren([](ParticleSystem& ps) { ps.stop(false); });
}

void ParticleSystem::clear(bool withChildren) {
    releaseAll();
    if (withChildren) forEachInChildren([](ParticleSystem& ps) { ps.clear(false); });
}

void ParticleSystem::restart() {
    releaseAll();
    playing_ = false;
    play(false);
}

// Each live particle holds one place under the manager's cap, so the places go back before the
// count is zeroed.
void ParticleSystem::releaseAll() {
    if (count_ > 0)
        if (auto* m = Engine::current().findFacility<ParticleSystemManager>()) m->release(count_);
    count_ = 0;
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (playing_ || count_ > 0) return true;
    if (!withChildren) return false;
    bool alive = false;
    forEachInChildren([&](const ParticleSystem& ps) { alive = alive || ps.playing_ || ps.count_ > 0; });
    return alive;
}

void ParticleSystem::ensureCapacity() {
    if (settings_.maxParticles < 0) {
        Log::warning("'", gameObject().name(), "': maximum particles ", settings_.maxParticles, "; using 0");
        settings_.maxParticles = 0;
    }
    int wanted = settings_.maxParticles;
    if (static_cast<int>(particles_.size()) == wanted) return;
    // With 100 live particles and a new maximum of 60, the first 60 stay and 40 places return to
    // the cap. This has to come before the resize, while count_ still tells how many were held.
    if (count_ > wanted) {
        if (auto* m = Engine::current().findFacility<ParticleSystemManager>()) m->release(count_ - wanted);
        count_ = wanted;
    }
    particles_.resize(static_cast<size_t>(wanted));
}

void ParticleSystem::emit(int count) {
    if (count < 0) {
        Log::warning("'", gameObject().name(), "': asked to emit ", count, " particles");
        return;
    }
    if (!isActiveAndEnabled()) return;
    // The array is empty until the first step or emit, so without this an early call would find no
    // room.
    ensureCapacity();
    spawn(count);
}

void ParticleSystem::spawn(int count) {
    // Room in the array is settled before asking the manager, so that every place granted is
    // filled and count_ agrees with what is later released.
    count = std::min(count, static_cast<int>(particles_.size()) - count_);
    if (count <= 0) return;
    ParticleSystemManager& m = manager();
    count = m.acquire(count);
    if (count <= 0) return;
    RandomStream& rng = m.random();
    const ParticleSettings& s = settings_;
    Transform& tr = transform();
    // World-space particles take the emitter's pose once, at birth. Local ones are stored
    // untransformed and get the pose when drawn.
    Matrix4x4 toWorld = s.worldSpace ? tr.localToWorldMatrix() : Matrix4x4();
    Quaternion rotation = s.worldSpace ? tr.rotation() : Quaternion::identity();
    for (int i = 0; i < count; ++i) {
        Vector3 at;
        Vector3 dir;
        switch (s.shape) {
            case EmitterShape::Point:
                dir = rng.onUnitSphere();
                break;
            case EmitterShape::Sphere:
                at = rng.insideUnitSphere() * s.shapeRadius;
                // A point almost at the centre has no usable outward direction, so a random one is
                // drawn.
                dir = at.sqrMagnitude() > 1e-8f ? at.normalized() : rng.onUnitSphere();
                break;
            case EmitterShape::Cone: {
                Vector2 disc = rng.insideUnitCircle() * s.shapeRadius;
                at = {disc.x, disc.y, 0.f};
                float tilt = rng.range(0.f, std::clamp(s.coneAngle, 0.f, 90.f)) * DEG2RAD;
                float turn = rng.range(0.f, 360.f) * DEG2RAD;
                // Unit vector around +Z: tilt 0 gives (0, 0, 1), and a tilt of 90 degrees lies
                // flat in the disc's plane.
                dir = {std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
                break;
            }
        }
        Particle& p = particles_[static_cast<size_t>(count_++)];
        p.position = s.worldSpace ? toWorld.multiplyPoint3x4(at) : at;
        p.velocity = (s.worldSpace ? rotation * dir : dir) * rng.range(s.startSpeed.min, s.startSpeed.max);
        p.size = rng.range(s.startSize.min, s.startSize.max);
        p.rotation = rng.range(s.startRotation.min, s.startRotation.max);
        // One draw serves all four channels, so the colour lies on the straight blend between the
        // two ends instead of mixing channels independently.
        float c = rng.value();
        p.color = {s.startColor.min.r + (s.startColor.max.r - s.startColor.min.r) * c,
                   s.startColor.min.g + (s.startColor.max.g - s.startColor.min.g) * c,
                   s.startColor.min.b + (s.startColor.max.b - s.startColor.min.b) * c,
                   s.startColor.min.a + (s.startColor.max.a - s.startColor.min.a) * c};
        p.age = 0.f;
        p.lifetime = std::max(1e-4f, rng.range(s.startLifetime.min, s.startLifetime.max));
    }
}

// Rate and bursts over the part [from, to) of one cycle.
void ParticleSystem::emitForCycle(float from, float to) {
    if (!settings_.emissionEnabled) return;
    // The fraction carries over, or low rates would never emit: 10 per second at steps of 0.016
    // adds 0.16 each, so the seventh step reaches 1.12, one particle is born and 0.12 remains.
    rateCarry_ += std::max(0.f, settings_.emissionRate) * (to - from);
    int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    for (const ParticleBurst& b : settings_.bursts)
        if (b.time >= from && b.time < to) due += std::max(0, b.count);
    spawn(due);
}

void ParticleSystem::simulate(float dt) {
    ensureCapacity();
    if (count_ > 0) {
        Vector3 gravity{0.f, -GRAVITY * settings_.gravityModifier, 0.f};
        // Local velocities are turned with the emitter when drawn, so world down is first
        // expressed in its frame to keep the fall vertical on a tilted emitter.
        if (!settings_.worldSpace) gravity = transform().inverseTransformDirection(gravity);
        int dead = 0;
        for (int i = 0; i < count_;) {
            Particle& p = particles_[static_cast<size_t>(i)];
            p.age += dt;
            if (p.age >= p.lifetime) {
                // Swap the last live particle in: the live ones stay packed at the front.
                p = particles_[static_cast<size_t>(--count_)];
                ++dead;
                // The index stays put, so the particle just swapped in is aged and moved in this
                // step too.
                continue;
            }
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            ++i;
        }
        if (dead) manager().release(dead);
    }
    // Checked only after the ageing above, so a stopped system still lets its live particles
    // finish.
    if (!playing_) return;
    if (emitting_) {
        // The floor guarantees that the loop below ends, as a duration of zero would subtract
        // nothing from the time left.
        float duration = std::max(settings_.duration, 1e-3f);
        float from = time_;
        float to = time_ + dt;
        // Splits a step at cycle ends, so bursts near the seam fire once. With duration 5, time
        // 4.9 and dt 0.3, a looping system covers [4.9, 5) and then [0, 0.2); a long step may
        // cover several whole cycles.
        while (to >= duration && emitting_) {
            emitForCycle(from, duration);
            if (settings_.looping) {
                to -= duration;
                from = 0.f;
            } else {
                emitting_ = false;
                to = duration;
            }
        }
        if (emitting_) emitForCycle(from, to);
        time_ = to;
    }
    // A finished cycle of a system that does not loop ends its play once the last particle is gone.
    if (!emitting_ && count_ == 0) playing_ = false;
}

BillboardRenderer* ParticleSystem::billboardRenderer() const { return renderer_.get(); }

void ParticleSystem::fillBillboards() {
    BillboardRenderer* r = renderer_.get();
    if (!r) {
        r = getComponent<BillboardRenderer>();
        // Content that wants its own look adds the renderer with its material; everything else draws soft dots.
        if (!r) r = gameObject().addComponent<BillboardRenderer>(manager().defaultMaterial());
        renderer_ = r;
    }
    // The renderer's capacity may be smaller than this system's maximum. Particles beyond it live
    // on undrawn, and the warning is given once per system, not every frame.
    int n = std::min(count_, BillboardRenderer::CAPACITY);
    if (count_ > n && !overCapacityWarned_) {
        overCapacityWarned_ = true;
        Log::warning("'", gameObject().name(), "': ", count_, " live particles; the first ", n, " are drawn");
    }
    r->setCount(n);
    if (settings_.worldSpace) {
        for (int i = 0; i < n; ++i) {
            const Particle& p = particles_[static_cast<size_t>(i)];
            r->at(i) = {p.position, p.size, p.rotation, p.color};
        }
        return;
    }
    // Emitter-local particles follow the emitter's pose, and its scale by the largest axis.
    Matrix4x4 toWorld = transform().localToWorldMatrix();
    Vector3 s = transform().lossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    for (int i = 0; i < n; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        r->at(i) = {toWorld.multiplyPoint3x4(p.position), p.size * scale, p.rotation, p.color};
    }
}

// onDisable clears the playing state, so with playOnAwake every enabling starts a fresh cycle, not
// just the first.
void ParticleSystem::onEnable() {
    manager().add(this);
    if (settings_.playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    releaseAll();
    playing_ = false;
    emitting_ = false;
    // The renderer may stay enabled (only this component was switched off): nothing left to show.
    if (BillboardRenderer* r = renderer_.get()) r->clear();
    if (auto* m = Engine::current().findFacility<ParticleSystemManager>()) m->remove(this);
}

}  // namespace eng
