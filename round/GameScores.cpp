/*
 * Turns destroyed props into score events and floating texts. InitScoreListener hooks onEnterGame
 * to the start of each round, and that subscribes the handlers the mode needs. Frenzy, double
 * points and room depth each keep their own static factor; every change goes through
 * updateMultiplier, which stores the product that AddScore uses for the next prop.
 */
#include "round/GameScores.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "pickups/Powerups.h"
#include "platform/scene/GameObject.h"
#include "props/BaseProp.h"
#include "props/PropValue.h"
#include "round/Frenzy.h"
#include "round/GameModule.h"
#include "round/Room.h"

namespace ruckmill {

// Removing first keeps a single subscription however often this is called.
void GameScores::InitScoreListener() {
    GameModule::gameStarting.remove(&GameScores::onEnterGame);
    GameModule::gameStarting.add(&GameScores::onEnterGame);
}

// Runs at every round start, so each handler is removed before it is added; a doubled
// OnPropDestroyed would score each prop twice. The first four are removed in every mode, so those
// of a Normal round do not live on into another mode.
void GameScores::onEnterGame() {
    CollectableDoublePoints::DoublePointsStarted.remove(&GameScores::onDoublePointsStarted);
    CollectableDoublePoints::DoublePointsEnded.remove(&GameScores::onDoublePointsEnded);
    GameModule::gameEnded.remove(&GameScores::onGameEnded);
    Room::roomEnteredEvent.remove(&GameScores::onRoomEntered);
    if (Hubward::gameMode() == GameMode::Normal) {
        CollectableDoublePoints::DoublePointsStarted.add(&GameScores::onDoublePointsStarted);
        CollectableDoublePoints::DoublePointsEnded.add(&GameScores::onDoublePointsEnded);
        GameModule::gameEnded.add(&GameScores::onGameEnded);
        Room::roomEnteredEvent.add(&GameScores::onRoomEntered);
    }
    BaseProp::PropDestroyed.remove(&GameScores::OnPropDestroyed);
    BaseProp::PropDestroyed.add(&GameScores::OnPropDestroyed);
    Frenzy::FrenzyStarted.remove(&GameScores::onFrenzyStarted);
    Frenzy::FrenzyStarted.add(&GameScores::onFrenzyStarted);
    Frenzy::FrenzyEnded.remove(&GameScores::onFrenzyEnded);
    Frenzy::FrenzyEnded.add(&GameScores::onFrenzyEnded);
}

void GameScores::onDoublePointsStarted() {
    powerupMultiplier = 2.f;
    updateMultiplier();
}

void GameScores::onDoublePointsEnded() {
    powerupMultiplier = 1.f;
    updateMultiplier();
}

void GameScores::onGameEnded() {
    roomMultiplier = 1.f;
    // A double score left running must not carry into the next round.
    powerupMultiplier = 1.f;
    updateMultiplier();
}

float GameScores::roomFactor(int room) { return static_cast<float>(room) / 10.f + 0.9f; }

void GameScores::onRoomEntered(int room) {
    // Room 2 gives 2 / 10 + 0.9 = 1.1 and room 11 gives 2. Room 1 leaves the factor as it stands.
    if (room > 1) roomMultiplier = roomFactor(room);
    updateMultiplier();
}

void GameScores::onFrenzyStarted() {
    frenzyMultiplier = static_cast<float>(Frenzy::getCurrentFrenzyCount());
    updateMultiplier();
}

void GameScores::onFrenzyEnded() {
    frenzyMultiplier = 1.f;
    updateMultiplier();
}

// Outside Normal rounds the product and the display stay untouched. The frenzy factor itself still
// changes there, and AddScore reads it for the text colour.
void GameScores::updateMultiplier() {
    if (Hubward::gameMode() != GameMode::Normal) return;
    scoreMultiplier = frenzyMultiplier * powerupMultiplier * roomMultiplier;
    Hubward::dispatchEvent(std::make_shared<FloatPEventObject>(PEvent::ScoreMultiplierChange, scoreMultiplier));
}

// In Pointless mode every prop counts 1, whether or not it has a PropValue; elsewhere a prop
// without one scores nothing.
void GameScores::OnPropDestroyed(BaseProp* prop) {
    if (!prop) return;
    if (Hubward::gameMode() == GameMode::Pointless) {
        AddScore(1.f, prop->transform().position());
        return;
    }
    PropValue* value = prop->getComponent<PropValue>();
    if (!value) return;
    AddScore(static_cast<float>(value->getValue()), value->transform().position());
}

void GameScores::AddScore(float score, eng::Vector3 position) {
    bool pointless = Hubward::gameMode() == GameMode::Pointless;
    // Rounded up, so a fraction counts as a full point: a value of 25 at 1.1 gives 27.5 and scores
    // 28.
    int count = static_cast<int>(std::ceil(pointless ? score : scoreMultiplier * score));
    Hubward::dispatchEvent(
        std::make_shared<ScorePEventObject>(PEvent::AddScore, count, ScoreType::Normal, false, 1.f, false));
    if (pointless) return;
    // The exact comparison works because the factor is only ever set to 1 or to a whole frenzy
    // count.
    displayEffectTextForScoreAtPosition(position, count, frenzyMultiplier == 1.f ? FontColor::Silver : FontColor::Epic,
                                        "", 1);
}

// The order of the tests sets the bands: below 600 gives 0.4, 600 to 1999 gives 0.5, 2000 to 9999
// gives 0.6, 10000 to 29999 gives 0.7, and more gives 0.8.
float GameScores::scoreFontSize(int count) {
    if (count > 29999) return 0.8f;
    if (count > 9999) return 0.7f;
    if (count >= 2000) return 0.6f;
    if (count < 600) return 0.4f;
    return 0.5f;
}

void GameScores::displayEffectTextForScoreAtPosition(eng::Vector3 position, int count, FontColor fontColor,
                                                     const std::string& headerText, int priority) {
    // The magnitude only: a negative count loses its sign (and the lowest int stays whole).
    std::string text = headerText + std::to_string(std::llabs(static_cast<long long>(count)));
    EffectTextStyle style = fontColor == FontColor::Epic ? EffectTextStyle::Bounce : EffectTextStyle::Default;
    Hubward::dispatchEvent(std::make_shared<ScoreTextPEventObject>(position, PEvent::ScoreText, std::move(text),
                                                                   fontColor, scoreFontSize(count), FAlign::CENTER,
                                                                   FAlign::TOP, style, priority));
}

void GameScores::resetStatics() { scoreMultiplier = frenzyMultiplier = powerupMultiplier = roomMultiplier = 1.f; }

}  // namespace ruckmill
