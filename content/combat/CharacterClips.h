// The character's keyframed clips, built once from a small table and shared by the character's animation
// and the weapons' attack lists (a weapon times its swings by the same clip the character plays).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace ruckmill::content {

// The clip of that name, or none (with one log line) for a name the table lacks.
std::shared_ptr<const eng::AnimationClip> characterClip(std::string_view name);
const std::vector<std::shared_ptr<const eng::AnimationClip>>& characterClips();

// Paths of the animated parts below the animated model.
inline constexpr const char* ARM_PATH = "Body/Torso/ArmR";
inline constexpr const char* TORSO_PATH = "Body/Torso";

}  // namespace ruckmill::content
