/*
 * Schedules the object's destruction once, on awake, from the particle system's duration.
 */
#include "core/lifetime/DestroyAfterDuration.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/particles/particles.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void DestroyAfterDuration::awake() {
    auto* ps = getComponent<eng::ParticleSystem>();
    if (!ps) {
        eng::Log::warning("DestroyAfterDuration on '", gameObject().name(),
                          "' has no particle system; the object is kept");
        return;
    }
    // A negative duration counts as 0, so the delay is at least 0.1 s; a duration of 2 s gives 2.1
    // s.
    eng::GameObject::destroy(&gameObject(), std::max(0.f, ps->duration()) + EXTRA_SECONDS);
}

}  // namespace ruckmill
