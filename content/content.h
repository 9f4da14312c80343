// Public face of the game's content: everything it registers by resource path.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
