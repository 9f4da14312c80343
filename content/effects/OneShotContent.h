// Registers the reusable one-shot effects the scene's one-shot library loads: the door's transition burst
// and the weapon stars.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerOneShotContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
