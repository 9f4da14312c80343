// The per-engine particle step: simulates every enabled particle system in the late step and holds the
// global cap on live particles that keeps a frame's cost bounded.
#pragma once

#include <memory>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/random/Random.h"
#include "platform/scene/Object.h"

namespace eng {

class ParticleSystem;
class Material;

class ParticleSystemManager : public EngineSystem {
public:
    static constexpr int DEFAULT_MAX_LIVE_PARTICLES = 8000;

    ParticleSystemManager();

    void setMaxLiveParticles(int count);
    int maxLiveParticles() const { return maxLive_; }
    int liveParticles() const { return live_; }
    // How many of the wanted particles may be born now (what is left under the cap).
    int acquire(int wanted);
    void release(int count);
    // Particles draw from their own stream so effects leave the game's random sequence alone.
    RandomStream& random() { return random_; }

    // What systems without a billboard renderer of their own are drawn with: a soft white dot, alpha blended,
    // tinted by each particle's colour. Made on first use and shared.
    const std::shared_ptr<Material>& defaultMaterial();

    void add(ParticleSystem* system);
    void remove(ParticleSystem* system);
    int systemCount() const;
    // The enabled systems, for drawing.
    template <typename F>
    void forEachSystem(F&& f) const {
        for (const auto& h : systems_)
            if (ParticleSystem* s = h.get()) f(static_cast<const ParticleSystem&>(*s));
    }
    void lateFrame() override;

private:
    std::vector<Handle<ParticleSystem>> systems_;
    RandomStream random_;
    std::shared_ptr<Material> defaultMaterial_;
    int maxLive_ = DEFAULT_MAX_LIVE_PARTICLES;
    int live_ = 0;
    bool holes_ = false;
};

}  // namespace eng
