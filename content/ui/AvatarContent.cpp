/*
 * Builds the menu's blocky character from boxes and cylinders, its animation clips, and the
 * glasses, hats and moustache it can wear, and registers them as resource templates. The figure is
 * a tree of bones whose names must spell out the paths that the clips key, so the skeleton and the
 * clips have to change together. The clips are made once, topped up with rest poses, and shared by
 * each avatar built. Accessories are separate templates modelled in the space of the bone they
 * hang from; their table lives as long as the program, because the registered callbacks keep
 * references into it.
 */
#include "content/ui/AvatarContent.h"

#include <array>
#include <string>

#include "content/world/Palette.h"
#include "content/world/PartMesh.h"
#include "core/GameLayers.h"
#include "platform/anim/Animation.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill::content {

namespace {

using C = eng::Color;
using V = eng::Vector3;
using eng::AnimationClip;

constexpr C SKIN{0.96f, 0.78f, 0.62f, 1.f};
// Also the colour of the brows and of the moustache accessory, so a change here keeps all three
// matching.
constexpr C HAIR{0.3f, 0.19f, 0.1f, 1.f};
constexpr C JACKET{0.2f, 0.26f, 0.42f, 1.f};
constexpr C SHIRT{0.97f, 0.97f, 0.95f, 1.f};
constexpr C TIE{0.88f, 0.16f, 0.14f, 1.f};
constexpr C DARK{0.08f, 0.08f, 0.1f, 1.f};
constexpr C MOUTH{0.45f, 0.12f, 0.12f, 1.f};
constexpr C GOLD{0.95f, 0.78f, 0.2f, 1.f};

// Paths below the character's root; the bones the menu modules look for are Armature/Bust/Head and its
// Upperjaw.
constexpr const char* ARMATURE = "Armature";
// These must match the child names given in buildAvatar, joined by slashes: "Bust" under
// "Armature", "Head" under that, and so on. Rename a bone there and the curves for it no longer
// have a path that leads to it.
constexpr const char* BUST = "Armature/Bust";
constexpr const char* HEAD = "Armature/Bust/Head";
constexpr const char* JAW = "Armature/Bust/Head/Jaw";
constexpr const char* UPPERJAW = "Armature/Bust/Head/Upperjaw";
constexpr const char* ARM_L = "Armature/Bust/ArmL";
constexpr const char* ARM_R = "Armature/Bust/ArmR";
// The arms hang a little outward, hands on the disc's rim.
constexpr float ARM_REST = 14.f;
// Set on the root, not on Armature, because the clips key Armature's scale around 1 and would
// overwrite it there. Lengths below the root shrink with it: BUST_HEIGHT of -1.2 comes out as
// -0.72 in the space of the root's parent.
constexpr float AVATAR_SCALE = 0.6f;
// Low enough that the head stays under the menu's logo and banners, which the 3D UI draws over.
constexpr float BUST_HEIGHT = -1.2f;

// Sets the layer on the object and then on its whole subtree by recursion. It reaches only
// children that exist at the time of the call, so it has to come after the last createChild; an
// accessory attached later sets its own layer through its template.
void onUiLayer(eng::GameObject& object) {
    object.setLayer(layerNumber(GameLayer::Ui3D));
    for (eng::Transform* child : object.transform().children()) onUiLayer(child->gameObject());
}

// The node's origin is the pivot its rotation keys turn about, so the mesh has to be modelled
// around that joint. The name serves both as the last part of the clip path and as the mesh's
// name.
eng::GameObject* bone(eng::GameObject& parent, const char* name, V at, const PartMesh& mesh) {
    eng::GameObject* b = parent.createChild(name);
    b->transform().setLocalPosition(at);
    b->addComponent<eng::MeshRenderer>(mesh.build(name), Palette::lit());
    return b;
}

// Origin at the base of the torso. The layers step forward in Z so that each shows over the one
// behind: the jacket's front is at 0.12, the shirt's at 0.125, the tie's at 0.133 and its knot's
// at 0.134. Equal depths would make the surfaces flicker against each other.
PartMesh bustMesh() {
    PartMesh m;
    m.box({0, 0.13f, 0}, {0.5f, 0.26f, 0.24f}, JACKET);
    m.box({0, 0.14f, 0.115f}, {0.15f, 0.23f, 0.02f}, SHIRT);
    m.box({0, 0.13f, 0.128f}, {0.05f, 0.19f, 0.01f}, TIE);
    m.box({0, 0.235f, 0.128f}, {0.07f, 0.04f, 0.012f}, TIE);
    m.box({-0.05f, 0.25f, 0.12f}, {0.06f, 0.04f, 0.02f}, SHIRT);
    m.box({0.05f, 0.25f, 0.12f}, {0.06f, 0.04f, 0.02f}, SHIRT);
    m.cylinder({0, 0.25f, 0}, 0.06f, 0.07f, SKIN);
    return m;
}

// Modelled hanging down from the shoulder at the origin, so turning the bone swings the whole arm.
// Sleeve, cuff and hand overlap by 0.005 to leave no gap: the sleeve ends at -0.235 and the cuff
// starts at -0.23. It is symmetric in X, which lets one mesh description serve both sides.
PartMesh armMesh() {
    PartMesh m;
    m.box({0, -0.11f, 0}, {0.1f, 0.25f, 0.13f}, JACKET);
    m.box({0, -0.245f, 0}, {0.09f, 0.03f, 0.1f}, SHIRT);
    m.box({0, -0.29f, 0}, {0.08f, 0.07f, 0.08f}, SKIN);
    return m;
}

// The head bone sits on top of the head, where a hat sits; the face looks along +Z.
PartMesh headMesh() {
    // The skull reaches from 0 down to -0.24 with its front at Z 0.12. Eyes, brows and mouth are
    // centred just beyond that, so they stand out a few thousandths. The glasses and the monocle
    // are placed by these eye positions, so moving the eyes means moving EYE_Y and the
    // accessories' X offsets too.
    PartMesh m;
    m.box({0, -0.12f, 0}, {0.26f, 0.24f, 0.24f}, SKIN);
    m.box({0, -0.015f, -0.005f}, {0.275f, 0.05f, 0.255f}, HAIR);
    m.box({0, -0.08f, -0.12f}, {0.275f, 0.14f, 0.03f}, HAIR);
    m.box({-0.135f, -0.05f, 0}, {0.02f, 0.07f, 0.2f}, HAIR);
    m.box({0.135f, -0.05f, 0}, {0.02f, 0.07f, 0.2f}, HAIR);
    m.box({-0.14f, -0.13f, 0}, {0.03f, 0.06f, 0.05f}, SKIN);
    m.box({0.14f, -0.13f, 0}, {0.03f, 0.06f, 0.05f}, SKIN);
    m.box({-0.055f, -0.105f, 0.121f}, {0.035f, 0.035f, 0.01f}, DARK);
    m.box({0.055f, -0.105f, 0.121f}, {0.035f, 0.035f, 0.01f}, DARK);
    m.box({-0.055f, -0.065f, 0.122f}, {0.06f, 0.012f, 0.01f}, HAIR);
    m.box({0.055f, -0.065f, 0.122f}, {0.06f, 0.012f, 0.01f}, HAIR);
    m.box({0, -0.15f, 0.135f}, {0.04f, 0.05f, 0.04f}, SKIN);
    m.box({0, -0.205f, 0.121f}, {0.1f, 0.03f, 0.01f}, MOUTH);
    return m;
}

// The box extends mostly forward of its pivot, which sits towards the back of the head. A positive
// X rotation therefore drops the chin and opens the mouth, as the 28 degrees in cheer do.
PartMesh jawMesh() {
    PartMesh m;
    m.box({0, -0.035f, 0.06f}, {0.24f, 0.07f, 0.22f}, SKIN);
    return m;
}

void buildAvatar(eng::GameObject& root) {
    // Small enough to stand on the disc below the menu's logo and banners.
    root.transform().setLocalScale({AVATAR_SCALE, AVATAR_SCALE, AVATAR_SCALE});
    // The component sits on the root because the clip paths start at "Armature", the root's direct
    // child.
    auto* anim = root.addComponent<eng::Animation>();
    for (const auto& clip : avatarClips()) anim->addClip(clip);
    eng::GameObject* armature = root.createChild(ARMATURE);
    // The figure is built facing +Z and turned to face the 3D UI's camera.
    armature->transform().setLocalRotation(eng::Quaternion::euler(0.f, 180.f, 0.f));
    // The height goes on Bust and not on Armature: clips key Armature's position with 0 as rest,
    // and would wipe out an offset stored there. The half turn on Armature survives for a similar
    // reason, since no clip here keys its rotation.
    eng::GameObject* bust = bone(*armature, "Bust", {0, BUST_HEIGHT, 0}, bustMesh());
    // With the head hanging 0.24 below its bone, 0.56 puts the chin at 0.32 above the bust's
    // origin, leaving a short stretch of neck above the collar.
    eng::GameObject* head = bone(*bust, "Head", {0, 0.56f, 0}, headMesh());
    bone(*head, "Jaw", {0, -0.21f, -0.055f}, jawMesh());
    // An empty node without a mesh: a mount under the nose for the moustache, which moves with the
    // upper jaw's rotation keys.
    head->createChild("Upperjaw")->transform().setLocalPosition({0, -0.18f, 0.125f});
    PartMesh arm = armMesh();
    // A positive Z angle swings a hanging arm towards +X, which is outward for this side; the
    // other arm needs the negated angle. The same sign rule holds in the clips, where 150 and -150
    // raise the arms.
    bone(*bust, "ArmL", {0.27f, 0.22f, 0}, arm)->transform().setLocalEulerAngles({0, 0, ARM_REST});
    bone(*bust, "ArmR", {-0.27f, 0.22f, 0}, arm)->transform().setLocalEulerAngles({0, 0, -ARM_REST});
    // Last, so that every bone created above is covered.
    onUiLayer(root);
}

// --- Clips ---------------------------------------------------------------------------------------------------
// Each clip keys every animated part, at rest where it does not move it, so a cross-fade never leaves a part
// where an earlier clip (or the head's look) put it.

void restKeys(AnimationClip& c) {
    // Path and property must both match: a clip that moves Armature still needs a rest scale.
    auto keyed = [&c](const char* path, eng::CurveTarget target) {
        for (const auto& curve : c.curves())
            if (curve.path == path && curve.target == target) return true;
        return false;
    };
    using T = eng::CurveTarget;
    if (!keyed(ARMATURE, T::LocalPosition)) c.positionKeys(ARMATURE, {{0.f, {0, 0, 0}}});
    if (!keyed(ARMATURE, T::LocalScale)) c.scaleKeys(ARMATURE, {{0.f, {1, 1, 1}}});
    for (const char* p : {BUST, HEAD, JAW, UPPERJAW})
        if (!keyed(p, T::LocalRotation)) c.rotationKeys(p, {{0.f, {0, 0, 0}}});
    // The arms rest at the angles buildAvatar gives them, not at zero, or they would hang straight
    // down in clips that leave them alone.
    if (!keyed(ARM_L, T::LocalRotation)) c.rotationKeys(ARM_L, {{0.f, {0, 0, ARM_REST}}});
    if (!keyed(ARM_R, T::LocalRotation)) c.rotationKeys(ARM_R, {{0.f, {0, 0, -ARM_REST}}});
}

using Clip = std::shared_ptr<AnimationClip>;

// Returned non-const, since the keys are added afterwards; buildClips hands it on as const once it
// is complete.
Clip clip(const char* name, float length, eng::WrapMode mode) {
    return std::make_shared<AnimationClip>(name, length, mode);
}

// Both arms up and pumping `pumps` times, the jaw open in a cheer, hops on the beat.
Clip cheer(const char* name, float length, int pumps, float hop, float lean) {
    Clip c = clip(name, length, eng::WrapMode::Once);
    float t = length;
    float up = 150.f;
    // Time per pump: the pumps share 70% of the clip, after the first 15% spent raising the arms.
    // With a length of 3.0 and three pumps this is 0.7 s, so the raises fall at 0.45, 1.15 and
    // 1.85 s and the arms start down at 2.7 s. `pumps` must be at least 1, as it is a divisor.
    float p = t * 0.7f / static_cast<float>(pumps);
    // The pumps are written out for up to three beats; a shorter cheer holds its last raise.
    float a1 = 0.15f * t, a2 = a1 + p, a3 = a2 + p;
    // Starts and ends at the rest angle, so the cheer joins on to clips that begin at rest.
    c->rotationKeys(ARM_L, {{0.f, {0, 0, ARM_REST}},
                            {a1, {0, 0, up}},
                            {a1 + p * 0.5f, {0, 0, up - 40.f}},
                            {a2, {0, 0, up}},
                            {a2 + p * 0.5f, {0, 0, pumps > 1 ? up - 40.f : up}},
                            {a3, {0, 0, up}},
                            {t * 0.9f, {0, 0, up - 20.f}},
                            {t, {0, 0, ARM_REST}}});
    // The left arm's keys with the sign of each angle turned round; change both together to keep
    // the cheer symmetric.
    c->rotationKeys(ARM_R, {{0.f, {0, 0, -ARM_REST}},
                            {a1, {0, 0, -up}},
                            {a1 + p * 0.5f, {0, 0, -up + 40.f}},
                            {a2, {0, 0, -up}},
                            {a2 + p * 0.5f, {0, 0, pumps > 1 ? -up + 40.f : -up}},
                            {a3, {0, 0, -up}},
                            {t * 0.9f, {0, 0, -up + 20.f}},
                            {t, {0, 0, -ARM_REST}}});
    // Shares the arms' key times, so the body is highest when the arms are up and lands halfway
    // between. The third hop reaches only 60% of the height: with a hop of 0.05 it is 0.03.
    c->positionKeys(ARMATURE, {{0.f, {0, 0, 0}},
                               {a1, {0, hop, 0}},
                               {a1 + p * 0.5f, {0, 0, 0}},
                               {a2, {0, hop, 0}},
                               {a2 + p * 0.5f, {0, 0, 0}},
                               {a3, {0, hop * 0.6f, 0}},
                               {t, {0, 0, 0}}});
    // A negative X angle tips the face up, so `lean` is passed as a positive number of degrees of
    // leaning back.
    c->rotationKeys(HEAD, {{0.f, {0, 0, 0}}, {a1, {-lean, 0, 0}}, {t * 0.8f, {-lean, 0, 6.f}}, {t, {0, 0, 0}}});
    c->rotationKeys(JAW, {{0.f, {0, 0, 0}}, {a1, {28.f, 0, 0}}, {t * 0.8f, {24.f, 0, 0}}, {t, {0, 0, 0}}});
    c->rotationKeys(UPPERJAW, {{0.f, {0, 0, 0}}, {a1, {-8.f, 0, 0}}, {t * 0.8f, {-8.f, 0, 0}}, {t, {0, 0, 0}}});
    return c;
}

// Looping clips end on the same values they start with, so there is no jump at the wrap; keep that
// when editing one. A new clip must also be pushed into `clips`, or it misses the rest keys added
// at the end.
std::vector<std::shared_ptr<const AnimationClip>> buildClips() {
    using eng::WrapMode;
    std::vector<Clip> clips;

    // Out: a squash and a pop to nothing; in: back from nothing with an overshoot.
    Clip out = clip("menuTransitionOut", 0.4f, WrapMode::Once);
    out->scaleKeys(ARMATURE, {{0.f, {1, 1, 1}}, {0.15f, {1.1f, 0.9f, 1.1f}}, {0.4f, {0, 0, 0}}});
    clips.push_back(out);
    Clip in = clip("menuTransitionIn", 0.6f, WrapMode::Once);
    in->scaleKeys(ARMATURE, {{0.f, {0, 0, 0}}, {0.35f, {1.12f, 1.12f, 1.12f}}, {0.6f, {1, 1, 1}}});
    in->rotationKeys(BUST, {{0.f, {0, -40.f, 0}}, {0.6f, {0, 0, 0}}});
    clips.push_back(in);

    // Only the right arm waves, swinging between 120 and 150 degrees with three raises; the left
    // one gets its rest key from restKeys.
    Clip welcome = clip("menuEnterWelcome", 1.6f, WrapMode::Once);
    welcome->rotationKeys(ARM_R, {{0.f, {0, 0, -ARM_REST}},
                                  {0.3f, {0, 0, -150.f}},
                                  {0.55f, {0, 0, -120.f}},
                                  {0.8f, {0, 0, -150.f}},
                                  {1.05f, {0, 0, -120.f}},
                                  {1.3f, {0, 0, -150.f}},
                                  {1.6f, {0, 0, -ARM_REST}}});
    welcome->rotationKeys(HEAD, {{0.f, {0, 0, 0}}, {0.4f, {0, 0, -8.f}}, {1.3f, {0, 0, -8.f}}, {1.6f, {0, 0, 0}}});
    welcome->rotationKeys(JAW, {{0.f, {0, 0, 0}}, {0.3f, {18.f, 0, 0}}, {0.7f, {0, 0, 0}}});
    clips.push_back(welcome);

    Clip idle = clip("menuIdleLoop1", 2.4f, WrapMode::Loop);
    idle->rotationKeys(BUST, {{0.f, {0, 0, 0}}, {0.6f, {0, 4.f, 1.5f}}, {1.8f, {0, -4.f, -1.5f}}, {2.4f, {0, 0, 0}}});
    idle->rotationKeys(HEAD, {{0.f, {0, 0, 0}}, {0.8f, {3.f, 0, 4.f}}, {2.0f, {-2.f, 0, -4.f}}, {2.4f, {0, 0, 0}}});
    idle->scaleKeys(ARMATURE, {{0.f, {1, 1, 1}}, {1.2f, {1.015f, 0.99f, 1.015f}}, {2.4f, {1, 1, 1}}});
    clips.push_back(idle);

    // Looks left and right, then back.
    Clip special1 = clip("menuIdleSpecial1", 2.0f, WrapMode::Once);
    special1->rotationKeys(HEAD, {{0.f, {0, 0, 0}},
                                  {0.3f, {0, 35.f, 0}},
                                  {0.9f, {0, 35.f, 0}},
                                  {1.2f, {0, -35.f, 0}},
                                  {1.7f, {0, -35.f, 0}},
                                  {2.0f, {0, 0, 0}}});
    // The head is a child of the bust, so the turns add up: at 0.3 s the face points 35 + 8 = 43
    // degrees to the side.
    special1->rotationKeys(BUST, {{0.f, {0, 0, 0}}, {0.3f, {0, 8.f, 0}}, {1.2f, {0, -8.f, 0}}, {2.0f, {0, 0, 0}}});
    clips.push_back(special1);
    // A shrug and two hops.
    Clip special2 = clip("menuIdleSpecial2", 1.8f, WrapMode::Once);
    special2->positionKeys(
        ARMATURE,
        {{0.f, {0, 0, 0}}, {0.3f, {0, 0.06f, 0}}, {0.6f, {0, 0, 0}}, {0.9f, {0, 0.06f, 0}}, {1.2f, {0, 0, 0}}});
    special2->rotationKeys(
        ARM_L, {{0.f, {0, 0, ARM_REST}}, {0.3f, {0, 0, 60.f}}, {1.2f, {0, 0, 60.f}}, {1.8f, {0, 0, ARM_REST}}});
    special2->rotationKeys(
        ARM_R, {{0.f, {0, 0, -ARM_REST}}, {0.3f, {0, 0, -60.f}}, {1.2f, {0, 0, -60.f}}, {1.8f, {0, 0, -ARM_REST}}});
    special2->rotationKeys(HEAD, {{0.f, {0, 0, 0}}, {0.3f, {0, 0, 10.f}}, {1.2f, {0, 0, -10.f}}, {1.8f, {0, 0, 0}}});
    clips.push_back(special2);

    // Waiting for the coins: rubbing its hands in front of it.
    Clip coining = clip("menuCoining", 0.8f, WrapMode::Loop);
    // The two arms run in opposite phase: while one goes from -50 to -60 degrees about X, the
    // other comes back from -60 to -50.
    coining->rotationKeys(ARM_L, {{0.f, {-50.f, 0, 20.f}}, {0.4f, {-60.f, 0, 30.f}}, {0.8f, {-50.f, 0, 20.f}}});
    coining->rotationKeys(ARM_R, {{0.f, {-60.f, 0, -30.f}}, {0.4f, {-50.f, 0, -20.f}}, {0.8f, {-60.f, 0, -30.f}}});
    coining->rotationKeys(HEAD, {{0.f, {6.f, 0, 0}}, {0.4f, {10.f, 0, 0}}, {0.8f, {6.f, 0, 0}}});
    clips.push_back(coining);
    // Its first head and arm keys equal those of menuCoining, so it carries on from that loop's
    // starting pose. It ends with the arms spread and the mouth still partly open instead of going
    // back to rest.
    Clip scoring = clip("menuScoring", 1.0f, WrapMode::Once);
    scoring->rotationKeys(HEAD, {{0.f, {6.f, 0, 0}}, {0.5f, {-10.f, 0, 0}}, {1.0f, {-6.f, 0, 0}}});
    scoring->rotationKeys(JAW, {{0.f, {0, 0, 0}}, {0.5f, {20.f, 0, 0}}, {1.0f, {12.f, 0, 0}}});
    scoring->rotationKeys(ARM_L, {{0.f, {-50.f, 0, 20.f}}, {1.0f, {0, 0, 60.f}}});
    scoring->rotationKeys(ARM_R, {{0.f, {-60.f, 0, -30.f}}, {1.0f, {0, 0, -60.f}}});
    clips.push_back(scoring);

    // Low hops and a small lean back keep a tall hat on the screen.
    clips.push_back(cheer("menuFanfareRich", 3.0f, 3, 0.04f, 6.f));
    clips.push_back(cheer("menuFanfareHighscore", 3.2f, 3, 0.05f, 8.f));
    clips.push_back(cheer("menuFanfareNormal1", 2.0f, 1, 0.03f, 4.f));
    clips.push_back(cheer("menuFanfareNormal2", 2.2f, 2, 0.025f, 5.f));
    clips.push_back(cheer("menuFanfareNormal3", 2.4f, 2, 0.035f, 3.f));

    // Parked above the round's screen at half size, it leans into view on the pause screen.
    Clip pause = clip("menuPauseLoop", 2.0f, WrapMode::Loop);
    pause->positionKeys(ARMATURE, {{0.f, {0, -1.4f, 0}}, {1.0f, {0, -1.43f, 0}}, {2.0f, {0, -1.4f, 0}}});
    pause->rotationKeys(HEAD, {{0.f, {8.f, 0, 5.f}}, {1.0f, {8.f, 0, -5.f}}, {2.0f, {8.f, 0, 5.f}}});
    pause->rotationKeys(ARM_L, {{0.f, {0, 0, 30.f}}, {1.0f, {0, 0, 40.f}}, {2.0f, {0, 0, 30.f}}});
    pause->rotationKeys(ARM_R, {{0.f, {0, 0, -30.f}}, {1.0f, {0, 0, -40.f}}, {2.0f, {0, 0, -30.f}}});
    clips.push_back(pause);

    // The disc held down: leaning over it, coiled.
    Clip hold = clip("menuTapHoldLoop", 0.5f, WrapMode::Loop);
    hold->scaleKeys(ARMATURE,
                    {{0.f, {1.04f, 0.95f, 1.04f}}, {0.25f, {1.06f, 0.93f, 1.06f}}, {0.5f, {1.04f, 0.95f, 1.04f}}});
    hold->rotationKeys(BUST, {{0.f, {10.f, 0, 0}}, {0.5f, {10.f, 0, 0}}});
    hold->rotationKeys(HEAD, {{0.f, {18.f, 0, 0}}, {0.5f, {18.f, 0, 0}}});
    hold->rotationKeys(ARM_L, {{0.f, {-30.f, 0, 10.f}}, {0.5f, {-30.f, 0, 10.f}}});
    hold->rotationKeys(ARM_R, {{0.f, {-30.f, 0, -10.f}}, {0.5f, {-30.f, 0, -10.f}}});
    clips.push_back(hold);

    Clip count = clip("menuCountdown", 1.0f, WrapMode::Once);
    count->rotationKeys(HEAD, {{0.f, {0, 0, 0}}, {0.3f, {10.f, 0, 0}}, {0.6f, {0, 0, 0}}, {0.9f, {10.f, 0, 0}}});
    clips.push_back(count);
    Clip gameIdle = clip("gameIdleLoop1", 1.6f, WrapMode::Loop);
    gameIdle->rotationKeys(BUST, {{0.f, {0, 0, 0}}, {0.8f, {0, 0, 2.f}}, {1.6f, {0, 0, 0}}});
    clips.push_back(gameIdle);
    // Starts at the height where menuPauseLoop begins and ends, -1.4, and brings the figure back
    // up to its normal place.
    Clip unpause = clip("menuUnpause", 0.6f, WrapMode::Once);
    unpause->positionKeys(ARMATURE, {{0.f, {0, -1.4f, 0}}, {0.6f, {0, 0, 0}}});
    clips.push_back(unpause);
    Clip score1 = clip("gameScore1", 0.6f, WrapMode::Once);
    score1->rotationKeys(ARM_R, {{0.f, {0, 0, -ARM_REST}}, {0.2f, {0, 0, -140.f}}, {0.6f, {0, 0, -ARM_REST}}});
    clips.push_back(score1);
    Clip frenzy = clip("gameScoreFrenzy", 0.8f, WrapMode::Once);
    frenzy->rotationKeys(ARM_L, {{0.f, {0, 0, ARM_REST}}, {0.3f, {0, 0, 140.f}}, {0.8f, {0, 0, ARM_REST}}});
    frenzy->rotationKeys(ARM_R, {{0.f, {0, 0, -ARM_REST}}, {0.3f, {0, 0, -140.f}}, {0.8f, {0, 0, -ARM_REST}}});
    clips.push_back(frenzy);
    Clip boost = clip("menuBoostSelected", 0.8f, WrapMode::Once);
    boost->rotationKeys(HEAD, {{0.f, {0, 0, 0}}, {0.2f, {-12.f, 0, 0}}, {0.5f, {6.f, 0, 0}}, {0.8f, {0, 0, 0}}});
    boost->rotationKeys(ARM_R, {{0.f, {0, 0, -ARM_REST}}, {0.3f, {-80.f, 0, -20.f}}, {0.8f, {0, 0, -ARM_REST}}});
    clips.push_back(boost);
    // Shakes its head.
    Clip noCoins = clip("menuNoCoins", 1.0f, WrapMode::Once);
    noCoins->rotationKeys(HEAD, {{0.f, {0, 0, 0}},
                                 {0.2f, {0, 25.f, 0}},
                                 {0.4f, {0, -25.f, 0}},
                                 {0.6f, {0, 25.f, 0}},
                                 {0.8f, {0, -25.f, 0}},
                                 {1.0f, {0, 0, 0}}});
    clips.push_back(noCoins);
    // Played back and forth, so its two end poses may differ: the return trip joins them without a
    // jump.
    Clip tutorial = clip("menuTutorialLoop", 1.2f, WrapMode::PingPong);
    tutorial->rotationKeys(BUST, {{0.f, {0, 0, -6.f}}, {1.2f, {0, 0, 6.f}}});
    tutorial->rotationKeys(HEAD, {{0.f, {0, -10.f, 0}}, {1.2f, {0, 10.f, 0}}});
    clips.push_back(tutorial);
    Clip shop = clip("menuShopLoop", 2.0f, WrapMode::Loop);
    shop->rotationKeys(HEAD, {{0.f, {0, -15.f, 0}}, {1.0f, {0, 15.f, 0}}, {2.0f, {0, -15.f, 0}}});
    clips.push_back(shop);

    std::vector<std::shared_ptr<const AnimationClip>> done;
    // Rest keys come after all the authored ones, because restKeys decides what to add from the
    // curves already present.
    for (Clip& c : clips) {
        restKeys(*c);
        done.push_back(c);
    }
    return done;
}

// --- Accessories: placed relative to their bone (the head's top, or the upper jaw), facing +Z -----------------

constexpr float EYE_Y = -0.105f;
// Just clear of the face: a frame 0.012 thick has its back at 0.129, while the eyes reach 0.126.
constexpr float FACE_Z = 0.135f;

// The frame is a solid plate 0.02 larger than the lens, leaving a rim of 0.01 on each side. The
// lens has to stand in front of it to be seen: its front is at 0.147, the frame's at 0.141. With
// centres at 0.06 either side, a lens 0.1 wide, as in Tollenglasses, makes the two frames just
// touch in the middle; a wider one would overlap.
PartMesh shades(C frame, C lens, V lensSize) {
    PartMesh m;
    for (float x : {-0.06f, 0.06f}) {
        m.box({x, EYE_Y, FACE_Z}, {lensSize.x + 0.02f, lensSize.y + 0.02f, 0.012f}, frame);
        m.box({x, EYE_Y, FACE_Z + 0.007f}, lensSize, lens);
    }
    m.box({0, EYE_Y + 0.01f, FACE_Z}, {0.04f, 0.015f, 0.012f}, frame);
    // The side pieces run from the face plane at 0.135 back to -0.015, along the sides of the head
    // at X 0.13, and so reach the ears.
    m.box({-0.13f, EYE_Y + 0.01f, 0.06f}, {0.012f, 0.015f, 0.15f}, frame);
    m.box({0.13f, EYE_Y + 0.01f, 0.06f}, {0.012f, 0.015f, 0.15f}, frame);
    return m;
}

PartMesh monocle() {
    PartMesh m;
    // The same X as the eye on the -X side in headMesh; `r` is half the side of the square rim,
    // which is made of four bars.
    const float x = -0.055f, r = 0.032f;
    m.box({x, EYE_Y + r, FACE_Z}, {2.f * r + 0.01f, 0.01f, 0.01f}, GOLD);
    m.box({x, EYE_Y - r, FACE_Z}, {2.f * r + 0.01f, 0.01f, 0.01f}, GOLD);
    m.box({x - r, EYE_Y, FACE_Z}, {0.01f, 2.f * r, 0.01f}, GOLD);
    m.box({x + r, EYE_Y, FACE_Z}, {0.01f, 2.f * r, 0.01f}, GOLD);
    m.box({x, EYE_Y, FACE_Z - 0.002f}, {2.f * r, 2.f * r, 0.004f}, {0.8f, 0.92f, 1.f, 1.f});
    // The chain down to the collar.
    m.box({x - r, EYE_Y - 0.1f, FACE_Z - 0.01f}, {0.006f, 0.17f, 0.006f}, GOLD);
    return m;
}

PartMesh partyHat() {
    PartMesh m;
    const std::array<C, 2> stripes{C{0.95f, 0.2f, 0.55f, 1.f}, C{0.25f, 0.75f, 0.95f, 1.f}};
    for (int i = 0; i < 5; ++i) {
        // Five tiers that narrow from 0.1 to 0.028. The step in height equals each tier's own
        // height, so they stack without gaps, and the two colours alternate.
        float r = 0.1f - 0.018f * static_cast<float>(i);
        m.cylinder({0, 0.034f * static_cast<float>(i), 0}, r, 0.034f, stripes[static_cast<size_t>(i % 2)]);
    }
    m.box({0, 0.185f, 0}, {0.04f, 0.04f, 0.04f}, {1.f, 0.85f, 0.2f, 1.f});
    return m;
}

// The band's radius is 0.003 larger than the crown's, so it shows around it instead of being
// buried inside.
PartMesh topHat() {
    PartMesh m;
    m.cylinder({0, -0.01f, 0}, 0.17f, 0.02f, DARK);
    m.cylinder({0, 0.01f, 0}, 0.115f, 0.2f, DARK);
    m.cylinder({0, 0.02f, 0}, 0.118f, 0.035f, {0.6f, 0.08f, 0.1f, 1.f});
    return m;
}

// Modelled around its own origin, not in head coordinates, because it hangs from Upperjaw. The
// loop mirrors the two outer pieces, whose rising heights curl the ends upwards.
PartMesh moustache() {
    PartMesh m;
    m.box({0, 0, 0.02f}, {0.12f, 0.03f, 0.02f}, HAIR);
    for (float s : {-1.f, 1.f}) {
        m.box({s * 0.075f, 0.005f, 0.02f}, {0.04f, 0.022f, 0.02f}, HAIR);
        m.box({s * 0.1f, 0.022f, 0.02f}, {0.02f, 0.03f, 0.018f}, HAIR);
    }
    return m;
}

// `mesh` is a plain function pointer, so a lambda used in a row must not capture anything.
// `position` and `angles` are relative to the bone the item is attached to.
struct AccessoryRow {
    const char* name;
    PartMesh (*mesh)();
    V position;
    V angles;
};

// The static array gives the rows fixed addresses for the rest of the program, which
// registerAvatarContent relies on. Glasses need no offset because their meshes already use head
// coordinates; the hats are shifted and tilted about the top of the head. The array size is
// repeated for the mesh cache there, so a new row means changing both.
const std::array<AccessoryRow, 7>& accessories() {
    static const std::array<AccessoryRow, 7> rows = {{
        {"Defaultshades",
         [] {
             return shades(DARK, {0.1f, 0.1f, 0.12f, 1.f}, {0.08f, 0.045f, 0.01f});
         },
         {},
         {}},
        {"Geekglasses",
         [] {
             return shades(DARK, {0.8f, 0.92f, 1.f, 1.f}, {0.075f, 0.065f, 0.01f});
         },
         {},
         {}},
        {"Tollenglasses",
         [] {
             return shades({1.f, 0.85f, 0.15f, 1.f}, {0.95f, 0.2f, 0.6f, 1.f}, {0.1f, 0.07f, 0.01f});
         },
         {},
         {}},
        {"Monocle", &monocle, {}, {}},
        {"Partyhat", &partyHat, {0.02f, -0.01f, 0}, {0, 0, -12.f}},
        {"Tophat", &topHat, {0, -0.005f, 0}, {-4.f, 0, 6.f}},
        {"Gentlemanstache", &moustache, {}, {}},
    }};
    return rows;
}

}  // namespace

const std::vector<std::shared_ptr<const AnimationClip>>& avatarClips() {
    // Built on the first call and then reused, so the avatars share the same clip objects; they
    // are const because a change would show in all of them.
    static const std::vector<std::shared_ptr<const AnimationClip>> clips = buildClips();
    return clips;
}

void registerAvatarContent(eng::ResourceRegistry& registry) {
    registry.registerTemplate(std::string(Q3D::RAW_FOLDER) + "Avatar", &buildAvatar);
    for (const AccessoryRow& row : accessories()) {
        // `row` refers to an element of the static table, not to a loop copy, so the captured
        // reference stays valid when the template runs later.
        registry.registerTemplate(std::string("Q3D/") + row.name, [&row](eng::GameObject& root) {
            // Worn anew on every menu entry: the mesh is made once.
            static std::array<std::shared_ptr<eng::Mesh>, 7> meshes;
            // The cache is shared by the callbacks of all rows, and the row's distance from the
            // start of the table picks its slot: "Monocle", the fourth row, uses slot 3.
            std::shared_ptr<eng::Mesh>& mesh = meshes[static_cast<size_t>(&row - accessories().data())];
            if (!mesh) mesh = row.mesh().build(row.name);
            root.transform().setLocalPosition(row.position);
            root.transform().setLocalEulerAngles(row.angles);
            root.addComponent<eng::MeshRenderer>(mesh, Palette::lit());
            onUiLayer(root);
        });
    }
}

}  // namespace ruckmill::content
