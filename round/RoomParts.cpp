/*
 * Parts of a room find their context themselves: one looks up the Room on its hierarchy's root and
 * follows its entry event, another reads the shared room count.
 */
#include "round/RoomParts.h"

#include "round/Room.h"

namespace ruckmill {

void OnRoomActivate::start() {
    Room* room = transform().root().gameObject().getComponent<Room>();
    room_ = room;
    if (room) room->thisRoomEnteredEvent.removeThenAdd(this, &OnRoomActivate::onRoomEnter);
}

void OnRoomActivate::onDestroy() {
    if (Room* room = room_.get()) room->thisRoomEnteredEvent.remove(this, &OnRoomActivate::onRoomEnter);
}

void FixWideRoomStartWall::onEnable() {
    // The count is 0 in the tutorial room and 1 in a first room.
    if (Room::lastRoomNumber <= 1) gameObject().setActive(false);
}

}  // namespace ruckmill
