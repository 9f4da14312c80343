// Development: a soak of many rounds from one launch. After each menu entry (once the menu has shown its
// result) the next round starts in the next mode, as that mode's card starts it, played with a fixed pattern
// of keyboard fingers; Car and Pointless rounds are left through the pause screen's quit after a while if
// they have not ended (a Pointless round never does). After every round one line gives the engine's object
// and routine counts and the memory; after the last the run stops. It needs a saved game with a round played
// (a first run would go to the lesson) and the 1280x720 screen the pause screen's taps are placed for.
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
