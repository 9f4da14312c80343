// Stand-in until the game service and overlays work: the coin guy's rewarded advertisement is never ready
// and the player is never signed in to the online service; tests set these.
#pragma once

namespace ruckmill {

struct MenuServiceStandIns {
    static inline bool coinGuyAdvertReady = false;
    static inline bool signedIn = false;
};

}  // namespace ruckmill
