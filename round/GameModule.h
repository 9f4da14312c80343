// The round module: turns the screen states, the loading chain, the countdown, the clock and the pause
// screen into the life of a round. It builds the first room, makes and removes the character, switches the
// controls, and tells the scene through messages and its static events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/HubwardState.h"
#include "core/RoundLink.h"
#include "core/bus/AbstractModule.h"
#include "platform/scene/Event.h"
#include "round/Player.h"

namespace ruckmill {

class GameCamera;

class GameModule : public AbstractModule {
public:
    static inline eng::Handle<GameModule> instance;
    static inline bool& fpsMode = RoundLink::fpsMode;
    static inline bool gameIsPaused = false;
    static inline bool inTutorialMode = false;
    static inline bool hasInGameBeenInitializedOnce = false;
    static inline eng::Event<> gameStarting;
    static inline eng::Event<> gamePaused;
    static inline eng::Event<> gameResumed;
    static inline eng::Event<> gameEnded;
    static inline eng::Event<> exitGame;
    static inline eng::Event<> fpsModeChangedEvent;
    // The development start: the mode the first menu entry goes on to, as a mode card would.
    static inline std::optional<GameMode> developmentStart;

    static void setFps(bool fps) {
        fpsMode = fps;
        fpsModeChangedEvent.raise();
    }
    static bool isGamePaused() { return gameIsPaused; }
    static bool isInTutorialMode() { return inTutorialMode; }
    static Player* getPlayerWithObjectId(int id);
    // The weapon for a saved "WeaponLevels" value.
    static const char* weaponNameFor(int level);
    static void resetStatics();

    std::vector<Player> players;
    int playerCount = 1;
    eng::Handle<GameCamera> cameraController;
    bool showUI = true;

    void start() override;
    void update() override;
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    void load();
    // The rest of the load, made once the break pieces are: in this order, so what it makes comes after them.
    void finishLoad();
    void firstRoomSetUp();
    void roundSetUp();
    void resetCharacters();
    void createCharacter(Player& player);
    void updateAccessory(const std::string& name);
    void updateWeapon(int level);
    void activateCharacters();
    void deactivateCharacters();
    void controlAttention();
    void clearControllerAttention();
    void destroyCharacter(Player& player);
    eng::Routine startDevelopmentRound(GameMode mode);

    bool loaded_ = false;
    bool loadFinished_ = false;
    bool holdingTimers_ = false;  // our Pause paused every timer and no Resume has released them yet
};

}  // namespace ruckmill
