/*
 * Ties a module's life to the core: destruction stops its routines, then unlists it, so the core
 * keeps no pointer to it.
 */
#include "core/bus/AbstractModule.h"

#include "core/Hubward.h"
#include "platform/routine/RoutineTypes.h"

namespace ruckmill {

void AbstractModule::onDestroy() {
    stopAllRoutines();
    Hubward::removeModule(this);
}

void AbstractModule::dispatchDelayedEvent(float delay, PEventPtr eventObject) {
    startRoutine(delayedDispatch(delay, std::move(eventObject)), "delayedDispatch");
}

// Parameters are taken by value because the coroutine outlives the call.
eng::Routine AbstractModule::delayedDispatch(float delay, PEventPtr eventObject) {
    co_await eng::WaitSeconds(delay);
    Hubward::dispatchEvent(eventObject);
}

void AbstractModule::handleEvent(const PEventPtr&) {}

}  // namespace ruckmill
