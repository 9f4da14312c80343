/*
 * Copies only the target's world position; without a target the object stays put.
 */
#include "ui/q3d/RepositionToTarget.h"

namespace ruckmill {

void RepositionToTarget::update() {
    if (repositionOnUpdate) repositionNow();
}

void RepositionToTarget::repositionNow() {
    if (eng::GameObject* t = target.get()) transform().setPosition(t->transform().position());
}

}  // namespace ruckmill
