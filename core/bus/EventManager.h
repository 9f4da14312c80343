// A second, small bus of argument-less listeners by event id, kept for content that may use it; the game's
// own parts talk over the module bus.
#pragma once

#include <map>
#include <vector>

#include "platform/scene/Component.h"

namespace ruckmill {

enum class VemoraEvent : int {
    Default = 0,
    Back = 10,
    Forward = 20,
    InitiateStateChange = 30,
    StateChangeComplete = 40,
    Foo = 50,
    Bar = 60,
    PreGame = 101,
    Options = 102,
    Play = 103,
    Pause = 104,
    PostGame = 105,
    Tutorial = 106,
    Keybinding = 106,
    PlayerDeath = 201,
};

class EventManager : public eng::Component {
public:
    using Listener = void (*)();

    static void StartListening(VemoraEvent event, Listener listener);
    static void StopListening(VemoraEvent event, Listener listener);
    static void TriggerEvent(VemoraEvent event);

private:
    // The one in the scene, looked up on first use; none (with an error line) when the scene has none.
    static EventManager* instance();
    std::map<VemoraEvent, std::vector<Listener>> listeners_;
};

}  // namespace ruckmill
