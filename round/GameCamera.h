// The round's camera rig: eases the "GameCamera" camera to the menu point when the game starts and, in a
// round, trails the character at the player point's offset, in real time so that slow motion does not slow
// it. In first person it sits on the character's camera target instead.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class FpsCameratarget;

class GameCamera : public eng::Component {
public:
    static constexpr const char* CAMERA_OBJECT = "GameCamera";
    static constexpr const char* SPAWN_POINT = "-SpawningPoint";
    static constexpr float REST_DISTANCE = 1.f;
    static constexpr float MENU_DAMPING = 4.f;
    static constexpr float PLAYER_DAMPING = 7.f;

    static inline eng::Handle<eng::Camera> cam;
    eng::Handle<eng::GameObject> cameraPointMenu;
    eng::Handle<eng::GameObject> cameraPointPlayer;
    eng::Vector3 cameraTargetPosition;
    eng::Quaternion cameraTargetRotation = eng::Quaternion::identity();
    bool isInterpolatingMovement = false;
    bool isInterpolatingRotation = false;
    float movementDamping = 2.f;
    float rotationDamping = 2.f;
    bool followPlayer = false;
    eng::Handle<FpsCameratarget> cameraTargetTransform;
    float smoothTime = 0.01f;

    void awake() override;
    void update() override;
    const eng::MessageTable* messageTable() const override;

    void zoomToMenu();
    void zoomToPlayer();
    void zoomToSpawnPoint();
    void OnStartCountDown();
    void OnTutorialEnter() { zoomToSpawnPoint(); }
    void OnEnterIngame();
    void OnExitIngame() { followPlayer = false; }
    eng::Camera* camera() const { return cam.get(); }

private:
    eng::GameObject* character() const;
    bool warnedNoPlayerPoint_ = false;
    bool warnedNoTarget_ = false;
    bool warnedNoSpawn_ = false;
};

}  // namespace ruckmill
