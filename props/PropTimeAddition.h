// Death reactions that give the round bonus seconds and say so in a floating text.
#pragma once

#include <string>

#include "props/AbstractDeathPiece.h"

namespace ruckmill {

class PropTimeAddition : public AbstractDeathPiece {
public:
    int timeAddition = 0;
    void die() override;

    // Raises the bonus and its "+N seconds" text; `shown` is the number as the text writes it.
    static void grantTime(float seconds, const std::string& shown);
};

// The water cooler's bonus grows with its upgrade level from the shop.
class PropWaterCoolerTimeAddition : public AbstractDeathPiece {
public:
    static constexpr float DEFAULT_TIME_BONUS = 5.0f;
    static constexpr float PER_LEVEL_TIME_BONUS_INCREASE = 0.25f;
    static constexpr int MAX_UPGRADE_LEVEL = 4;

    float timeAddition = DEFAULT_TIME_BONUS;
    void awake() override;
    void die() override;

    // Shortest decimal form: 5.25, 5.5, 6.
    static std::string shortest(float value);
};

}  // namespace ruckmill
