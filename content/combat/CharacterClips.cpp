/*
 * Builds the character's 22 clips in memory: 18 arm swings from a table of angles, and four keyed
 * by hand for standing, walking, firing the minigun and whirling. The first call to characterClips
 * builds the list, and later calls return the same one. characterClip searches it by name, so the
 * animation and the weapons can hold the same clip objects. The keys address body parts by path,
 * so those paths must match the names in the character's hierarchy.
 */
#include "content/combat/CharacterClips.h"

#include <array>

#include "platform/os/Log.h"

namespace ruckmill::content {

namespace {

using eng::AnimationClip;
using eng::Vector3;

// A swing: the arm is drawn back, strikes at 40 % of the clip and follows through; the torso twists with it.
// Angles are the arm's roll about the body's depth axis and the torso's yaw, in degrees.
struct SwingRow {
    const char* name;
    float length;
    // The arm hangs down at 0, points straight ahead at 90 and straight up at 180; the three
    // angles are the poses at the start, at 40 % and at the end.
    float drawBack;
    float strike;
    float follow;
    float twist;
};

// The size must follow the rows: with too large a number the spare entries would have a null name.
constexpr std::array<SwingRow, 18> SWINGS = {{
    {"Swing1", 0.45f, 140.f, 60.f, 20.f, 30.f},
    {"Swing2", 0.45f, 120.f, 40.f, 0.f, -35.f},
    {"Swing3", 0.55f, 170.f, 80.f, 30.f, 45.f},
    {"Baseball1", 0.5f, 100.f, 80.f, 70.f, 60.f},
    {"Baseball2", 0.5f, 100.f, 80.f, 70.f, -60.f},
    {"Baseball3", 0.6f, 110.f, 85.f, 60.f, 90.f},
    {"Hammer1", 0.6f, 180.f, 70.f, 10.f, 10.f},
    {"Hammer2", 0.6f, 170.f, 60.f, 0.f, -15.f},
    {"Hammer3", 0.75f, 190.f, 50.f, -10.f, 0.f},
    {"Lightblade1", 0.35f, 120.f, 70.f, 30.f, 40.f},
    {"Lightblade2", 0.35f, 120.f, 70.f, 30.f, -40.f},
    {"Lightblade3", 0.45f, 150.f, 90.f, 40.f, 70.f},
    {"Axe1", 0.55f, 160.f, 70.f, 20.f, 25.f},
    {"Axe2", 0.55f, 150.f, 60.f, 10.f, -25.f},
    {"Axe3", 0.65f, 185.f, 60.f, 0.f, 0.f},
    {"ShotgunAttack1", 0.5f, 90.f, 100.f, 90.f, 0.f},
    {"ShotgunAttack2", 0.5f, 90.f, 110.f, 90.f, 5.f},
    {"chainsaw1", 0.4f, 85.f, 95.f, 85.f, 8.f},
}};

// Swing1 lasts 0.45 s, so its strike falls at 0.18 s: the arm goes 140, 60, 20 while the torso
// yaws -15, 30, 0. The arm is a child of the torso and so carries the twist as well.
std::shared_ptr<const AnimationClip> swing(const SwingRow& row) {
    auto clip = std::make_shared<AnimationClip>(row.name, row.length);
    float t = row.length;
    clip->rotationKeys(ARM_PATH,
                       {{0.f, {0, 0, row.drawBack}}, {0.4f * t, {0, 0, row.strike}}, {t, {0, 0, row.follow}}});
    clip->rotationKeys(TORSO_PATH, {{0.f, {0, -row.twist * 0.5f, 0}}, {0.4f * t, {0, row.twist, 0}}, {t, {0, 0, 0}}});
    return clip;
}

std::vector<std::shared_ptr<const AnimationClip>> buildClips() {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const SwingRow& row : SWINGS) clips.push_back(swing(row));

    // The torso sinks by 0.03 and rises again. Its keys are local positions, so 0.45 must stay
    // equal to the height at which the character's builder places the torso.
    auto idle = std::make_shared<AnimationClip>("Idle", 1.2f);
    idle->positionKeys(TORSO_PATH, {{0.f, {0, 0.45f, 0}}, {0.6f, {0, 0.42f, 0}}, {1.2f, {0, 0.45f, 0}}});
    idle->rotationKeys(ARM_PATH, {{0.f, {0, 0, 10.f}}, {0.6f, {0, 0, 14.f}}, {1.2f, {0, 0, 10.f}}});
    clips.push_back(idle);

    // The legs swing in opposition, and the left arm goes forward with the right leg. First and
    // last keys are equal, so repeated steps join without a jump.
    auto walk = std::make_shared<AnimationClip>("WalkForward", 0.6f);
    walk->rotationKeys("Body/Hips/LegR", {{0.f, {0, 0, 30.f}}, {0.3f, {0, 0, -30.f}}, {0.6f, {0, 0, 30.f}}});
    walk->rotationKeys("Body/Hips/LegL", {{0.f, {0, 0, -30.f}}, {0.3f, {0, 0, 30.f}}, {0.6f, {0, 0, -30.f}}});
    walk->rotationKeys(ARM_PATH, {{0.f, {0, 0, 25.f}}, {0.3f, {0, 0, 40.f}}, {0.6f, {0, 0, 25.f}}});
    walk->rotationKeys("Body/Torso/ArmL", {{0.f, {0, 0, 20.f}}, {0.3f, {0, 0, -20.f}}, {0.6f, {0, 0, 20.f}}});
    clips.push_back(walk);

    auto minigun = std::make_shared<AnimationClip>("MiniGun1", 0.3f);
    minigun->rotationKeys(ARM_PATH, {{0.f, {0, 0, 88.f}}, {0.15f, {0, 0, 92.f}}, {0.3f, {0, 0, 88.f}}});
    clips.push_back(minigun);

    // One full turn of the body in half a second; the arm is keyed at 90 throughout to hold the
    // weapon level.
    auto whirl = std::make_shared<AnimationClip>("Whirlwind", 0.5f);
    whirl->rotationKeys("Body", {{0.f, {0, 0, 0}}, {0.25f, {0, 180.f, 0}}, {0.5f, {0, 360.f, 0}}});
    whirl->rotationKeys(ARM_PATH, {{0.f, {0, 0, 90.f}}, {0.5f, {0, 0, 90.f}}});
    clips.push_back(whirl);
    return clips;
}

}  // namespace

const std::vector<std::shared_ptr<const AnimationClip>>& characterClips() {
    static const std::vector<std::shared_ptr<const AnimationClip>> clips = buildClips();
    return clips;
}

// Exact, case-sensitive match: "chainsaw1" is found, "Chainsaw1" is not. Callers must be ready for
// null.
std::shared_ptr<const AnimationClip> characterClip(std::string_view name) {
    for (const auto& clip : characterClips())
        if (clip->name() == name) return clip;
    eng::Log::warning("content: no character clip \"", name, "\"");
    return nullptr;
}

}  // namespace ruckmill::content
