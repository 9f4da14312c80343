// The round's running score in the top-left corner and the round's total: points from the score keeper
// count only while the counter is on screen.
#pragma once

#include <cstdint>

#include "core/bus/AbstractModule.h"
#include "platform/math/Vector.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class ScoreModule : public AbstractModule {
public:
    static constexpr const char* POINTLESSPREFIX = "OBJECTS DESTROYED:";
    static constexpr int64_t ROLL_STEP = 170;
    // Set when the module starts, from the screen and the UI camera.
    static inline eng::Vector3 SCORE_POSITION_INGAME{};

    eng::Handle<Q2DString> gameScoreUIText;
    int64_t score = 0;
    bool lastGameFinishedProperly = false;

    void start() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    void addScore(int64_t addition);
    // The counter as it is created 1 s after the countdown starts.
    void createGameScore();

private:
    eng::Routine createGameScoreLater();
};

}  // namespace ruckmill
