// The printer arena's power-ups: the shared bag's next one at a random spot, on a timer rather than by room.
#pragma once

#include "pickups/PowerupSpawner.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class Timer;

class PrinterJamPowerUpSpawner : public PowerupSpawner {
public:
    static constexpr int FIRST_MIN = 5, FIRST_MAX = 14;
    static constexpr int NEXT_MIN = 15, NEXT_MAX = 19;
    static constexpr int SPOT_MAX = 8;

    // x and z are drawn at each move; y stays as authored.
    eng::Vector3 randomPositon;
    eng::Handle<Timer> m_timer;

    void start() override;
    void onDestroy() override;

private:
    void drop();
    void onExitGame();
    void moveToRandomSpot();
    void arm(int minSeconds, int maxSeconds);
    void leave();
};

}  // namespace ruckmill
