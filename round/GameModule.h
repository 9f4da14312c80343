// Stand-in until the round module is built: it answers the loading chain's two requests and nothing else,
// and holds the round's statics and player list that the character, weapons and camera read.
#pragma once

#include <vector>

#include "core/bus/AbstractModule.h"
#include "platform/scene/Event.h"
#include "round/standins/Player.h"

namespace ruckmill {

class GameModule : public AbstractModule {
public:
    static inline eng::Handle<GameModule> instance;
    // A first-person round: the stick walks the character instead of turning it.
    static inline bool fpsMode = false;
    static inline bool gameIsPaused = false;
    static inline bool inTutorialMode = false;
    static inline eng::Event<> gameStarting;
    static inline eng::Event<> gameEnded;
    static inline eng::Event<> exitGame;

    static bool isGamePaused() { return gameIsPaused; }
    static bool isInTutorialMode() { return inTutorialMode; }

    std::vector<Player> players;

    void handleEvent(const PEventPtr& thisEvent) override;
};

}  // namespace ruckmill
