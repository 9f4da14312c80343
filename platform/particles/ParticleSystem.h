// A CPU particle system: emits from a shape by rate, bursts and on request, ages and moves its particles
// once per frame, and keeps them in a fixed-capacity array that the billboard renderer reads.
#pragma once

#include <span>
#include <vector>

#include "platform/particles/Particle.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {

class BillboardRenderer;

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings);

    // Changes take effect on the next step; a new maximum resizes the particle array then.
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // With children: the same call on the particle systems of every descendant.
    void play(bool withChildren = true);
    // Stops emitting; live particles finish their lives.
    void stop(bool withChildren = true);
    void clear(bool withChildren = true);
    // From the start of the cycle, with no particles left over.
    void restart();
    // Emits now at the emitter's current pose, playing or not; an inactive emitter emits nothing.
    void emit(int count);

    // Playing, or still showing particles.
    bool isAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    float duration() const { return settings_.duration; }
    float time() const { return time_; }
    float startSize() const { return settings_.startSize.max; }
    void setStartSize(float size) { settings_.startSize = {size, size}; }
    bool emissionEnabled() const { return settings_.emissionEnabled; }
    void setEmissionEnabled(bool enabled) { settings_.emissionEnabled = enabled; }

    int particleCount() const { return count_; }
    std::span<const Particle> particles() const { return {particles_.data(), static_cast<size_t>(count_)}; }
    bool simulatesInWorldSpace() const { return settings_.worldSpace; }

    // One step of dt game seconds; the particle facility calls it in the late step.
    void simulate(float dt);
    // Writes the live particles into the object's billboard renderer, in world space; one is added (with the
    // facility's default particle material) when the object has none. The particle facility calls it after
    // simulate, so the visibility pass and the drawing see this frame's particles.
    void fillBillboards();
    BillboardRenderer* billboardRenderer() const;

    void onEnable() override;
    void onDisable() override;

private:
    void ensureCapacity();
    void spawn(int count);
    void emitForCycle(float from, float to);
    void releaseAll();
    template <typename F>
    void forEachInChildren(F&& f) const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Handle<BillboardRenderer> renderer_;
    bool overCapacityWarned_ = false;
    int count_ = 0;
    float time_ = 0.f;
    float rateCarry_ = 0.f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace eng
