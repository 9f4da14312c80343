// Prints "final score: N" once a round is over, or once it is left before its end, and "coins banked: N" when
// it is left: one pair of lines per round on the game's output, for scenario checks and for whoever runs the
// game from a terminal.
#pragma once

#include <ostream>

#include "platform/scene/Component.h"

namespace ruckmill {

class FinalScoreLine : public eng::Component {
public:
    std::ostream* out = nullptr;

    void awake() override;
    void onDestroy() override;

private:
    void onGameEnded();
    void onExitGame();
    void print();

    bool printed_ = false;
};

}  // namespace ruckmill
