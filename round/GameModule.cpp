#include "round/GameModule.h"

#include "core/Hubward.h"

namespace ruckmill {

void GameModule::handleEvent(const PEventPtr& thisEvent) {
    switch (thisEvent->m_event) {
        case PEvent::EnterSplash: Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateGameComplete)); break;
        case PEvent::LoadStateRooms: Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateRoomsComplete)); break;
        default: break;
    }
}

}  // namespace ruckmill
