#include "menus/TutorialModule.h"

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"

namespace ruckmill {

void TutorialModule::handleEvent(const PEventPtr& e) {
    if (e->m_event != PEvent::EnterGame) return;
    SaveManager::addToValue(DataKeys::ROUND_COUNT, 1);
    if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) == 1)
        Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::EnterTutorial, Constants::TUTORIAL_FIRST));
    else
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StartCountdown));
}

}  // namespace ruckmill
