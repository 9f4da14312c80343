/*
 * Waits in a routine, then removes the object and lowers the shared emitter count.
 */
#include "core/lifetime/DestroyParticleSystemAfterTime.h"

#include "core/lifetime/ActiveSparkEmitters.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void DestroyParticleSystemAfterTime::start() { startRoutine(destroyLater(), "destroyLater"); }

eng::Routine DestroyParticleSystemAfterTime::destroyLater() {
    co_await eng::WaitSeconds(destroyTime);
    eng::GameObject::destroy(&gameObject());
    // Without this give-back the count would stay one too high.
    ActiveSparkEmitters::removeActive();
}

}  // namespace ruckmill
