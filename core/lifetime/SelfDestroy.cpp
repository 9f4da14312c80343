/*
 * Starts a routine on awake that waits `time` seconds and then calls destroy(), which callers can
 * also use sooner.
 */
#include "core/lifetime/SelfDestroy.h"

#include "platform/routine/RoutineTypes.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void SelfDestroy::awake() { startRoutine(destroyLater(), "destroyLater"); }

eng::Routine SelfDestroy::destroyLater() {
    co_await eng::WaitSeconds(time);
    destroy();
}

void SelfDestroy::destroy() { eng::GameObject::destroy(&gameObject()); }

}  // namespace ruckmill
