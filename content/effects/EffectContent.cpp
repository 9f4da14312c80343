#include "content/effects/EffectContent.h"

#include <string>

#include "pickups/DamageParticlePool.h"
#include "platform/app/Engine.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/particles/particles.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/resources/Resources.h"

namespace ruckmill::content {
namespace {
using C = eng::Color;

struct SparkRow {
    const char* name;
    C colour;
};

// Bright ends of each prop family's colour, so a hit reads against the prop it came off.
constexpr SparkRow SPARKS[] = {
    {"ParticleHit_White", {1.f, 1.f, 0.92f, 1.f}},       {"ParticleHit_DarkGrey", {0.42f, 0.43f, 0.46f, 1.f}},
    {"ParticleHit_Grey", {0.78f, 0.79f, 0.82f, 1.f}},    {"ParticleHit_Red", {1.f, 0.25f, 0.15f, 1.f}},
    {"ParticleHit_Turquoise", {0.3f, 0.9f, 0.85f, 1.f}}, {"ParticleHit_Wood", {0.85f, 0.6f, 0.32f, 1.f}},
};

// The renderer comes with the template so that no spray adds one in play.
void addBillboards(eng::GameObject& root) {
    root.addComponent<eng::BillboardRenderer>(
        eng::Engine::current().facility<eng::ParticleSystemManager>().defaultMaterial());
}

void buildSpark(const SparkRow& row, eng::GameObject& root) {
    eng::ParticleSettings s;
    s.maxParticles = 24;
    s.duration = 0.6f;
    s.looping = false;
    s.playOnAwake = false;
    s.startLifetime = {0.25f, 0.5f};
    s.startSpeed = {3.f, 7.f};
    s.startSize = {0.1f, 0.2f};
    s.startColor = {row.colour, C{row.colour.r, row.colour.g, row.colour.b, 0.8f}};
    s.gravityModifier = 1.2f;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, 16}};
    s.shape = eng::EmitterShape::Sphere;
    s.shapeRadius = 0.15f;
    s.worldSpace = true;
    root.addComponent<eng::ParticleSystem>(s);
    addBillboards(root);
}

}  // namespace

void registerEffectContent(eng::ResourceRegistry& registry) {
    for (const SparkRow& row : SPARKS)
        registry.registerTemplate(std::string(DamageParticlePool::poolsPath) + row.name,
                                  [&row](eng::GameObject& root) { buildSpark(row, root); });
}

}  // namespace ruckmill::content
