/*
 * On awake, deactivates its live targets unless the platform list is empty or names this build.
 */
#include "core/glue/dev/EnabledOnPlatform.h"

#include <algorithm>

namespace ruckmill {

void EnabledOnPlatform::awake() {
    if (allowedPlatforms.empty() || targets.empty()) return;
    // The match is case-sensitive: "linux" would not count.
    if (std::find(allowedPlatforms.begin(), allowedPlatforms.end(), RUNNING_PLATFORM) != allowedPlatforms.end()) return;
    for (auto& t : targets)
        if (eng::GameObject* g = t.get()) g->setActive(false);
}

}  // namespace ruckmill
