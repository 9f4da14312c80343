// Small components of room templates: the character's spawn point, a hook for room entry, the start wall
// of wide rooms and the wreck's hidden part.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class Room;

// Where the character starts in a first room.
class PlayerSpawnPoint : public eng::Component {};

// Hears its room's entry one frame after the room opened; the hook is for content.
class OnRoomActivate : public eng::Component {
public:
    void start() override;
    void onDestroy() override;
    virtual void onRoomEnter() {}

private:
    eng::Handle<Room> room_;
};

// Hidden in the first room of a round and in the tutorial room.
class FixWideRoomStartWall : public eng::Component {
public:
    void onEnable() override;
};

// Part of the wreck starts hidden.
class WreckObjectActivator : public eng::Component {
public:
    void awake() override { gameObject().setActive(false); }
};

}  // namespace ruckmill
