// The area impacts that effects carry, by resource path, for the death reactions that set them off.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

inline constexpr const char* NUKE_IMPACT_PATH = "Effects/Nuke2";

void registerImpactContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
