#include "menus/SwitchQ3DCameraToOrthoOnShopModule.h"

#include "ui/q3d/Q3D.h"

namespace ruckmill {

void SwitchQ3DCameraToOrthoOnShopModule::awake() { camera3d = Q3D::getCamera(); }

void SwitchQ3DCameraToOrthoOnShopModule::handleEvent(const PEventPtr& thisEvent) {
    PEvent e = thisEvent->m_event;
    if (e != PEvent::EnterShop && e != PEvent::ExitShop) return;
    stopAllRoutines();
    eng::Camera* c = camera3d.get();
    if (!c) return;
    c->orthographic = e == PEvent::EnterShop;
    // The shop's layout is framed around its rows; the other screens keep the camera where it was.
    if (e == PEvent::EnterShop) {
        restPosition = c->transform().position();
        restSize = c->orthographicSize;
        c->transform().setPosition(SHOP_VIEW_CENTRE);
        c->orthographicSize = SHOP_VIEW_HALF_HEIGHT;
    } else if (restSize > 0.f) {
        c->transform().setPosition(restPosition);
        c->orthographicSize = restSize;
    }
}

}  // namespace ruckmill
