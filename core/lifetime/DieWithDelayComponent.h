// Destroys its object `dieDelay` seconds of game time after it is created, not counting a paused round.
#pragma once

#include "core/lifetime/PauseAwareDeadline.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class DieWithDelayComponent : public eng::Component {
public:
    float dieDelay = 2.f;

    void awake() override;
    void update() override;
    const eng::MessageTable* messageTable() const override;
    void OnPauseGame() { deadline_.paused = true; }
    void OnResumeGame() { deadline_.paused = false; }

private:
    PauseAwareDeadline deadline_;
    bool done_ = false;
};

}  // namespace ruckmill
