#include "menus/TutorialRewardModule.h"

#include <memory>
#include <string>

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/os/Log.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {

void TutorialRewardModule::handleEvent(const PEventPtr& e) {
    if (e->m_event != PEvent::EnterMenu) return;
    if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) <= 0) return;
    if (SaveManager::loadValueBool(DataKeys::TUTORIALS_REWARDER)) return;
    reward();
}

void TutorialRewardModule::reward() {
    // Flag and coins in one step and on disk before anything is shown: no later exit can undo half of it.
    SaveManager::saveValue(DataKeys::TUTORIALS_REWARDER, true);
    Hubward::dispatchEvent(std::make_shared<CoinPEventObject>(PEvent::CoinsReceived, rewardAmount, false));
    SaveManager::flush();
    Q3D::instantiate(COIN_RAIN_TEMPLATE);
    std::string text = "TUTORIAL COMPLETED\n$" + std::to_string(rewardAmount) + " BONUS";
    eng::Log::info("tutorial bonus paid: ", rewardAmount, " coins");
    // The banner only tells, with no callback: the coins are paid already.
    Hubward::dispatchEvent(std::make_shared<NotificationPEventObject>(PEvent::SendNotification, text, false));
}

}  // namespace ruckmill
