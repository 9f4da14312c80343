#include "content/combat/WeaponDressing.h"

#include <algorithm>
#include <memory>

#include "content/combat/WeaponTable.h"
#include "core/lifetime/DisableWithDelayComponent.h"
#include "platform/app/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "round/Projectile.h"
#include "round/ProjectileLauncher.h"
#include "round/ProjectilePool.h"
#include "round/TimedTrailRenderer.h"
#include "round/ToggleTrailRenderer.h"

namespace ruckmill::content {

namespace {

constexpr float TRAIL_LIFE = 0.3f;
constexpr float TRACER_LENGTH = 1.8f;
constexpr float TRACER_THICKNESS = 0.07f;
// Blended rather than added: added light washes out to white over the light office floors.
constexpr eng::Color TRACER_COLOUR{1.f, 0.72f, 0.15f, 0.95f};
constexpr eng::Color FLASH_COLOUR{1.f, 0.88f, 0.4f, 0.9f};
constexpr eng::Color BRASS{0.86f, 0.66f, 0.26f, 1.f};
constexpr float FLASH_TIME = 0.05f;

eng::Color towardsWhite(eng::Color c, float t, float alpha) {
    return {c.r + (1.f - c.r) * t, c.g + (1.f - c.g) * t, c.b + (1.f - c.b) * t, alpha};
}

std::shared_ptr<eng::Material> glow(const char* name, eng::Color colour) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::UnlitColor, name);
    m->color = colour;
    m->blend = eng::BlendMode::AlphaBlend;
    return m;
}

void buildTracer(eng::GameObject& root) {
    // Thirty of these per minigun: one mesh and one material for all.
    static const std::shared_ptr<eng::Mesh> streakMesh =
        eng::MeshBuilder::box({TRACER_THICKNESS, TRACER_THICKNESS, TRACER_LENGTH});
    static const std::shared_ptr<eng::Material> streakMaterial = glow("Tracer", TRACER_COLOUR);
    root.addComponent<Projectile>();
    // The streak trails behind the tracer's point, which flies ahead along +Z.
    eng::GameObject* streak = root.createChild("Streak");
    streak->transform().setLocalPosition({0.f, 0.f, -TRACER_LENGTH * 0.5f});
    streak->addComponent<eng::MeshRenderer>(streakMesh, streakMaterial);
}

}  // namespace

void addTrailPoint(eng::GameObject& weapon, const WeaponRow& row, eng::Vector3 head) {
    eng::GameObject* point = weapon.createChild("TrailPoint");
    point->transform().setLocalPosition(head);
    auto* trail = point->addComponent<TimedTrailRenderer>();
    trail->material = std::make_shared<eng::Material>(eng::ShaderKind::Billboard, std::string(row.name) + "Trail");
    trail->material->blend = eng::BlendMode::AlphaBlend;
    trail->lifeTime = TRAIL_LIFE;
    trail->colors = {towardsWhite(row.head, 0.4f, 0.75f), towardsWhite(row.head, 0.2f, 0.3f),
                     towardsWhite(row.head, 0.f, 0.f)};
    // About as wide as the head is long, thinning as it fades.
    float width = std::clamp(row.headSize.z * 0.9f, 0.35f, 1.2f);
    trail->sizes = {width, width * 0.3f};
    // Kept through the frames before the first swing, when it has no points.
    trail->autoDestruct = false;
    point->addComponent<ToggleTrailRenderer>();
}

void addLauncher(eng::GameObject& weapon, eng::Vector3 muzzle) {
    eng::GameObject* launcherObject = weapon.createChild("Launcher");
    launcherObject->transform().setLocalPosition(muzzle);
    // The weapon runs along its -Z; the launcher fires along its own +Z.
    launcherObject->transform().setLocalEulerAngles({0.f, 180.f, 0.f});
    auto* launcher = launcherObject->addComponent<ProjectileLauncher>();

    eng::GameObject* flash = launcherObject->createChild("Muzzle");
    flash->addComponent<eng::MeshRenderer>(eng::MeshBuilder::box({0.22f, 0.22f, 0.3f}), glow("Muzzle", FLASH_COLOUR));
    flash->addComponent<DisableWithDelayComponent>()->disableDelay = FLASH_TIME;
    flash->setActive(false);
    launcher->muzzle = flash;

    // Shells spring up out of the breech and drop to the floor.
    eng::GameObject* shells = launcherObject->createChild("Shells");
    shells->transform().setLocalPosition({0.f, 0.1f, -0.5f});
    shells->transform().setLocalEulerAngles({-70.f, 0.f, 0.f});
    eng::ParticleSettings s;
    s.maxParticles = 16;
    s.duration = 1.f;
    s.looping = true;
    s.playOnAwake = false;
    s.startLifetime = {0.5f, 0.8f};
    s.startSpeed = {2.5f, 4.f};
    s.startSize = {0.12f, 0.16f};
    s.startColor = {BRASS, towardsWhite(BRASS, 0.3f, 1.f)};
    s.gravityModifier = 1.6f;
    s.emissionRate = 14.f;
    s.shape = eng::EmitterShape::Cone;
    s.shapeRadius = 0.05f;
    s.coneAngle = 25.f;
    s.worldSpace = true;
    shells->addComponent<eng::ParticleSystem>(s);
    shells->addComponent<eng::BillboardRenderer>(
        eng::Engine::current().facility<eng::ParticleSystemManager>().defaultMaterial());
}

void registerTracer(eng::ResourceRegistry& registry) {
    registry.registerTemplate(ProjectilePool::TEMPLATE, buildTracer);
}

}  // namespace ruckmill::content
