#include "platform/particles/ParticleSystemManager.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/time/Time.h"

namespace eng {

ParticleSystemManager::ParticleSystemManager() : random_(Engine::current().settings().seed ^ 0x5eedu) {
    systems_.reserve(256);
}

void ParticleSystemManager::setMaxLiveParticles(int count) {
    if (count < 0) {
        Log::warning("a cap of ", count, " live particles makes no sense; kept ", maxLive_);
        return;
    }
    maxLive_ = count;
}

int ParticleSystemManager::acquire(int wanted) {
    int granted = std::clamp(maxLive_ - live_, 0, std::max(0, wanted));
    live_ += granted;
    return granted;
}

void ParticleSystemManager::release(int count) { live_ = std::max(0, live_ - count); }

void ParticleSystemManager::add(ParticleSystem* system) {
    Handle<ParticleSystem> h(system);
    if (std::find(systems_.begin(), systems_.end(), h) == systems_.end()) systems_.push_back(h);
}

void ParticleSystemManager::remove(ParticleSystem* system) {
    Handle<ParticleSystem> h(system);
    for (auto& s : systems_)
        if (s == h) {
            s.reset();
            holes_ = true;
        }
}

int ParticleSystemManager::systemCount() const {
    int n = 0;
    for (const auto& s : systems_)
        if (s) ++n;
    return n;
}

void ParticleSystemManager::lateFrame() {
    float dt = Time::deltaTime();
    for (size_t i = 0; i < systems_.size(); ++i)
        if (ParticleSystem* s = systems_[i].get()) s->simulate(dt);
    if (holes_) {
        systems_.erase(
            std::remove_if(systems_.begin(), systems_.end(), [](const Handle<ParticleSystem>& h) { return !h; }),
            systems_.end());
        holes_ = false;
    }
}

}  // namespace eng
