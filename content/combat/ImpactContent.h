// The area impacts that effects carry, by resource path, for the death reactions that set them off.
#pragma once

namespace eng {
class GameObject;
}

namespace ruckmill::content {

inline constexpr const char* NUKE_IMPACT_PATH = "Effects/Nuke2";

// The nuke's blast that travels through the room, added to both versions of the nuke's effect template.
void addNukeImpact(eng::GameObject& root);

}  // namespace ruckmill::content
