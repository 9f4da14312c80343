// Stand-in until the power-ups are built: only the switch the splash sets on the very first run.
#pragma once

namespace ruckmill {

class PowerupSpawner {
public:
    static inline bool powerupsEnabled = false;
};

}  // namespace ruckmill
