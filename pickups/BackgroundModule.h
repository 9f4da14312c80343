// The screen-wide backdrops of a round: the dim background in the menu, before play and on pause, the white
// flash at key moments, and the coloured borders while frenzy (magenta) or double score (cyan) runs.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/math/Vector.h"
#include "ui/q2d/Q2DBackground.h"
#include "ui/q2d/Q2DScreenBorders.h"

namespace ruckmill {

class BackgroundModule : public AbstractModule {
public:
    static constexpr float ALPHA_SOLID_MENU = 0.45f;
    static constexpr float ALPHA_SOLID_INGAME = 0.45f;
    static constexpr float SPIN_DEGREES_PER_FRAME = 0.05f;
    static constexpr eng::Color FRENZY_COLOR{1.f, 0.f, 1.f, 1.f};
    static constexpr eng::Color DOUBLE_POINTS_COLOR{0.f, 1.f, 1.f, 1.f};

    eng::Handle<Q2DScreenBorders> screenBorders;
    eng::Handle<Q2DBackground> backgroundSolid;
    eng::Handle<Q2DTopScreenBorder> topScreenBorder;
    // Followed from the bus: the frenzy's own query lives in the round, above this folder.
    bool frenzyRunning = false;

    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    void showBackground(float duration);
    void hideBackground(float duration);
    void flash();
    void showScreenBorders(eng::Color color, bool animate);
    void hideScreenBorders();
    // Cyan while double score runs, else magenta while frenzy runs, else none.
    void restoreBorders();
    void showTopScreenBorder(eng::Color color);
    void hideTopScreenBorder();
};

}  // namespace ruckmill
