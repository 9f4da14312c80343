// Until the menu loop is built, only the menu's play disc: the way from the menu into the gear shop, or straight
// into a round while none has been played; its wings and the service buttons come with the menu itself.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DDiscButton.h"

namespace ruckmill {

class AvatarDiscModule : public AbstractModule {
public:
    static constexpr eng::Vector3 DISC_POSITION{0.f, -50.f, 0.f};
    static constexpr float HIDE_DELAY = 0.25f;

    eng::Handle<Q2DDiscButton> avatarDisc;

    void awake() override {}
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    void showDisc();
    eng::Routine hideDisc();
};

}  // namespace ruckmill
