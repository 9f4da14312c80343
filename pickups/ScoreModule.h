// The round's running score in the top-left corner and the round's total: points from the score keeper
// count only while the counter is on screen. When the round is left it saves the last score and the mode's
// record and announces them; in the menu it shows the result, or rolls it in for the fanfare after a round.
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
    static constexpr eng::Vector3 RESULT_POSITION{320.f, -17.f, 0.f};
    static constexpr float RESULT_FONT_SIZE = 0.55f;
    // The fanfare's roll takes this many steps (and never steps by less than one point).
    static constexpr int64_t FANFARE_ROLL_STEPS = 20;

    eng::Handle<Q2DString> gameScoreUIText;
    eng::Handle<Q2DString> resultScoreUIText;
    int64_t score = 0;
    bool prepareFanfare = false;
    bool lastGameFinishedProperly = false;

    void start() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    void addScore(int64_t addition);
    // The counter as it is created 1 s after the countdown starts.
    void createGameScore();

private:
    void processResult();
    void startFanfare();
    void fanfareCar();
    void removeResult();

    eng::Routine createGameScoreLater();
    eng::Routine resultIn(int64_t result);
    eng::Routine fanfareIn(int64_t result);
};

}  // namespace ruckmill
