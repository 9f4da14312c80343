// The sprint: after 0.75 s of moving without an attack or a stop the speed ramps from 1 to 1.8 over 1 s and
// holds; an attack or a stop drops it at once.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class PlayerCharacter;
class PlayerMovement;
class PlayerSpeed;

class PlayerSprint : public eng::Component {
public:
    static constexpr float DELAY = 0.75f;
    static constexpr float MAXIMUM = 1.8f;
    static constexpr float RAMP_TIME = 1.f;
    static constexpr const char* TWEEN_NAME = "speed";

    eng::Handle<PlayerCharacter> character;
    eng::Handle<PlayerMovement> movement;
    eng::Handle<PlayerSpeed> speedController;
    bool isSpeedingUp = false;

    void awake() override;
    void onDestroy() override;
    const eng::MessageTable* messageTable() const override;

    void startSpeedingUp();
    void stopRun();
    void updateSpeed(float value);
    void setFinalSpeed(float value);

private:
    eng::Routine freeRunning(float delay, float maximum, float rampTime);
};

}  // namespace ruckmill
