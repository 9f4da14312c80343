// The current score multiplier under the top edge of the screen, cut to one decimal; nothing at 1.
#pragma once

#include "core/bus/AbstractModule.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class ScoreMultiplierModule : public AbstractModule {
public:
    eng::Handle<Q2DString> multiplierUIText;
    float multiplier = 1.f;

    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    void createMultiplier(float m);
    // One decimal, toward zero, as the number reads in text: 1.25 gives 1.2, 1.3 stays 1.3, 3 stays 3.
    static float cutToOneDecimal(float m);
};

}  // namespace ruckmill
