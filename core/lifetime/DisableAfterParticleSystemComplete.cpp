/*
 * Polls the particle system on each update; a flag limits the warning to once per component.
 */
#include "core/lifetime/DisableAfterParticleSystemComplete.h"

#include "platform/os/Log.h"
#include "platform/particles/particles.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void DisableAfterParticleSystemComplete::update() {
    auto* ps = getComponent<eng::ParticleSystem>();
    if (!ps) {
        if (!warned_)
            eng::Log::warning("DisableAfterParticleSystemComplete on '", gameObject().name(),
                              "' has no particle system; the object stays on");
        warned_ = true;
        return;
    }
    // Passing true counts the systems below as well, so one still alive keeps the object on.
    // Nothing is latched, so the check works again after reuse.
    if (!ps->isAlive(true)) gameObject().setActive(false);
}

}  // namespace ruckmill
