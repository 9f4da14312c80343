// What the folders below the round (the on-screen controller, the room dressing, the pickups) may know of
// it. The round keeps these up to date; before any round they read as an empty game.
#pragma once

#include "platform/scene/Event.h"

namespace eng {
class GameObject;
}

namespace ruckmill {

struct RoundLink {
    // The first-person camera of the current mode; the round module's own switch reads and writes it.
    static inline bool fpsMode = false;
    // The number of the newest room of the chain, -1 while there is none.
    static inline int latestRoomNumber = -1;
    // The number of the room an object is, -1 for anything else (a power-up spawner asks of its parent).
    static inline int (*roomNumberOf)(const eng::GameObject& object) = nullptr;
    // Starts a frenzy at once (the frenzy pickup); none while no round is loaded.
    static inline void (*forceFrenzy)() = nullptr;
    // The round module's "leaving the round" event, for listeners below it; none until a round module exists.
    static inline eng::Event<>* exitGame = nullptr;
};

}  // namespace ruckmill
