/*
 * Steps the enabled particle systems once a frame and hands out live particles against a shared
 * cap. Systems register when enabled and leave when disabled; what they take through acquire they
 * must return through release, or the cap stays filled by particles that no longer exist. The
 * fallback dot material is built here too.
 */
#include "platform/particles/ParticleSystemManager.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"

namespace eng {

ParticleSystemManager::ParticleSystemManager() : random_(Engine::current().settings().seed ^ 0x5eedu) {
    systems_.reserve(256);
    // Made now, not by the first billboard renderer added in the late step, while the engine walks its systems.
    Engine::current().facility<RenderSystem>();
}

void ParticleSystemManager::setMaxLiveParticles(int count) {
    if (count < 0) {
        Log::warning("a cap of ", count, " live particles makes no sense; kept ", maxLive_);
        return;
    }
    maxLive_ = count;
}

int ParticleSystemManager::acquire(int wanted) {
    // With a cap of 8000 and 7990 live, a request for 50 is granted 10. If the cap was lowered
    // below the live count the difference is negative and the grant is 0 until enough particles
    // die.
    int granted = std::clamp(maxLive_ - live_, 0, std::max(0, wanted));
    live_ += granted;
    return granted;
}

void ParticleSystemManager::release(int count) { live_ = std::max(0, live_ - count); }

namespace {
constexpr int DOT_TEXTURE_SIZE = 32;
}

const std::shared_ptr<Material>& ParticleSystemManager::defaultMaterial() {
    if (defaultMaterial_) return defaultMaterial_;
    auto dot = std::make_shared<Texture>(DOT_TEXTURE_SIZE, DOT_TEXTURE_SIZE);
    dot->wrap = TextureWrap::Clamp;
    float half = DOT_TEXTURE_SIZE * 0.5f;
    for (int y = 0; y < DOT_TEXTURE_SIZE; ++y)
        for (int x = 0; x < DOT_TEXTURE_SIZE; ++x) {
            // Distances are taken from pixel centres, so the dot is symmetric: columns 0 and 31
            // give -0.96875 and 0.96875.
            float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
            float fall = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            // Smoothstep eases the alpha at both the rim and the centre: a fall of 0.25 becomes
            // about 0.156, and 0.5 stays 0.5.
            dot->setPixel(x, y, {1, 1, 1, fall * fall * (3.f - 2.f * fall)});
        }
    defaultMaterial_ = std::make_shared<Material>(ShaderKind::Billboard, "Default-Particle");
    defaultMaterial_->mainTexture = std::move(dot);
    defaultMaterial_->blend = BlendMode::AlphaBlend;
    return defaultMaterial_;
}

void ParticleSystemManager::add(ParticleSystem* system) {
    Handle<ParticleSystem> h(system);
    if (std::find(systems_.begin(), systems_.end(), h) == systems_.end()) systems_.push_back(h);
}

void ParticleSystemManager::remove(ParticleSystem* system) {
    Handle<ParticleSystem> h(system);
    for (auto& s : systems_)
        if (s == h) {
            // Emptied, not erased, so indexes hold if a system is disabled during the walk in
            // lateFrame, which closes the gaps afterwards.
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
    // Goes by index and rereads the size, because a system enabled during the walk may make the
    // vector reallocate.
    for (size_t i = 0; i < systems_.size(); ++i)
        if (ParticleSystem* s = systems_[i].get()) {
            s->simulate(dt);
            s->fillBillboards();
        }
    if (holes_) {
        systems_.erase(
            std::remove_if(systems_.begin(), systems_.end(), [](const Handle<ParticleSystem>& h) { return !h; }),
            systems_.end());
        holes_ = false;
    }
}

}  // namespace eng
