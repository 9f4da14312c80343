// Registers the menu's reward content: the lottery's slot machine with the markers of its three reels, the
// menu popup with its button, and the popup's icon materials.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerRewardContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
