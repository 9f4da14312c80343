// The menu's play disc with its two wings and the online service's leaderboard and achievements buttons:
// the way from the menu into the gear shop, or straight into a round while none has been played. While the
// menu shows, the back key asks whether to quit.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DDiscButton.h"
#include "ui/q2d/Q2DEventButton.h"
#include "ui/q2d/Q2DSprite.h"

namespace ruckmill {

class AvatarDiscModule : public AbstractModule {
public:
    static constexpr eng::Vector3 DISC_POSITION{0.f, -50.f, 0.f};
    static constexpr eng::Vector3 WING_LEFT_POSITION{-270.f, -34.f, 0.f};
    static constexpr eng::Vector3 WING_RIGHT_POSITION{285.f, -34.f, 0.f};
    static constexpr eng::Vector3 ACHIEVEMENTS_POSITION{312.f, 87.f, 0.f};
    static constexpr eng::Vector3 LEADERBOARDS_POSITION{-335.f, 59.5f, 0.f};
    static constexpr float FIRST_ROUND_TOUCH_SIZE = 3000.f;
    static constexpr float WING_DELAY = 0.25f;
    static constexpr float BUTTON_DELAY = 0.25f;
    static constexpr float BOUNCE_DELAY = 2.f;
    static constexpr float BOUNCE_GAP = 1.f;
    // The menu of the second round draws the eye to the service buttons.
    static constexpr int BOUNCE_ROUND = 2;

    eng::Handle<Q2DDiscButton> avatarDisc;
    eng::Handle<Q2DEventButton> leaderboardsButton;
    eng::Handle<Q2DEventButton> achievementsButton;
    eng::Handle<Q2DSprite> discWingLeft;
    eng::Handle<Q2DSprite> discWingRight;
    bool expectingFanfare = false;

    void awake() override {}
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    void showDisc();
    void setButtonsDisabled(bool disabled);
    void startBounce();
    Q2DEventButton* makeButton(PEvent event, int frame, eng::Vector3 position);
    eng::Routine wings();
    eng::Routine bounceButtons(float delay);
    eng::Routine hide();
};

}  // namespace ruckmill
