#include "content/combat/DamageShapeContent.h"

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "round/AngledDamagePoint.h"
#include "round/CapsuleCastDamagePoint.h"
#include "round/DirectionalSphereDamagePoint.h"
#include "round/ExplosionDamagePoint.h"
#include "round/HalfSphereDamagePoint.h"
#include "round/HorizontalLineDamagePoint.h"
#include "round/SphericalDamagePoint.h"
#include "round/VerticalLineDamagePoint.h"

namespace ruckmill::content {

namespace {

// The character faces its local +X; a shape turned by a yaw of 90 has its forward along it.
void place(eng::GameObject& root, eng::Vector3 position, eng::Vector3 scale, float yaw = 90.f) {
    root.transform().setLocalPosition(position);
    root.transform().setLocalEulerAngles({0.f, yaw, 0.f});
    root.transform().setLocalScale(scale);
}

// The point pushes and falloff are measured from, facing the character's front.
void forcePoint(eng::GameObject& root, eng::Vector3 local, float yaw) {
    eng::GameObject* point = root.createChild("ForcePoint");
    point->transform().setLocalPosition(local);
    point->transform().setLocalEulerAngles({0.f, yaw, 0.f});
}

}  // namespace

void registerDamageShapes(eng::ResourceRegistry& registry) {
    // A ball just in front of the hand: the everyday swing.
    registry.registerTemplate(SHAPE_SWING, [](eng::GameObject& root) {
        place(root, {1.6f, 0.2f, 0.f}, {5.f, 5.f, 5.f});
        auto* s = root.addComponent<SphericalDamagePoint>();
        s->force = 260.f;
        s->forceFallof = FallofType::Linear50;
    });
    // The front half of a big ball, for the wide swings of the long weapons.
    registry.registerTemplate(SHAPE_WIDE, [](eng::GameObject& root) {
        place(root, {0.4f, 0.2f, 0.f}, {7.f, 7.f, 7.f}, 180.f);
        forcePoint(root, {0.f, 0.f, 0.f}, -90.f);
        auto* s = root.addComponent<HalfSphereDamagePoint>();
        s->force = 320.f;
        s->forceFallof = FallofType::Linear30;
        s->dividerX = 0.05f;
    });
    // A blow from above down to the floor along the character's front.
    registry.registerTemplate(SHAPE_OVERHEAD, [](eng::GameObject& root) {
        place(root, {0.6f, 2.5f, 0.f}, {2.4f, 2.4f, 1.6f});
        forcePoint(root, {0.f, -2.f, 0.f}, 0.f);
        auto* s = root.addComponent<VerticalLineDamagePoint>();
        s->force = 420.f;
        s->forceFallof = FallofType::Linear50;
    });
    // A sideways sweep across the front, from the right hand to the left.
    registry.registerTemplate(SHAPE_SWEEP, [](eng::GameObject& root) {
        place(root, {0.5f, 0.2f, 0.f}, {1.6f, 1.6f, 1.5f});
        forcePoint(root, {0.f, 0.f, 1.f}, 0.f);
        auto* s = root.addComponent<HorizontalLineDamagePoint>();
        s->force = 300.f;
        s->forceFallof = FallofType::Linear50;
        s->width = 4.f;
    });
    // A cone ahead, for thrusts and the shotgun.
    registry.registerTemplate(SHAPE_CONE, [](eng::GameObject& root) {
        place(root, {0.3f, 0.2f, 0.f}, {9.f, 9.f, 9.f});
        auto* s = root.addComponent<AngledDamagePoint>();
        s->force = 380.f;
        s->forceFallof = FallofType::Linear75;
        s->maxAngle = 35.f;
        s->dividerZ = 1.f;
    });
    // A slam into the floor that blows everything round it up and away.
    registry.registerTemplate(SHAPE_SLAM, [](eng::GameObject& root) {
        place(root, {1.8f, -0.6f, 0.f}, {6.f, 6.f, 6.f});
        root.addComponent<ExplosionDamagePoint>()->force = 520.f;
    });
    // A shove straight ahead, hardest up close.
    registry.registerTemplate(SHAPE_SHOVE, [](eng::GameObject& root) {
        place(root, {1.2f, 0.2f, 0.f}, {5.f, 5.f, 5.f});
        root.addComponent<DirectionalSphereDamagePoint>()->force = 360.f;
    });
    // The minigun's hit-scan: a body-high capsule swept ahead.
    registry.registerTemplate(SHAPE_MINIGUN, [](eng::GameObject& root) {
        place(root, {0.8f, 0.3f, 0.f}, {0.8f, 1.4f, 1.f});
        root.addComponent<CapsuleCastDamagePoint>();
    });
}

}  // namespace ruckmill::content
