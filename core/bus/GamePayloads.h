// Payloads of the round's news: coins, scores and the result after a round.
#pragma once

#include <cstdint>
#include <string>

#include "core/bus/PEventObject.h"

namespace ruckmill {

enum class ScoreType : int32_t { Normal = 0, MegaChain = 1, MegaCombo = 2, EpicChain = 3, EpicCombo = 4 };

enum class EffectTextStyle : int32_t { Default = 0, Bounce = 1 };

class CoinPEventObject : public PEventObject {
public:
    CoinPEventObject(PEvent event, int32_t count, bool tapped) : PEventObject(event), coinCount(count), tappedCoin(tapped) {}
    int32_t coinCount;
    bool tappedCoin;  // collected during a round, banked when it ends
};

class ScorePEventObject : public PEventObject {
public:
    ScorePEventObject(PEvent event, int32_t count, ScoreType type, bool inFrenzy, float buildup, bool inTutorial)
        : PEventObject(event), scoreCount(count), scoreType(type), frenzy(inFrenzy), frenzyBuildup(buildup), tutorial(inTutorial) {}
    int32_t scoreCount;
    ScoreType scoreType;
    bool frenzy;
    float frenzyBuildup;
    bool tutorial;
};

class PostGamePEventObject : public PEventObject {
public:
    PostGamePEventObject(PEvent event, int64_t value, std::string weapon)
        : PEventObject(event), lastGameValue(value), weaponName(std::move(weapon)) {}
    PostGamePEventObject(PEvent event, int32_t value, std::string weapon)
        : PEventObject(event), lastIntGameValue(value), weaponName(std::move(weapon)) {}
    int64_t lastGameValue = 0;
    int32_t lastIntGameValue = 0;
    std::string weaponName;
};

// A floating text for the effect-text queue.
class EffectTextPEventObject : public PEventObject {
public:
    EffectTextPEventObject(PEvent event, std::string text, int32_t colour, float size, int32_t x, int32_t y,
                           EffectTextStyle textStyle, int32_t priority)
        : PEventObject(event), message(std::move(text)), fontColor(colour), fontSize(size), xAlign(x), yAlign(y),
          style(textStyle), queuePriority(priority) {}
    std::string message;
    int32_t fontColor;  // FontColor
    float fontSize;
    int32_t xAlign;  // FAlign
    int32_t yAlign;  // FAlign
    EffectTextStyle style;
    int32_t queuePriority;
};

}  // namespace ruckmill
