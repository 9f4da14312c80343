/*
 * Prepares the room behind a door ahead of time and reveals it when the door breaks. addHiddenRoom
 * stores the new room in nextRoom, and die later activates it, so the first has to succeed before
 * the second can open anything. Breaking the door also lowers the owner's wall, tells listeners,
 * and sets off coins, effects and sound.
 */
#include "round/NextRoomDoor.h"

#include "core/Hubward.h"
#include "core/boot/TheDevice.h"
#include "core/util/Vector.h"
#include "pickups/CoinSpawnPoint.h"
#include "pickups/CoinSpawner.h"
#include "pickups/VisualEffects.h"
#include "platform/app/FrameActivity.h"
#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "round/Room.h"

namespace ruckmill {

void NextRoomDoor::addHiddenRoom() {
    eng::FrameActivity::note();
    Room* owner = myRoom.get();
    if (!owner) return;
    eng::Template* t = Hubward::gameMode() == GameMode::Pointless ? Room::getRandomRoomForEndless()
                                                                  : Room::getRandomLeveledRoomTemplate();
    if (!t) {
        eng::Log::error("no room template for the room after ", owner->roomNumber, "; the chain ends here");
        return;
    }
    eng::Vector3 at = owner->getDoorPosition() + Vector::forward * Room::ROOM_SPACING;
    eng::GameObject* made = eng::Resources::instantiate(t, at, eng::Quaternion::identity());
    Room* room = made ? made->getComponent<Room>() : nullptr;
    if (!room) {
        eng::Log::error("room template '", t->path(), "' has no Room component");
        return;
    }
    nextRoom = room;
    // The offset belongs to the created room, so it can be added only after instantiation, and
    // before silentSetup starts work at the final position.
    made->transform().setPosition(made->transform().position() + room->getInputOffset());
    room->silentSetup(false);
}

void NextRoomDoor::die() {
    // Without a next room this step is skipped, and the rest of the break still happens.
    if (Room* next = nextRoom.get()) next->activate();
    if (Room* own = myRoom.get()) own->lowerWall();
    doorBroken.raise(this);
    if (Room* newest = Room::getLatestRoom()) CoinSpawner::onDoorBroken(newest->roomNumber, newest->getCoinLocations());
    if (TheDevice::performanceTier >= 2)
        VisualEffects::CreateEffect(VisualEffects::OneShotEffectType::xploTransition, {0.f, 600.f, 100.f});
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "DoorBreak"));
    // Comes last because doorBroken hands this door to its listeners.
    eng::GameObject::destroy(&gameObject());
}

}  // namespace ruckmill
