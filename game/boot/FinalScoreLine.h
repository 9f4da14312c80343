// Prints "final score: N" once a round is over, or once it is left before its end, and "coins banked: N" when
// it is left: one pair of lines per round on the game's output, for scenario checks and for whoever runs the
// game from a terminal. In the menu, "menu result: TEXT" gives the result the menu shows once it has stood
// still for a while (after its roll), once per shown result.
#pragma once

#include <ostream>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class FinalScoreLine : public eng::Component {
public:
    std::ostream* out = nullptr;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void onGameEnded();
    void onExitGame();
    void print();

    bool printed_ = false;
    // The menu's result text: the object shown, its text and for how many frames it has stood as it is.
    eng::Handle<Q2DString> result_;
    std::string resultText_;
    int resultStill_ = 0;
};

}  // namespace ruckmill
