// The character's motion: a target rotation and a target velocity, the velocity eased towards its target in
// every physics step and applied through the character controller every frame. In third person every
// direction is turned by the camera's 45 degrees, and the model faces its local +X.
#pragma once

#include "platform/math/Math.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class PlayerSpeed;

class PlayerMovement : public eng::Component {
public:
    static constexpr float m_rotateDiffMultiplier = 0.1f;
    static constexpr float FALL_SPEED = -10.f;
    static constexpr float ROTATION_RATE = 50.f;

    eng::Event<> startMovingEvent;
    eng::Event<> stopMovingEvent;
    float movingSpeed = 0.f;
    bool canMove = true;
    bool canRotate = true;
    bool isMoving = false;
    bool isRotating = false;
    bool isPaused = false;
    eng::Handle<PlayerSpeed> speedController;
    eng::Handle<eng::CharacterController> characterController;
    // Not the placement's rotation: whatever way it was put down, the first frames turn the model to face +X.
    eng::Quaternion targetRotation = eng::Quaternion::identity();
    eng::Vector3 movement;
    eng::Vector3 targetMovement;
    eng::Vector3 totalMovement;
    eng::Vector3 direction;
    float angleChange = 0.f;
    float friction = 0.8f;
    float defaultSpeed = 13.f;
    float cameraRotation = 45.f;

    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void update() override;
    const eng::MessageTable* messageTable() const override;

    void startMoving(eng::Vector3 moveDirection);
    void stopMoving();
    void setRotation(eng::Vector3 euler);
    void lookImmediatelyAt(eng::Vector3 point, float correction = 0.f);
    void lookAt(eng::Vector3 point, float correction = 0.f);
    void refreshRotation();
    void setSpeedMultiplier(float multiplier);

    void OnPauseGame();
    void OnResumeGame();

private:
    void onFrenzyStarted() { canRotate = false; }
    void onFrenzyEnded() { canRotate = true; }
    // The rotation whose local +X points at the point, flattened; none when the point is straight above or below.
    bool facing(eng::Vector3 point, float correction, eng::Quaternion& out) const;
};

}  // namespace ruckmill
