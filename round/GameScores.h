// The score keeper: a destroyed prop's value times the current multiplier, rounded up, posted for the score
// display with a floating text at the prop. In Normal rounds the multiplier is frenzy x double points x
// room depth, all in single precision.
#pragma once

#include <string>

#include "core/FontEnums.h"
#include "platform/math/Vector.h"

namespace ruckmill {

class BaseProp;

class GameScores {
public:
    static inline float scoreMultiplier = 1.f;
    static inline float frenzyMultiplier = 1.f;
    static inline float powerupMultiplier = 1.f;
    static inline float roomMultiplier = 1.f;

    static void InitScoreListener();
    static void onEnterGame();
    static void OnPropDestroyed(BaseProp* prop);
    static void AddScore(float score, eng::Vector3 position);
    static void displayEffectTextForScoreAtPosition(eng::Vector3 position, int count, FontColor fontColor,
                                                    const std::string& headerText, int priority);
    static float scoreFontSize(int count);
    // The depth factor of room r: r / 10 + 0.9 from room 2 on.
    static float roomFactor(int room);
    static void updateMultiplier();
    // The values before any round, for a fresh start in tests.
    static void resetStatics();

private:
    static void onDoublePointsStarted();
    static void onDoublePointsEnded();
    static void onGameEnded();
    static void onRoomEntered(int room);
    static void onFrenzyStarted();
    static void onFrenzyEnded();
};

}  // namespace ruckmill
