// The menu's play disc: two sprites on one entity, its own touch handling (press and roll events for the
// sound layer, the state change on release inside), deaf to cooldown and the disabled flag.
#pragma once

#include "ui/q2d/Q2DStateButton.h"

namespace ruckmill {

class Q2DDiscButton : public Q2DStateButton {
public:
    void createEntity(eng::Vector3 position);
    void handleTouch(TouchEventType type, bool started, int touchId) override;
    void onDestroy() override;

    int discBackgroundSpriteId = -1;
    int discOrnamentSpriteId = -1;

private:
    void post(PEvent e);
};

}  // namespace ruckmill
