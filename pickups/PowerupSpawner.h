// A room's power-up spot: every third room drops the next of the four power-ups there. It is also the spot
// the character falls back to when a room has no spawn point.
#pragma once

#include "core/util/ShuffleBag.h"
#include "platform/scene/Component.h"

namespace eng {
class Template;
}

namespace ruckmill {

class PowerupSpawner : public eng::Component {
public:
    static constexpr const char* POWERUP_PATHS[] = {"Collectables/Disco", "Collectables/SizeMultiplier",
                                                    "Collectables/Watch", "Collectables/CoffeePot"};
    static constexpr int BAG_CAPACITY = 5;

    static inline bool powerupsEnabled = false;
    // Shared by every spawner for the whole run: a new order every four drops.
    static inline ShuffleBag<eng::Template*> powerupObjects{0};

    int myRoomNumber = 0;

    // A new run (a new engine): the bag's templates belong to the last one.
    static void resetStatics();
    static bool isPowerupRoom(int room) { return room != 0 && room % 3 == 0; }

    void start() override;
    // Unused, kept with the spawner: the same as dropItem.
    bool isPowerupRoom() const { return isPowerupRoom(myRoomNumber); }
    void setPowerUp() { dropItem(); }
    eng::GameObject* dropItem();

protected:
    // The shared bag, made on the first spawner's first frame.
    static void makeBagOnce() {
        if (!bagMade_) fillBag();
    }

private:
    static void fillBag();
    static inline bool bagMade_ = false;
};

}  // namespace ruckmill
