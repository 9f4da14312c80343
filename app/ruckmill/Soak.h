// Development: a soak of many rounds from one launch. After each menu entry, once the menu has shown its
// result, the next round starts in the next mode through the menu's disc, the gear shop's play button and the
// mode's card, as a player's touches would, and is played with a fixed pattern of keyboard fingers; Car and
// Pointless rounds are left through the pause screen's quit after a while if they have not ended (a Pointless
// round never does). After every round one line gives the engine's object and routine counts and the memory;
// after the last the run stops. It needs a saved game with a round played (a first run would go to the
// lesson), the modes unlocked and the first-person card got, and the 1280x720 screen its touches are placed
// for; a screen it cannot get past ends the run with a "soak stuck" line.
#pragma once

#include <ostream>

namespace eng {
class Engine;
}

namespace ruckmill {

void soak(eng::Engine& engine, int rounds, std::ostream& out);
// Frames enough for that many rounds, menus between them included.
int soakFrames(int rounds);

}  // namespace ruckmill
