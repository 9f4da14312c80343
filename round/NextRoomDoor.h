// The door of a room as its death reaction: breaking it opens the next room.
#pragma once

#include "platform/scene/Event.h"
#include "props/AbstractDeathPiece.h"

namespace ruckmill {

class Room;

class NextRoomDoor : public AbstractDeathPiece {
public:
    static inline eng::Event<NextRoomDoor*> doorBroken;

    eng::Handle<Room> nextRoom;
    eng::Handle<Room> myRoom;

    // Puts the next room, hidden, beyond this door and starts furnishing it.
    void addHiddenRoom();
    void die() override;
};

}  // namespace ruckmill
