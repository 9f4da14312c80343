// Which of the game's physics layers touch each other. Props, desk items and heavy pushers touch one
// another, the room structure and the default layer; the UI layers and the hidden layer touch nothing.
#pragma once

namespace ruckmill {

class CollisionLayers {
public:
    static void apply();
};

}  // namespace ruckmill
