#include "content/effects/OneShotContent.h"

#include <string>

#include "core/GameLayers.h"
#include "pickups/VisualEffects.h"
#include "platform/app/Engine.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/particles/particles.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/resources/Resources.h"
#include "round/OneShotExplosion.h"

namespace ruckmill::content {
namespace {
using C = eng::Color;
using S = eng::EmitterShape;

// One layer of a one-shot: a single burst at the start of a cycle that never loops, silent until replayed.
struct Layer {
    int count;
    eng::FloatRange life, speed, size;
    C from, to;
    float gravity;
    S shape;
    float radius;
};

void addLayer(eng::GameObject& g, const Layer& l) {
    g.setLayer(layerNumber(GameLayer::ScreenEffects));
    eng::ParticleSettings s;
    s.maxParticles = l.count;
    s.duration = l.life.max;
    s.looping = false;
    s.playOnAwake = false;
    s.startLifetime = l.life;
    s.startSpeed = l.speed;
    s.startSize = l.size;
    s.startRotation = {0.f, 360.f};
    s.startColor = {l.from, l.to};
    s.gravityModifier = l.gravity;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, l.count}};
    s.shape = l.shape;
    s.shapeRadius = l.radius;
    g.addComponent<eng::ParticleSystem>(s);
    g.addComponent<eng::BillboardRenderer>(
        eng::Engine::current().facility<eng::ParticleSystemManager>().defaultMaterial());
}

constexpr C WHITE{1.f, 1.f, 1.f, 1.f};
constexpr C GOLD{1.f, 0.78f, 0.22f, 1.f};
constexpr C PALE{1.f, 0.95f, 0.8f, 0.5f};
constexpr C AMBER{1.f, 0.55f, 0.15f, 0.9f};

// The door's burst fills the screen-effect camera's view: a white flash, gold streaks flying past the edges
// and a pale ring that rolls out behind them.
const Layer TRANSITION[] = {
    {4, {0.15f, 0.25f}, {0.f, 1.f}, {14.f, 20.f}, WHITE, PALE, 0.f, S::Point, 0.f},
    {70, {0.45f, 0.7f}, {28.f, 45.f}, {0.5f, 1.1f}, GOLD, WHITE, 0.f, S::Sphere, 1.f},
    {36, {0.6f, 0.9f}, {12.f, 18.f}, {3.f, 5.f}, PALE, AMBER, 0.f, S::Sphere, 2.f},
};
// Stars round a weapon: a few twinkles and a shower of small gold sparks that fall.
const Layer STARS[] = {
    {6, {0.3f, 0.5f}, {0.5f, 1.5f}, {0.5f, 0.8f}, WHITE, GOLD, 0.f, S::Sphere, 0.3f},
    {24, {0.4f, 0.8f}, {2.f, 5.f}, {0.15f, 0.3f}, GOLD, WHITE, 0.4f, S::Sphere, 0.3f},
};

template <typename Effect, size_t N>
void buildOneShot(eng::GameObject& root, const Layer (&layers)[N]) {
    for (size_t i = 0; i < N; ++i) addLayer(i == 0 ? root : *root.createChild("layer"), layers[i]);
    root.addComponent<Effect>();
}

std::string pathOf(VisualEffects::OneShotEffectType type) {
    return std::string(VisualEffects::path) + std::string(VisualEffects::nameOf(type));
}

}  // namespace

void registerOneShotContent(eng::ResourceRegistry& registry) {
    using T = VisualEffects::OneShotEffectType;
    registry.registerTemplate(pathOf(T::xploTransition),
                              [](eng::GameObject& root) { buildOneShot<ExploTransitionWakeUp>(root, TRANSITION); });
    registry.registerTemplate(pathOf(T::weaponStars),
                              [](eng::GameObject& root) { buildOneShot<OneShotExplosion>(root, STARS); });
}

}  // namespace ruckmill::content
