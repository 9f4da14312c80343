/*
 * Forwards enabling and routine calls to the current engine's world and scheduler, and answers
 * state queries from the component's own flags combined with its object's, so gameObject_ must be
 * set first.
 */
#include "platform/scene/Component.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool enabled) { Engine::current().world().setEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && !removed_ && gameObject_->activeInHierarchy(); }

bool Component::isMarkedForDestroy() const { return marked_ || gameObject_->isMarkedForDestroy(); }

RoutineHandle Component::startRoutine(Routine routine, std::string_view name) {
    // An exception thrown before the first wait reaches this caller; later ones are only logged.
    return Engine::current().routines().start(*this, std::move(routine), name);
}

// Handles of ended routines or other owners are ignored; a routine stopping itself runs on until
// it next suspends.
void Component::stopRoutine(RoutineHandle handle) { Engine::current().routines().stop(*this, handle); }
void Component::stopRoutine(std::string_view name) { Engine::current().routines().stopNamed(*this, name); }
void Component::stopAllRoutines() { Engine::current().routines().stopAll(*this); }

}  // namespace eng
