// The character "Characters/PlayerCharacter": a figure of boxes facing its local +X on a capsule
// controller, with the weapon bone in its right hand, the head, the first-person seat and every clip.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

inline constexpr const char* CHARACTER_PATH = "Characters/PlayerCharacter";
inline constexpr float CHARACTER_HEIGHT = 2.f;
inline constexpr float CHARACTER_RADIUS = 0.45f;

void registerCharacter(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
