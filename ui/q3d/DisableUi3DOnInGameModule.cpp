/*
 * Fetches the 3D UI camera once at awake, then switches it on two game events and does nothing if
 * the camera is gone.
 */
#include "ui/q3d/DisableUi3DOnInGameModule.h"

#include "ui/q3d/Q3D.h"

namespace ruckmill {

void DisableUi3DOnInGameModule::awake() { camera3d = Q3D::getCamera(); }

void DisableUi3DOnInGameModule::handleEvent(const PEventPtr& thisEvent) {
    PEvent e = thisEvent->m_event;
    if (e != PEvent::StartGame && e != PEvent::ExitGame) return;
    if (eng::Camera* c = camera3d.get()) c->setEnabled(e == PEvent::ExitGame);
}

}  // namespace ruckmill
