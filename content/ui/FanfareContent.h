// Registers the result fanfare's decoration: the "new record" sticky note slapped on the menu beside the
// result. (The coins fanfare rains the coins the lesson's bonus uses.)
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerFanfareContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
