/*
 * Switches off the room half that does not fit the camera mode, hands out random cubicles and
 * reports when a cubicle's last prop is gone.
 */
#include "props/RoomDressingParts.h"

#include "core/RoundLink.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

void DeativateNonFps::awake() {
    eng::GameObject* off = RoundLink::fpsMode ? nonFps.get() : fps.get();
    if (off) off->setActive(false);
}

void CubicleLibrary::awake() { cubicles = eng::Resources::loadAll(CUBICLES_FOLDER); }

eng::GameObject* CubicleLibrary::getObject() {
    if (cubicles.empty()) return nullptr;
    // The upper bound is excluded, so the index stays below the size.
    return eng::Resources::instantiate(
        cubicles[static_cast<size_t>(eng::Random::range(0, static_cast<int>(cubicles.size())))]);
}

void CubicleScript::propDestroyed() {
    --propCount;
    // Only the step that reaches exactly zero raises the event; further calls go below zero and
    // stay silent.
    if (propCount == 0) Destroyed.raise(this);
}

}  // namespace ruckmill
