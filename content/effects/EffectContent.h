// Registers the effects' content: the hit-spark emitters, the effect library's templates with their light
// versions, and the pre-placed particle emitters.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerEffectContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
