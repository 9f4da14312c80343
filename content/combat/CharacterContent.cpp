/*
 * Assembles the player's figure under a root object: a capsule controller, an animated model made
 * of boxes, the weapon hand, the first-person camera seat and the gameplay components. The model
 * is a tree of pivots whose names form the paths that the clips address, so a swing of the torso
 * carries the head, arms and weapon along. The build goes from the body outwards, because the
 * selector, the camera and the accessory component are handed pointers to parts made earlier.
 * Registration only hands the builder function to the registry under the character's path.
 */
#include "content/combat/CharacterContent.h"

#include <memory>

#include "content/combat/BoxMesh.h"
#include "content/combat/CharacterClips.h"
#include "content/world/WorldContent.h"
#include "platform/anim/Animation.h"
#include "platform/physics/CharacterController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "round/FpsCameratarget.h"
#include "round/PlayerAnimations.h"
#include "round/PlayerCharacter.h"
#include "round/PlayerCharacterAccessory.h"
#include "round/PlayerCollisions.h"
#include "round/PlayerHealth.h"
#include "round/PlayerMovement.h"
#include "round/PlayerSpeed.h"
#include "round/PlayerSprint.h"
#include "round/PlayerWeaponSelector.h"

namespace ruckmill::content {

namespace {

constexpr eng::Color SHIRT{0.2f, 0.45f, 0.85f, 1.f};
constexpr eng::Color TROUSERS{0.18f, 0.2f, 0.28f, 1.f};
constexpr eng::Color SKIN{0.96f, 0.78f, 0.62f, 1.f};
constexpr int CHARACTER_HEALTH = 100;
constexpr eng::Color TIE{0.85f, 0.15f, 0.15f, 1.f};

// A pivot at `at` with a box hanging from it, so clips turn limbs about their joints.
eng::GameObject* limb(eng::GameObject& parent, const char* name, eng::Vector3 at, eng::Vector3 size,
                      eng::Vector3 boxCentre, eng::Color colour) {
    // The pivot gets the plain name, which the clip paths look for, and the box gets the suffix
    // "Mesh". Returning the pivot lets further limbs hang from the joint rather than from the
    // box's centre.
    eng::GameObject* pivot = parent.createChild(name);
    pivot->transform().setLocalPosition(at);
    eng::GameObject* mesh = pivot->createChild(std::string(name) + "Mesh");
    mesh->transform().setLocalPosition(boxCentre);
    addBoxMesh(*mesh, name, size, colour);
    return pivot;
}

void build(eng::GameObject& root) {
    // The controller's capsule is centred on the root: the feet are 1 below it.
    auto* controller = root.addComponent<eng::CharacterController>();
    controller->setHeight(CHARACTER_HEIGHT);
    controller->setRadius(CHARACTER_RADIUS);

    eng::GameObject* model = root.createChild("Model");
    auto* animation = model->addComponent<eng::Animation>();
    for (const auto& clip : characterClips()) animation->addClip(clip);

    // Renaming or reparenting Body, Hips, Torso, a leg or an arm would break the clip paths, which
    // start below Model.
    eng::GameObject* body = model->createChild("Body");
    eng::GameObject* hips = limb(*body, "Hips", {0, -0.1f, 0}, {0.4f, 0.25f, 0.6f}, {}, TROUSERS);
    // The right side is -Z, as the figure faces +X. The leg's pivot is 0.2 below the root and the
    // leg is 0.8 long, so the sole is at -1, level with the capsule's bottom.
    limb(*hips, "LegR", {0, -0.1f, -0.16f}, {0.22f, 0.8f, 0.22f}, {0, -0.4f, 0}, TROUSERS);
    limb(*hips, "LegL", {0, -0.1f, 0.16f}, {0.22f, 0.8f, 0.22f}, {0, -0.4f, 0}, TROUSERS);
    eng::GameObject* torso = limb(*body, "Torso", {0, 0.45f, 0}, {0.4f, 0.7f, 0.7f}, {}, SHIRT);
    // The tie marks the front at a glance.
    limb(*torso, "Tie", {0.21f, 0.05f, 0}, {0.03f, 0.45f, 0.1f}, {}, TIE);
    eng::GameObject* head = limb(*torso, "Head", {0, 0.58f, 0}, {0.42f, 0.42f, 0.42f}, {}, SKIN);
    limb(*head, "Nose", {0.23f, 0, 0}, {0.08f, 0.08f, 0.08f}, {}, SKIN);
    eng::GameObject* headPoint = head->createChild("HeadPoint");
    headPoint->transform().setLocalPosition({0.15f, 0.05f, 0});
    eng::GameObject* armR = limb(*torso, "ArmR", {0, 0.3f, -0.45f}, {0.18f, 0.7f, 0.18f}, {0, -0.35f, 0}, SHIRT);
    limb(*torso, "ArmL", {0, 0.3f, 0.45f}, {0.18f, 0.7f, 0.18f}, {0, -0.35f, 0}, SHIRT);
    // The arm's box ends 0.7 below the shoulder, so the weapon sits just past it and follows each
    // swing.
    eng::GameObject* hand = armR->createChild("WeaponBone");
    hand->transform().setLocalPosition({0, -0.72f, 0});

    eng::GameObject* selectorObject = root.createChild("WeaponSelector");
    selectorObject->addComponent<PlayerWeaponSelector>()->weaponBone = hand;

    // The first-person seat follows the head point and looks at a point ahead of the body.
    eng::GameObject* look = root.createChild("LookPoint");
    // A child of the root, not of the head, so the clips do not shake the point looked at.
    look->transform().setLocalPosition({6.f, 0.9f, 0});
    eng::GameObject* seat = root.createChild("FpsCamera");
    // At rest the head point is at the same height: torso 0.45, head 0.58 and point 0.05 add up to
    // 1.08.
    seat->transform().setLocalPosition({0.2f, 1.08f, 0});
    auto* target = seat->addComponent<FpsCameratarget>();
    target->movetarget = headPoint;
    target->lookTarget = look;

    // The animations sort their clips before the speeds first report at the first frame: they come first.
    root.addComponent<PlayerAnimations>()->animatedMesh = model;
    root.addComponent<PlayerSpeed>();
    root.addComponent<PlayerMovement>();
    root.addComponent<PlayerCharacter>();
    root.addComponent<PlayerSprint>();
    root.addComponent<PlayerHealth>()->setHealth(CHARACTER_HEALTH);
    // Receives the head's pivot, not its mesh child.
    root.addComponent<PlayerCharacterAccessory>()->headObject = head;
    root.addComponent<PlayerCollisions>();
    addCoinComponents(root);
}

}  // namespace

void registerCharacter(eng::ResourceRegistry& registry) { registry.registerTemplate(CHARACTER_PATH, build); }

}  // namespace ruckmill::content
