// One room of the round's endless chain along +z: its walls, its door and its dressing. Activating a room
// shows it, puts the next room 24 units beyond its door and tells everyone the room number; rooms two
// behind get a wreck and rooms three behind go.
#pragma once

#include <vector>

#include "core/util/ShuffleBag.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Template;
}

namespace ruckmill {

class MasterLoader;
class NextRoomDoor;
class CoinSpawnPoint;

class Room : public eng::Component {
public:
    static constexpr const char* roomLoaderPath = "NewRoomLoaderFolder";
    static constexpr const char* specialsLoaderPath = "NewRoomLoaderFolder/Specials";
    static constexpr const char* gameModeLoaderPath = "NewRoomLoaderFolder/Modes";
    static constexpr const char* levelPathEndings[3] = {"/Level1", "/Level2", "/Level3"};
    static constexpr float ROOM_SPACING = 24.f;
    static constexpr float FIRST_WALL_DISTANCE = 23.f;
    static constexpr float CLEAN_DELAY = 0.5f;

    static inline eng::Event<int> roomEnteredEvent;
    static inline int lastRoomNumber = 0;
    static inline eng::Template* wreckObjectTemplate = nullptr;
    static inline eng::Template* firstWallTemplate = nullptr;
    static inline eng::Handle<Room> latestRoomInstance;
    static inline std::vector<ShuffleBag<eng::Template*>> leveledRoomLoaderTemplates;
    static inline ShuffleBag<eng::Template*> specialLoaderTemplates{0};

    static void shuffleRoomOrder();
    static eng::Template* getRandomLeveledRoomTemplate();
    static eng::Template* getRandomRoomForEndless();
    static eng::Template* getTutorialRoomTemplate(int n);
    static eng::Template* getPrinterJamTemplate();
    static eng::Template* getCarModeTemplate();
    static Room* getLatestRoom() { return latestRoomInstance.get(); }
    // Also tells the folders below the round the newest room's number.
    static void setLatestRoom(Room* room);
    static int getLevel(int room) { return room <= 6 ? 0 : room <= 12 ? 1 : 2; }
    static bool isSpecialRoom(int room) { return room % 3 == 2; }
    // Forgets the bags and templates (a new engine: tests, or a restart).
    static void resetStatics();

    eng::Event<> thisRoomEnteredEvent;
    int roomNumber = 0;
    eng::Handle<eng::GameObject> highWall;
    eng::Handle<eng::GameObject> lowWall;
    eng::Handle<eng::GameObject> fillWall;
    eng::Handle<eng::GameObject> fpsAdditionWall;
    eng::Vector3 inputPositionOffset;
    eng::Handle<NextRoomDoor> myDoor;
    eng::Handle<MasterLoader> loader;
    std::vector<eng::Handle<CoinSpawnPoint>> coinLocations;
    eng::Vector3 doorPosition;
    eng::Quaternion doorRotation;
    eng::Handle<eng::GameObject> wreck;

    void awake() override;
    void onDestroy() override;
    const eng::MessageTable* messageTable() const override;

    void activate();
    void addFirstWall();
    void raiseWall();
    void lowerWall();
    void silentSetup(bool activateWhenDone);
    eng::Vector3 getDoorPosition() const;
    eng::Vector3 getInputOffset() const { return inputPositionOffset; }
    const std::vector<eng::Handle<CoinSpawnPoint>>& getCoinLocations() const { return coinLocations; }
    bool hasCompletedLoading() const;
    bool isActivated() const { return activated_; }

    void OnPrepareScene();

private:
    void cleanOldRoom(int entered);
    eng::Routine announceEntered();
    eng::Routine destroyLater();
    static eng::Template* nextFrom(ShuffleBag<eng::Template*>& bag);

    static inline bool bagsLoaded_ = false;
    bool activated_ = false;
};

}  // namespace ruckmill
