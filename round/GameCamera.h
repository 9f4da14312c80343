// Stand-in until the camera rig is built: the game's perspective camera, put at the player point above the
// latest room's spawn when a round is set up or the tutorial zooms in.
#pragma once

#include "platform/math/Vector.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class GameCamera : public eng::Component {
public:
    // Behind and above the spawn point, looking ahead into the room.
    static constexpr eng::Vector3 PLAYER_POINT_OFFSET{0.f, 14.f, -4.5f};
    static constexpr eng::Vector3 LOOK_AHEAD{0.f, 0.f, 7.f};

    void awake() override;
    void OnStartCountDown() { moveToPlayerPoint(); }
    void zoomToSpawnPoint() { moveToPlayerPoint(); }
    const eng::MessageTable* messageTable() const override;
    void OnEnterIngame() {}
    void OnExitIngame() {}
    eng::Camera* camera() const { return camera_.get(); }

private:
    void moveToPlayerPoint();
    eng::Handle<eng::Camera> camera_;
};

}  // namespace ruckmill
