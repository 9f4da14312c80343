/*
 * Ray casts from the main camera through the pointer when mouse button 0 goes down, and runs the
 * stored callback if the first hit belongs to this component's object.
 */
#include "ui/q3d/TouchableCollider.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void TouchableCollider::update() {
    if (!onTouchOneTimeCallback || !eng::Input::getMouseButtonDown(0)) return;
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    eng::Vector2 pointer = eng::Input::mousePosition();
    eng::Ray ray = camera->screenPointToRay({pointer.x, pointer.y, 0.f});
    eng::RaycastHit hit;
    if (!eng::Physics::raycast(ray.origin, ray.direction, hit) || !hit.collider) return;
    if (&hit.collider->gameObject() != &gameObject()) return;
    // Moved out and cleared before the call, so a callback that sets a new onTouchOneTimeCallback
    // does not have it wiped afterwards.
    std::function<void()> callback = std::move(onTouchOneTimeCallback);
    onTouchOneTimeCallback = nullptr;
    callback();
}

}  // namespace ruckmill
