#include "round/GameCamera.h"

#include "platform/os/Log.h"
#include "platform/time/Time.h"
#include "round/FpsCameratarget.h"
#include "round/GameModule.h"

namespace ruckmill {

void GameCamera::awake() {
    eng::GameObject* object = eng::GameObject::find(CAMERA_OBJECT);
    cam = object ? object->getComponent<eng::Camera>() : nullptr;
    if (!cam) eng::Log::warning("GameCamera: no camera object \"", CAMERA_OBJECT, "\" in the scene");
    zoomToMenu();
}

const eng::MessageTable* GameCamera::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable()
                                               .on("OnEnterIngame", &GameCamera::OnEnterIngame)
                                               .on("OnExitIngame", &GameCamera::OnExitIngame);
    return &table;
}

eng::GameObject* GameCamera::character() const {
    GameModule* round = GameModule::instance.get();
    if (!round || round->players.empty()) return nullptr;
    return round->players.front().character.get();
}

void GameCamera::zoomToMenu() {
    eng::GameObject* point = cameraPointMenu.get();
    if (!point) return;
    cameraTargetPosition = point->transform().position();
    cameraTargetRotation = point->transform().rotation();
    movementDamping = rotationDamping = MENU_DAMPING;
    isInterpolatingMovement = isInterpolatingRotation = true;
}

void GameCamera::zoomToPlayer() {
    eng::GameObject* point = cameraPointPlayer.get();
    if (!point) {
        if (!warnedNoPlayerPoint_) eng::Log::warning("GameCamera: no player camera point, the camera stays");
        warnedNoPlayerPoint_ = true;
        return;
    }
    eng::GameObject* player = character();
    cameraTargetPosition = point->transform().position() + (player ? player->transform().position() : eng::Vector3{});
    cameraTargetRotation = point->transform().rotation();
    movementDamping = rotationDamping = PLAYER_DAMPING;
    isInterpolatingMovement = isInterpolatingRotation = true;
    if (!GameModule::fpsMode) return;
    if (!cameraTargetTransform && player) cameraTargetTransform = player->getComponentInChildren<FpsCameratarget>();
    FpsCameratarget* target = cameraTargetTransform.get();
    eng::Camera* camera = cam.get();
    if (!target || !camera) {
        if (!warnedNoTarget_) eng::Log::warning("GameCamera: no first-person camera target on the character");
        warnedNoTarget_ = true;
        return;
    }
    camera->transform().setPositionAndRotation(target->transform().position(), target->transform().rotation());
}

void GameCamera::zoomToSpawnPoint() {
    eng::GameObject* point = cameraPointPlayer.get();
    eng::GameObject* spawn = eng::GameObject::find(SPAWN_POINT);
    if (!point || !spawn) {
        if (!warnedNoSpawn_) eng::Log::warning("GameCamera: no \"", SPAWN_POINT, "\" or player point to zoom to");
        warnedNoSpawn_ = true;
        return;
    }
    cameraTargetPosition = point->transform().position() + spawn->transform().position();
    movementDamping = PLAYER_DAMPING;
    isInterpolatingMovement = true;
}

void GameCamera::OnStartCountDown() {
    if (eng::Camera* camera = cam.get()) {
        camera->fieldOfView = GameModule::fpsMode ? 85.f : 60.f;
        camera->farClipPlane = GameModule::fpsMode ? 100.f : 200.f;
    }
    zoomToSpawnPoint();
    zoomToPlayer();
    followPlayer = true;
}

void GameCamera::OnEnterIngame() {
    if (!GameModule::isInTutorialMode()) return;
    zoomToPlayer();
    followPlayer = true;
}

void GameCamera::update() {
    eng::Camera* camera = cam.get();
    if (followPlayer) {
        zoomToPlayer();
        if (GameModule::fpsMode) return;
    }
    if (!camera) return;
    eng::Transform& t = camera->transform();
    float dt = eng::Time::unscaledDeltaTime();
    if (isInterpolatingMovement) {
        t.setPosition(eng::Vector3::lerp(t.position(), cameraTargetPosition, eng::math::clamp01(dt * movementDamping)));
        if (eng::Vector3::distance(t.position(), cameraTargetPosition) < REST_DISTANCE) isInterpolatingMovement = false;
    }
    if (isInterpolatingRotation) {
        t.setRotation(
            eng::Quaternion::slerp(t.rotation(), cameraTargetRotation, eng::math::clamp01(dt * rotationDamping)));
        if (t.rotation() == cameraTargetRotation) isInterpolatingRotation = false;
    }
}

}  // namespace ruckmill
