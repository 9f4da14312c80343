#include "menus/SwitchQ3DCameraToOrthoOnShopModule.h"

#include "ui/q3d/Q3D.h"

namespace ruckmill {

void SwitchQ3DCameraToOrthoOnShopModule::awake() { camera3d = Q3D::getCamera(); }

void SwitchQ3DCameraToOrthoOnShopModule::handleEvent(const PEventPtr& thisEvent) {
    PEvent e = thisEvent->m_event;
    if (e != PEvent::EnterShop && e != PEvent::ExitShop) return;
    stopAllRoutines();
    if (eng::Camera* c = camera3d.get()) c->orthographic = e == PEvent::EnterShop;
}

}  // namespace ruckmill
