/*
 * Listens to every destroyed prop and remembers the two kinds it needs; when both have been seen
 * it unsubscribes, raises its completion event and destroys itself.
 */
#include "menus/TutorialSmashDesk.h"

#include "platform/scene/GameObject.h"
#include "props/BaseProp.h"
#include "props/PropType.h"

namespace ruckmill {

void TutorialSmashDesk::awake() { BaseProp::PropDestroyed.removeThenAdd(this, &TutorialSmashDesk::onPropDestroyed); }

void TutorialSmashDesk::onDestroy() {
    BaseProp::PropDestroyed.remove(this, &TutorialSmashDesk::onPropDestroyed);
    taskCompletedEvent.clear();
}

void TutorialSmashDesk::onPropDestroyed(BaseProp* prop) {
    if (isMarkedForDestroy()) return;
    // Props without a type are not part of the lesson.
    PropTypeComponent* type = prop ? prop->getComponent<PropTypeComponent>() : nullptr;
    if (!type) return;
    // The flags are only ever set, so order and repeats do not matter: two monitors still leave
    // the task waiting for a cabinet.
    if (type->myType == PropType::FileCabinet) cabinetDestroyed = true;
    if (type->myType == PropType::Monitor) monitorDestroyed = true;
    if (!monitorDestroyed || !cabinetDestroyed) return;
    BaseProp::PropDestroyed.remove(this, &TutorialSmashDesk::onPropDestroyed);
    taskCompletedEvent.raise();
    eng::GameObject::destroy(this);
}

}  // namespace ruckmill
