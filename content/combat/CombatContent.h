// The character, its weapons and their damage shapes, and the area impacts effects carry.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerCombatContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
