/*
 * Supplies the round's camera and places it over the spot where the character starts. awake makes
 * sure a camera component exists and keeps a handle to it; the countdown and the tutorial zoom
 * both end in moveToPlayerPoint.
 */
#include "round/GameCamera.h"

#include "pickups/PowerupSpawner.h"
#include "platform/scene/GameObject.h"
#include "round/Room.h"
#include "round/RoomParts.h"

namespace ruckmill {

void GameCamera::awake() {
    eng::Camera* cam = getComponent<eng::Camera>();
    // These settings apply only to a camera made here; one already on the object keeps its own.
    if (!cam) {
        cam = gameObject().addComponent<eng::Camera>();
        cam->fieldOfView = 50.f;
        cam->farClipPlane = 200.f;
        // The world, not the two UI layers and never the hidden layer.
        cam->cullingMask = ~((1u << 8) | (1u << 9) | (1u << 31));
        cam->depth = 0.f;
        cam->backgroundColor = {0.12f, 0.13f, 0.16f, 1.f};
    }
    camera_ = cam;
}

const eng::MessageTable* GameCamera::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable()
                                               .on("OnEnterIngame", &GameCamera::OnEnterIngame)
                                               .on("OnExitIngame", &GameCamera::OnExitIngame);
    return &table;
}

// Tries the spawn point, then the power-up spawner, then the room itself, the same order as
// GameModule::createCharacter, so camera and character agree. Without a room the camera stays
// where it is.
void GameCamera::moveToPlayerPoint() {
    Room* room = Room::getLatestRoom();
    if (!room) return;
    eng::Vector3 spawn = room->transform().position();
    if (auto* p = room->gameObject().getComponentInChildren<PlayerSpawnPoint>(true))
        spawn = p->transform().position();
    else if (auto* s = room->gameObject().getComponentInChildren<PowerupSpawner>(true))
        spawn = s->transform().position();
    // Both offsets are in world axes: from 14 up and 4.5 back to a target 7 ahead, the view drops
    // 14 over 11.5, about 51 degrees down.
    transform().setPosition(spawn + PLAYER_POINT_OFFSET);
    transform().lookAt(spawn + LOOK_AHEAD);
}

}  // namespace ruckmill
