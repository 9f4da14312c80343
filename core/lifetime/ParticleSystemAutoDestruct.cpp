#include "core/lifetime/ParticleSystemAutoDestruct.h"

#include "core/lifetime/ActiveSparkEmitters.h"
#include "platform/os/Log.h"
#include "platform/particles/particles.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void ParticleSystemAutoDestruct::update() {
    if (done_) return;
    auto* ps = getComponent<eng::ParticleSystem>();
    if (!ps) {
        done_ = true;
        eng::Log::warning("ParticleSystemAutoDestruct on '", gameObject().name(),
                          "' has no particle system; the object is kept");
        return;
    }
    if (ps->isAlive(false)) return;
    // Once only: the object still gets this frame's hooks until it is removed.
    done_ = true;
    eng::GameObject::destroy(&gameObject());
    ActiveSparkEmitters::removeActive();
}

}  // namespace ruckmill
