#include "content/combat/WeaponContent.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/combat/BoxMesh.h"
#include "content/combat/CharacterClips.h"
#include "content/combat/WeaponDressing.h"
#include "content/combat/WeaponTable.h"
#include "platform/app/Engine.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/particles/particles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "round/ChainSawWeapon.h"
#include "round/FrenzyWeaponCollideAttack.h"
#include "round/MinigunWeapon.h"
#include "round/PlayerWeaponSelector.h"
#include "round/ShotgunEffect.h"
#include "round/TriggerDamagePoint.h"

namespace ruckmill::content {

namespace {

constexpr float HANDLE_THICKNESS = 0.08f;
constexpr float WHIRLWIND_RADIUS = 2.5f;
constexpr int SHOTGUN_SPRAY_COUNT = 24;

// Weapons extend along their local -Z: mounted on the hand bone that is the character's front.
eng::GameObject* box(eng::GameObject& parent, const char* name, eng::Vector3 centre, eng::Vector3 size,
                     eng::Color colour) {
    eng::GameObject* part = parent.createChild(name);
    part->transform().setLocalPosition(centre);
    addBoxMesh(*part, name, size, colour);
    return part;
}

// A trigger that moves with the weapon: kinematic, so the world follows it every step.
template <typename Shape>
Shape* triggerVolume(eng::GameObject& owner, eng::Vector3 centre, Shape*& shape) {
    owner.transform().setLocalPosition(centre);
    shape = owner.addComponent<Shape>();
    shape->setTrigger(true);
    owner.addComponent<eng::Rigidbody>()->setKinematic(true);
    return shape;
}

// A quick cone of hot pellets and smoke out of the barrel's end, one burst per shot.
void addShotgunSpray(eng::GameObject& root, Weapon& weapon, float reach) {
    eng::GameObject* muzzle = root.createChild("Spray");
    muzzle->transform().setLocalPosition({0, 0, -reach - 0.1f});
    // The cone leaves along its +Z; the barrel points along the weapon's -Z.
    muzzle->transform().setLocalRotation(eng::Quaternion::euler({0.f, 180.f, 0.f}));
    eng::ParticleSettings s;
    s.maxParticles = SHOTGUN_SPRAY_COUNT * 3;
    s.looping = false;
    s.playOnAwake = false;
    s.emissionEnabled = false;
    s.startLifetime = {0.15f, 0.35f};
    s.startSpeed = {10.f, 18.f};
    s.startSize = {0.08f, 0.18f};
    s.startColor = {eng::Color{1.f, 0.85f, 0.4f, 1.f}, eng::Color{0.6f, 0.6f, 0.6f, 0.6f}};
    s.shape = eng::EmitterShape::Cone;
    s.shapeRadius = 0.05f;
    s.coneAngle = 12.f;
    // The pellets fly on where they were fired while the character turns.
    s.worldSpace = true;
    auto* particles = muzzle->addComponent<eng::ParticleSystem>(s);
    muzzle->addComponent<eng::BillboardRenderer>(
        eng::Engine::current().facility<eng::ParticleSystemManager>().defaultMaterial());
    auto* spray = muzzle->addComponent<ShotgunEffect>();
    spray->particles = particles;
    spray->weapon = &weapon;
    spray->emissionCount = SHOTGUN_SPRAY_COUNT;
}

void build(eng::GameObject& root, const WeaponRow& row) {
    float reach = row.length + row.headSize.z * 0.5f;
    eng::GameObject* body = &root;
    if (row.kind == WeaponKind::Minigun) {
        // Held at the hip: in the firing pose the hand's -X runs the way the character faces, so the gun lies
        // along it and its tracers fly where its hit-scan goes.
        body = root.createChild("Gun");
        body->transform().setLocalEulerAngles({0, 90, 0});
    }
    box(*body, "Handle", {0, 0, -row.length * 0.5f}, {HANDLE_THICKNESS, HANDLE_THICKNESS, row.length}, row.handle);
    box(*body, "Head", {0, 0, -reach}, row.headSize, row.head);

    Weapon* weapon = nullptr;
    switch (row.kind) {
        case WeaponKind::Minigun: {
            weapon = root.addComponent<MinigunWeapon>();
            addLauncher(*body, {0, 0, -(row.length + row.headSize.z)});
            break;
        }
        case WeaponKind::ChainSaw: {
            weapon = root.addComponent<ChainSawWeapon>();
            eng::GameObject* blade = root.createChild("Blade");
            eng::BoxCollider* collider = nullptr;
            triggerVolume(*blade, {0, 0, -reach}, collider);
            collider->setSize({0.6f, 0.8f, row.headSize.z + 0.6f});
            blade->addComponent<TriggerDamagePoint>()->m_collider = collider;
            break;
        }
        case WeaponKind::Melee:
            weapon = root.addComponent<Weapon>();
            addTrailPoint(root, row, {0, 0, -reach});
            break;
    }
    weapon->weaponSpeedModifier = row.swingSpeed;
    weapon->weaponMovementSpeedModifier = row.walkSpeed;
    weapon->overrideWalkAnimationName = row.walkOverride;
    for (int i = 0; i < row.attackCount; ++i) {
        const AttackRow& a = row.attacks[static_cast<size_t>(i)];
        Attack attack;
        attack.animationFrame = a.hitFrame;
        attack.animation = characterClip(a.clip);
        attack.damagePointTemplate = a.shape;
        attack.damage = a.damage;
        attack.damagaFallofType = a.fallof;
        attack.canMove = a.canMove;
        weapon->attacks.push_back(attack);
    }

    if (std::string_view(row.name) == PlayerWeaponSelector::SHOTGUN) addShotgunSpray(root, *weapon, reach);

    eng::GameObject* whirl = root.createChild("Whirlwind");
    eng::SphereCollider* sphere = nullptr;
    triggerVolume(*whirl, {0, 0, -reach}, sphere);
    sphere->setRadius(WHIRLWIND_RADIUS);
    whirl->addComponent<FrenzyWeaponCollideAttack>();
}

}  // namespace

void registerWeapons(eng::ResourceRegistry& registry) {
    for (const WeaponRow& row : weaponTable())
        registry.registerTemplate(std::string("MeleeWeapons/") + row.name,
                                  [&row](eng::GameObject& root) { build(root, row); });
    registerTracer(registry);
}

}  // namespace ruckmill::content
