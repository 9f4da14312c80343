/*
 * Templates come from shuffled bags, and rooms number themselves on awake from a shared static
 * counter that the pickers read to choose the next template. silentSetup starts a room's loader,
 * and activate opens the room once: it swaps walls, has the door add a hidden room and raises
 * roomEnteredEvent. Opened rooms then listen to that event and use later room numbers to leave a
 * wreck and finally destroy themselves. The counter, bags and latest room are static, so they
 * outlive single rooms until a reset.
 */
#include "round/Room.h"

#include <cstdio>
#include <string>

#include "core/Hubward.h"
#include "core/RoundLink.h"
#include "core/util/Vector.h"
#include "platform/app/FrameActivity.h"
#include "platform/os/Log.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "props/MasterLoader.h"
#include "props/PropLayeringObject.h"
#include "round/GameModule.h"
#include "round/NextRoomDoor.h"

namespace ruckmill {
namespace {
ShuffleBag<eng::Template*> loadBag(const std::string& folder) {
    std::vector<eng::Template*> loaded;
    // A template is kept only if it also loads by its own path, the folder plus its name; one that
    // does not resolve there is dropped.
    for (eng::Template* t : eng::Resources::loadAll(folder))
        if (eng::Template* again = eng::Resources::load(folder + "/" + t->name())) loaded.push_back(again);
    if (loaded.empty()) eng::Log::error("room folder \"", folder, "\" holds no room templates; its rooms are skipped");
    return ShuffleBag<eng::Template*>(loaded);
}
}  // namespace

void Room::setLatestRoom(Room* room) {
    latestRoomInstance = room;
    // With no latest room the number is -1, because 0 is a real number: the tutorial room's.
    RoundLink::latestRoomNumber = room ? room->roomNumber : -1;
}

void Room::resetStatics() {
    roomEnteredEvent.clear();
    lastRoomNumber = 0;
    wreckObjectTemplate = firstWallTemplate = nullptr;
    setLatestRoom(nullptr);
    leveledRoomLoaderTemplates.clear();
    specialLoaderTemplates = ShuffleBag<eng::Template*>(0);
    // With the flag down, the next shuffleRoomOrder reads the folders again instead of shuffling
    // an empty list.
    bagsLoaded_ = false;
}

// The folders are read on the first call only; later calls keep the bags and just reshuffle the
// three levels.
void Room::shuffleRoomOrder() {
    if (!bagsLoaded_) {
        bagsLoaded_ = true;
        leveledRoomLoaderTemplates.clear();
        wreckObjectTemplate = eng::Resources::load("--Wreck");
        for (const char* ending : levelPathEndings)
            leveledRoomLoaderTemplates.push_back(loadBag(std::string(roomLoaderPath) + ending));
        specialLoaderTemplates = loadBag(specialsLoaderPath);
    }
    // The test reads i before lowering it, so the unsigned index runs 2, 1, 0 for three bags and
    // the body never sees it wrapped.
    for (size_t i = leveledRoomLoaderTemplates.size(); i-- > 0;) leveledRoomLoaderTemplates[i].shuffleAll();
}

eng::Template* Room::nextFrom(ShuffleBag<eng::Template*>& bag) {
    if (bag.size() > 0) return bag.getNext();
    // An empty folder was reported at load: take any level that has rooms, so the chain goes on.
    for (auto& other : leveledRoomLoaderTemplates)
        if (other.size() > 0) return other.getNext();
    // Reached only when the requested bag and every level bag are empty, so callers can get null.
    return nullptr;
}

eng::Template* Room::getRandomLeveledRoomTemplate() {
    // Fewer than three bags means they are not loaded yet, and the level index below can be as
    // high as 2.
    if (leveledRoomLoaderTemplates.size() < 3) shuffleRoomOrder();
    int n = lastRoomNumber;
    // n is the number of the newest room so far, not of the one being chosen: at n = 2 a special
    // is returned, and the room made from it next becomes room 3. Likewise n = 6 still draws from
    // the first level, for room 7.
    if (n % 3 == 2) return nextFrom(specialLoaderTemplates);
    return nextFrom(leveledRoomLoaderTemplates[static_cast<size_t>(getLevel(n))]);
}

eng::Template* Room::getRandomRoomForEndless() {
    if (leveledRoomLoaderTemplates.size() < 3) shuffleRoomOrder();
    if (lastRoomNumber % 3 == 2) return nextFrom(specialLoaderTemplates);
    // Unlike the leveled pick, the depth of the chain does not matter here.
    return nextFrom(leveledRoomLoaderTemplates[static_cast<size_t>(eng::Random::range(0, 3))]);
}

eng::Template* Room::getTutorialRoomTemplate(int n) {
    char number[16];
    // Pads to two digits: 3 gives "TutorialLoader03".
    std::snprintf(number, sizeof number, "%02d", n);
    return eng::Resources::load(std::string("TutorialLoaders/TutorialLoader") + number);
}

eng::Template* Room::getPrinterJamTemplate() { return eng::Resources::load("NewRoomLoaderFolder/Modes/JamLoader"); }

eng::Template* Room::getCarModeTemplate() {
    return eng::Resources::load("NewRoomLoaderFolder/Modes/RoomLoader_CarMode");
}

void Room::awake() {
    // The lambda captures nothing, so it holds no room alive and each awake can install it again.
    // An object without a Room gives -1.
    RoundLink::roomNumberOf = [](const eng::GameObject& object) {
        const Room* room = object.getComponent<Room>();
        return room ? room->roomNumber : -1;
    };
    lastRoomNumber += 1;
    // The tutorial room takes 0 after the increment, so the room that wakes next becomes 1.
    if (gameObject().name().find("Tutorial") != std::string::npos) lastRoomNumber = 0;
    // The door's pose is stored now because the wreck and getDoorPosition need it even when the
    // door is gone.
    if (NextRoomDoor* door = myDoor.get()) {
        doorPosition = door->transform().position();
        doorRotation = door->transform().rotation();
    } else {
        doorPosition = transform().position();
        doorRotation = transform().rotation();
    }
    roomNumber = lastRoomNumber;
}

void Room::onDestroy() {
    // The event is static and outlives the room, so the room must take its listener off before it
    // goes.
    roomEnteredEvent.remove(this, &Room::cleanOldRoom);
    if (MasterLoader* l = loader.get()) l->masterLoaderComplete.remove(this, &Room::activate);
}

const eng::MessageTable* Room::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable().on("OnPrepareScene", &Room::OnPrepareScene);
    return &table;
}

void Room::OnPrepareScene() {
    setLatestRoom(nullptr);
    lastRoomNumber = 0;
    // The room stops listening before it is destroyed, so a later entry cannot start its clean-up
    // routine.
    roomEnteredEvent.remove(this, &Room::cleanOldRoom);
    eng::GameObject::destroy(&gameObject());
}

void Room::activate() {
    eng::FrameActivity::note();
    if (activated_) return;
    // Set before the loader is driven: a completion raised inside activateNow would come back here
    // and must find the room already active.
    activated_ = true;
    if (MasterLoader* l = loader.get()) {
        l->masterLoaderComplete.remove(this, &Room::activate);
        l->activateNow();
    }
    setLatestRoom(this);
    // In this mode the room only becomes the latest one: walls stay as they are, no next room is
    // added and no entry is announced.
    if (Hubward::gameMode() == GameMode::PrinterJam) return;

    raiseWall();
    NextRoomDoor* door = myDoor.get();
    if (door)
        if (auto* layering = door->getComponent<PropLayeringObject>()) layering->activate();
    // Walls and layered props have just changed, so physics is brought up to date before the door
    // adds the next room.
    eng::Physics::syncTransforms();
    if (door)
        door->addHiddenRoom();
    else
        eng::Log::warning("room '", gameObject().name(), "' has no door; the chain ends here");
    roomEnteredEvent.raise(roomNumber);
    startRoutine(announceEntered(), "announceEntered");
    // Added after the raise, so the first number this room hears is that of a later room.
    roomEnteredEvent.removeThenAdd(this, &Room::cleanOldRoom);
}

// The one-frame wait gives parts of the room that subscribe in start(), such as OnRoomActivate,
// time to do so.
eng::Routine Room::announceEntered() {
    co_await eng::WaitFrames(1);
    thisRoomEnteredEvent.raise();
}

void Room::raiseWall() {
    if (eng::GameObject* low = lowWall.get()) low->setActive(false);
    if (eng::GameObject* high = highWall.get()) high->setActive(true);
    // In fps mode the children of the addition wall are switched on and the fill wall is left
    // alone; otherwise only the fill wall is shown.
    if (GameModule::fpsMode) {
        if (eng::GameObject* fps = fpsAdditionWall.get())
            for (eng::Transform* child : fps->transform().children()) child->gameObject().setActive(true);
    } else if (eng::GameObject* fill = fillWall.get()) {
        fill->setActive(true);
    }
}

// Undoes just the high and low swap of raiseWall; the fill and fps walls keep their state.
void Room::lowerWall() {
    if (eng::GameObject* high = highWall.get()) high->setActive(false);
    if (eng::GameObject* low = lowWall.get()) low->setActive(true);
}

void Room::addFirstWall() {
    if (!firstWallTemplate) firstWallTemplate = eng::Resources::load("OfficePermanent/ob_room_first");
    if (!firstWallTemplate) return;
    eng::Transform* parent = &transform();
    // The wall goes beside the low wall, under the same parent, or under the room itself when
    // there is none.
    if (eng::GameObject* low = lowWall.get())
        if (low->transform().parent()) parent = low->transform().parent();
    eng::Vector3 at = transform().position() - Vector::forward * FIRST_WALL_DISTANCE;
    eng::GameObject* wall = eng::Resources::instantiate(firstWallTemplate, parent);
    // Placed after parenting and from the room's own position, so the parent's offset does not
    // decide where it stands.
    if (wall) wall->transform().setPosition(at);
}

void Room::silentSetup(bool activateWhenDone) {
    MasterLoader* l = loader.get();
    if (!l) {
        eng::Log::warning("room '", gameObject().name(), "' has no loader; it stands unfurnished");
        if (activateWhenDone) activate();
        return;
    }
    // Subscribed before loading starts, so a loader that finishes at once is still heard.
    if (activateWhenDone) l->masterLoaderComplete.removeThenAdd(this, &Room::activate);
    l->startLoading();
}

eng::Vector3 Room::getDoorPosition() const {
    if (NextRoomDoor* door = myDoor.get()) return door->transform().position();
    return doorPosition;
}

bool Room::hasCompletedLoading() const {
    MasterLoader* l = loader.get();
    // No loader counts as loaded, as in silentSetup, or a caller waiting for such a room would
    // never go on.
    return !l || l->isCompletelyLoaded();
}

// Room 2 gets its wreck when room 4 is entered (4 - 2 = 2) and is scheduled to go at room 5 (5 - 3
// = 2). The comparison with 0 makes the tutorial room 0 wait for the same entries as room 1, 3 and
// 4. Using >= still catches rooms whose exact number was skipped.
void Room::cleanOldRoom(int entered) {
    if (entered - 3 > 0 && entered - 3 >= roomNumber) {
        // Taken off at once, so another entry during the delay cannot schedule a second
        // destruction.
        roomEnteredEvent.remove(this, &Room::cleanOldRoom);
        startRoutine(destroyLater(), "destroyLater");
    }
    if (entered - 2 > 0 && entered - 2 >= roomNumber && !wreck && wreckObjectTemplate) {
        eng::GameObject* w = eng::Resources::instantiate(wreckObjectTemplate, doorPosition, doorRotation);
        if (w) w->transform().setParent(&transform(), true);
        wreck = w;
    }
}

eng::Routine Room::destroyLater() {
    co_await eng::WaitSeconds(CLEAN_DELAY);
    // OnPrepareScene may have marked the room for destruction during the wait.
    if (!gameObject().isMarkedForDestroy()) eng::GameObject::destroy(&gameObject());
}

}  // namespace ruckmill
