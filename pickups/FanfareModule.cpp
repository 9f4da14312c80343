/*
 * Drives the menu's result sequence as a chain of bus events, keeping only a few flags between
 * them. PrepareFanfare arms it, the next EnterMenu starts the first roll, and each roll's stop
 * event leads to the following step, up to a Fanfare event whose handling here places the
 * decoration. Leaving the menu or dragging the screen clears the decoration and the gathered
 * parameter.
 */
#include "pickups/FanfareModule.h"

#include <algorithm>
#include <memory>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {

void FanfareModule::onDestroy() {
    removeDecoration();
    AbstractModule::onDestroy();
}

void FanfareModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterMenu:
            scoreRollEnded_ = false;
            if (prepareFanfare) {
                bool coinsFirst = SaveManager::loadValueInt(DataKeys::ROUND_COUNT) > COINS_FIRST_AFTER_ROUNDS;
                dispatchDelayedEvent(START_DELAY,
                                     std::make_shared<PEventObject>(coinsFirst ? PEvent::StartUpdatingCoins
                                                                               : PEvent::StartUpdatingScores));
            }
            // Cleared on every entry, so coming back to the menu without a new PrepareFanfare
            // starts no roll.
            prepareFanfare = false;
            break;
        case PEvent::ExitMenu:
        case PEvent::ScreenDragStarted:
            removeDecoration();
            stopAllRoutines();
            fanfareParameter = 0;
            break;
        case PEvent::StopUpdatingScores:
            if (scoreRollEnded_) break;
            scoreRollEnded_ = true;
            // The parameter is copied into the event now; one reported during the half second of
            // delay no longer changes this fanfare.
            dispatchDelayedEvent(FANFARE_DELAY, std::make_shared<IntPEventObject>(PEvent::Fanfare, fanfareParameter));
            break;
        case PEvent::StopUpdatingCoins:
            if (Hubward::gameMode() == GameMode::Car)
                Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StartUpdatingScores));
            else
                dispatchDelayedEvent(SCORES_AFTER_COINS_DELAY,
                                     std::make_shared<PEventObject>(PEvent::StartUpdatingScores));
            break;
        case PEvent::PrepareFanfare:
            prepareFanfare = true;
            break;
        case PEvent::Fanfare:
            if (auto p = payloadAs<IntPEventObject>(e)) placeDecoration(p->m_int);
            break;
        case PEvent::FanfareParameter:
            // Reports of 2, 5 and 3 leave 5, whatever their order; nothing below the starting 0 is
            // ever kept.
            if (auto p = payloadAs<IntPEventObject>(e)) fanfareParameter = std::max(fanfareParameter, p->m_int);
            break;
        default:
            break;
    }
}

void FanfareModule::removeDecoration() {
    if (eng::GameObject* g = postiteffectobject.get()) eng::GameObject::destroy(g);
    postiteffectobject.reset();
}

void FanfareModule::placeDecoration(int32_t parameter) {
    const char* name = parameter == Constants::FANFARE_INT_HIGHSCORE ? POST_IT_TEMPLATE
                       : parameter == Constants::FANFARE_INT_COINS   ? COIN_RAIN_TEMPLATE
                                                                     : nullptr;
    // An unmatched parameter returns before the removal, so a decoration already standing stays.
    if (!name) return;
    // Never two at once: a new one takes the old one's place.
    removeDecoration();
    postiteffectobject = Q3D::instantiate(name);
}

}  // namespace ruckmill
