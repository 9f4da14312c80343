/*
 * Shows lightning from the start event of double points to the end event, keeping a handle to it
 * in between.
 */
#include "pickups/DoublePointsEffectModule.h"

#include "core/Hubward.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {

void DoublePointsEffectModule::handleEvent(const PEventPtr& thisEvent) {
    AbstractModule::handleEvent(thisEvent);
    switch (thisEvent->m_event) {
        case PEvent::DoublePointsStarted:
            // A UI height of 1000 puts it at y = 400.
            lightning_ =
                Q3D::instantiate(LIGHTNING_TEMPLATE, eng::Vector3{0.f, Hubward::uiHeight * 0.5f - TOP_MARGIN, 0.f},
                                 eng::Quaternion::identity());
            break;
        case PEvent::DoublePointsEnded:
            // An end without a start, or with the effect already gone, finds an empty handle and
            // destroys nothing.
            if (eng::GameObject* g = lightning_.get()) eng::GameObject::destroy(g);
            lightning_.reset();
            break;
        default:
            break;
    }
}

}  // namespace ruckmill
