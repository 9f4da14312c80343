#include "content/combat/ImpactContent.h"

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "round/NukeImpact1.h"

namespace ruckmill::content {

// The nuke's blast with the impact's own reach, damage and timing; the flash and smoke it shows are the
// effects' part of the template.
void registerImpactContent(eng::ResourceRegistry& registry) {
    registry.registerTemplate(NUKE_IMPACT_PATH, [](eng::GameObject& root) { root.addComponent<NukeImpact1>(); });
}

}  // namespace ruckmill::content
