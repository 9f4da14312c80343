// The Car mode's two special targets, made by code: the car (a fixed chassis with doors on hinges, a roof,
// bumpers, a windscreen and wheels on six-axis joints) and the vending machine with its coin spouts.
#include <memory>
#include <string>

#include "content/world/Palette.h"
#include "content/world/PartMesh.h"
#include "content/world/WorldContent.h"
#include "core/GameLayers.h"
#include "pickups/DamageParticles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "props/props.h"

namespace ruckmill::content {
namespace {
using V = eng::Vector3;

constexpr eng::Color PAINT{0.78f, 0.14f, 0.12f, 1.f};
constexpr eng::Color TYRE{0.1f, 0.1f, 0.11f, 1.f};
constexpr eng::Color CHROME{0.8f, 0.82f, 0.85f, 1.f};
constexpr eng::Color VENDING{0.18f, 0.35f, 0.7f, 1.f};
constexpr eng::Color PANE{0.55f, 0.8f, 0.95f, 1.f};

// Each part owns its material: the first break blackens it, and the rest of the car keeps its colour.
std::shared_ptr<eng::Material> ownMaterial() { return std::make_shared<eng::Material>(*Palette::lit()); }

std::shared_ptr<eng::Mesh> boxMesh(V size, eng::Color c, const char* name) {
    return PartMesh().box({0, 0, 0}, size, c).build(name);
}

eng::GameObject* solid(eng::GameObject& parent, const char* name, V at, V size, eng::Color c, GameLayer layer) {
    eng::GameObject* g = parent.createChild(name);
    g->setLayer(layerNumber(layer));
    g->transform().setLocalPosition(at);
    g->addComponent<eng::MeshRenderer>(boxMesh(size, c, name), ownMaterial());
    g->addComponent<eng::BoxCollider>()->setSize(size);
    return g;
}

// A loose part: its own body, hit points and sparks.
template <typename H>
H* carPart(eng::GameObject& car, const char* name, V at, V size, eng::Color c, int hp, float mass) {
    eng::GameObject* g = solid(car, name, at, size, c, GameLayer::Props);
    auto* body = g->addComponent<eng::Rigidbody>();
    body->setMass(mass);
    body->setAngularDrag(0.5f);
    g->addComponent<DamageParticles>()->setParticles(ParticleType::Grey);
    H* h = g->addComponent<H>();
    h->setHealth(hp);
    // A broken part stays, blackened, and falls off once its joint snaps.
    h->destroyOnDie = false;
    h->collectDeathComponents();
    return h;
}

eng::ConfigurableJoint* lockedJoint(eng::GameObject& part, eng::Rigidbody* chassis, V anchor) {
    auto* j = part.addComponent<eng::ConfigurableJoint>();
    j->setConnectedBody(chassis);
    j->setAnchor(anchor);
    j->setProjectionMode(eng::JointProjectionMode::POSITION_AND_ROTATION);
    return j;
}

}  // namespace

void buildCar(eng::GameObject& root) {
    root.addComponent<CarHealth>();
    eng::GameObject* chassis = solid(root, "Chassis", {0.f, 0.55f, 0.f}, {1.9f, 0.5f, 4.2f}, PAINT, GameLayer::Heavy);
    auto* frame = chassis->addComponent<eng::Rigidbody>();
    frame->setKinematic(true);
    // Seats and dashboard, seen once the doors and roof are gone.
    solid(*chassis, "Cabin", {0.f, 0.35f, -0.2f}, {1.6f, 0.2f, 1.8f}, Palette::PLASTIC_DARK, GameLayer::Heavy);

    for (float side : {-1.f, 1.f}) {
        auto* door = carPart<DoorHealth>(root, side < 0 ? "DoorLeft" : "DoorRight", {side * 0.97f, 1.05f, -0.2f},
                                         {0.08f, 0.7f, 1.5f}, PAINT, 30, 25.f);
        auto* hinge = door->gameObject().addComponent<eng::HingeJoint>();
        hinge->setConnectedBody(frame);
        hinge->setAnchor({0.f, 0.f, 0.75f});  // at the door's front edge
        hinge->setAxis({0.f, 1.f, 0.f});
        // Shut until the first heavy blows loosen it.
        hinge->setSpring({4000.f, 200.f, 0.f});
        hinge->setUseSpring(true);
        door->myJoint = hinge;
    }
    auto* roof = carPart<RoofDeath>(root, "Roof", {0.f, 1.45f, -0.3f}, {1.7f, 0.1f, 1.8f}, PAINT, 30, 20.f);
    roof->myJoint = lockedJoint(roof->gameObject(), frame, {0.f, 0.f, -0.9f});
    for (float z : {-2.15f, 2.15f}) {
        auto* bumper = carPart<JointHealth>(root, z < 0 ? "BumperRear" : "BumperFront", {0.f, 0.45f, z},
                                            {1.9f, 0.25f, 0.15f}, CHROME, 20, 15.f);
        bumper->myJoint = lockedJoint(bumper->gameObject(), frame, {0.f, 0.f, 0.f});
    }
    auto* screen = carPart<JointHealth>(root, "Windscreen", {0.f, 1.15f, 0.65f}, {1.6f, 0.55f, 0.05f}, PANE, 10, 5.f);
    screen->myJoint = lockedJoint(screen->gameObject(), frame, {0.f, 0.f, 0.f});
    eng::GameObject* broken =
        solid(*chassis, "BrokenGlass", {0.f, 0.62f, 0.65f}, {1.6f, 0.08f, 0.05f}, PANE, GameLayer::Heavy);
    broken->setActive(false);
    auto* glass = screen->gameObject().addComponent<CarGlassBreakEffect>();
    glass->targetObject = broken;
    screen->collectDeathComponents();
    for (float side : {-1.f, 1.f})
        for (float z : {-1.35f, 1.35f}) {
            auto* wheel =
                carPart<WheelDeath>(root, "Wheel", {side * 0.95f, 0.35f, z}, {0.3f, 0.7f, 0.7f}, TYRE, 20, 15.f);
            wheel->myJoint = lockedJoint(wheel->gameObject(), frame, {0.f, 0.f, 0.f});
        }
}

void buildVendingMachine(eng::GameObject& root) {
    eng::GameObject* box = solid(root, "Cabinet", {0.f, 1.f, 0.f}, {1.2f, 2.f, 0.9f}, VENDING, GameLayer::Props);
    auto* death = box->addComponent<VendingMachineDeath>();
    death->setHealth(60);
    box->addComponent<DamageParticles>()->setParticles(ParticleType::Grey);
    struct Panel {
        const char* name;
        V at, size;
        eng::Color c;
    };
    const Panel panels[] = {{"Front", {0.f, 1.1f, 0.5f}, {1.1f, 1.6f, 0.08f}, PANE},
                            {"Top", {0.f, 2.05f, 0.f}, {1.25f, 0.1f, 0.95f}, VENDING},
                            {"Tray", {0.f, 0.25f, 0.5f}, {0.8f, 0.2f, 0.12f}, Palette::METAL_DARK}};
    for (const Panel& p : panels) {
        eng::GameObject* g = solid(root, p.name, p.at, p.size, p.c, GameLayer::Props);
        auto* body = g->addComponent<eng::Rigidbody>();
        body->setUseGravity(false);
        body->setConstraints(eng::FREEZE_ALL);
        auto* j = g->addComponent<eng::ConfigurableJoint>();
        death->myJoints.emplace_back(j);
    }
    // One spout high on the front, pointing out and spinning; its target stands above it while the machine
    // stands. A second spout doubled the coins in the air, and the physics cost with them.
    for (float x : {0.f}) {
        eng::GameObject* spout = root.createChild("CoinSpout");
        spout->transform().setLocalPosition({x, 1.7f, 0.7f});
        auto* s = spout->addComponent<VendingMachineCoinSpawnr>();
        eng::GameObject* target = root.createChild("SpoutTarget");
        target->transform().setLocalPosition({x, 2.6f, 0.7f});
        s->targetTransform = target;
        death->coinsSpanwers.emplace_back(s);
    }
}

void registerCarContent(eng::ResourceRegistry& registry) {
    registry.registerTemplate(CAR_PATH, &buildCar);
    registry.registerTemplate(VENDING_MACHINE_PATH, &buildVendingMachine);
}

}  // namespace ruckmill::content
