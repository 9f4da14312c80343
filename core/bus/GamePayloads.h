// Payloads of the round's news: coins, scores, texts, destroyed props and the result after a round.
#pragma once

#include <cstdint>
#include <string>

#include "core/FontEnums.h"
#include "core/PropType.h"
#include "core/bus/PEventObject.h"
#include "platform/math/Vector.h"

namespace ruckmill {

enum class ScoreType : int32_t { Normal = 0, MegaChain = 1, MegaCombo = 2, EpicChain = 3, EpicCombo = 4 };

enum class EffectTextStyle : int32_t { Default = 0, Bounce = 1 };

// A coin count with its tapped flag; EventTrace prints the count but not the flag.
class CoinPEventObject : public PEventObject {
public:
    CoinPEventObject(PEvent event, int32_t count, bool tapped)
        : PEventObject(event), coinCount(count), tappedCoin(tapped) {}
    int32_t coinCount;
    bool tappedCoin;  // collected during a round, banked when it ends
};

// A score together with the state it was made in, so a receiver can judge it without asking the
// round. EventTrace prints scoreCount alone.
class ScorePEventObject : public PEventObject {
public:
    ScorePEventObject(PEvent event, int32_t count, ScoreType type, bool inFrenzy, float buildup, bool inTutorial)
        : PEventObject(event),
          scoreCount(count),
          scoreType(type),
          frenzy(inFrenzy),
          frenzyBuildup(buildup),
          tutorial(inTutorial) {}
    int32_t scoreCount;
    ScoreType scoreType;
    bool frenzy;
    float frenzyBuildup;
    bool tutorial;
};

// The result goes into one of two fields, chosen by the integer type the sender passes. The other
// field stays 0, so a receiver has to read the one that matches its sender.
class PostGamePEventObject : public PEventObject {
public:
    // An int64_t of 5000 gives lastGameValue 5000 and lastIntGameValue 0.
    PostGamePEventObject(PEvent event, int64_t value, std::string weapon)
        : PEventObject(event), lastGameValue(value), weaponName(std::move(weapon)) {}
    // An int32_t of 5000, or a plain int literal, gives lastIntGameValue 5000 and lastGameValue 0.
    // An unsigned or floating value fits both constructors equally and does not compile without a
    // cast.
    PostGamePEventObject(PEvent event, int32_t value, std::string weapon)
        : PEventObject(event), lastIntGameValue(value), weaponName(std::move(weapon)) {}
    int64_t lastGameValue = 0;
    int32_t lastIntGameValue = 0;
    std::string weaponName;
};

// A floating text for the effect-text queue.
class EffectTextPEventObject : public PEventObject {
public:
    EffectTextPEventObject(PEvent event, std::string text, FontColor colour, float size, FAlign x, FAlign y,
                           EffectTextStyle textStyle, int32_t priority)
        : PEventObject(event),
          message(std::move(text)),
          fontColor(colour),
          fontSize(size),
          xAlign(x),
          yAlign(y),
          style(textStyle),
          queuePriority(priority) {}
    // This class is no MessagePEventObject, so payloadAs for that class returns null here and
    // EventTrace does not print the text.
    std::string message;
    FontColor fontColor;
    float fontSize;
    FAlign xAlign;
    FAlign yAlign;
    EffectTextStyle style;
    int32_t queuePriority;
};

// A floating text anchored at a point of the world (a destroyed prop's score); the point comes first.
class ScoreTextPEventObject : public EffectTextPEventObject {
public:
    // Being derived, this payload also passes payloadAs for EffectTextPEventObject, which then
    // shows the text without its point.
    ScoreTextPEventObject(eng::Vector3 at, PEvent event, std::string text, FontColor colour, float size, FAlign x,
                          FAlign y, EffectTextStyle textStyle, int32_t priority)
        : EffectTextPEventObject(event, std::move(text), colour, size, x, y, textStyle, priority), position(at) {}
    // A copy taken at construction; it does not follow whatever stood there.
    eng::Vector3 position;
};

// Names the kind of prop and not the object, so the payload can be kept after the prop is gone.
class PropDestroyedPEventObject : public PEventObject {
public:
    PropDestroyedPEventObject(PEvent event, PropType prop) : PEventObject(event), m_prop(prop) {}
    PropType m_prop;
};

}  // namespace ruckmill
