#include "content/combat/ImpactContent.h"

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "round/NukeImpact1.h"

namespace ruckmill::content {

// The impact brings its own reach, damage and timing; the flash and smoke are the effect's part.
void addNukeImpact(eng::GameObject& root) { root.addComponent<NukeImpact1>(); }

}  // namespace ruckmill::content
