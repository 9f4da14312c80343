// The character, its weapons and their damage shapes.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerCombatContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
