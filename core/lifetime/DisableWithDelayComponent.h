// Deactivates its object `disableDelay` seconds of game time after each enable, not counting a paused round.
#pragma once

#include "core/lifetime/PauseAwareDeadline.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class DisableWithDelayComponent : public eng::Component {
public:
    float disableDelay = 0.02f;

    void onEnable() override;
    void update() override;
    const eng::MessageTable* messageTable() const override;
    void OnPauseGame() { deadline_.paused = true; }
    void OnResumeGame() { deadline_.paused = false; }

private:
    PauseAwareDeadline deadline_;
};

}  // namespace ruckmill
