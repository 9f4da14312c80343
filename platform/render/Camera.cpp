/*
 * Converts points between world, viewport and screen space, builds picking rays, and maintains the
 * engine's list of enabled cameras. A world point goes into camera space, is projected to viewport
 * coordinates where 0 to 1 spans the view, and is then scaled into pixelRect; the reverse path
 * undoes those steps in the opposite order. Both directions share aspect(), which depends on the
 * screen size unless it was set.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/scene/GameObject.h"

namespace eng {

const std::vector<Camera*>& Camera::allCameras() { return Engine::current().cameras(); }

Camera* Camera::main() {
    // The list is in the order the cameras were enabled, so that order decides between several
    // tagged ones.
    for (Camera* c : allCameras())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::onEnable() {
    auto& list = Engine::current().cameras();
    // The search keeps a camera from being listed twice if it is enabled again while still in the
    // list.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::onDisable() {
    auto& list = Engine::current().cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // The edges are clamped, not the size, so x = -0.5 with width 1 leaves 0 to 0.5, the visible
    // half.
    float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    if (aspect_ > 0.f) return aspect_;
    Rect r = pixelRect();
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Unit scale is used in place of the object's own, so scaling the camera object does not
    // distort the view.
    return Matrix4x4::trs(t.position(), t.rotation(), Vector3::one()).inverse();
}

Vector3 Camera::cameraToViewport(Vector3 c) const {
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
    } else {
        // A point at or behind the camera plane has no sensible projection; keep the numbers finite.
        float z = std::fabs(c.z) < 1e-6f ? 1e-6f : c.z;
        // The visible half height grows with distance: at 60 degrees and z = 10 it is about 5.77,
        // so c.y = 5.77 lands at viewport y = 1. A negative z makes both halves negative, which
        // mirrors points behind the camera.
        halfH = std::tan(fieldOfView * 0.5f * DEG2RAD) * z;
        halfW = halfH * aspect();
    }
    return {c.x / halfW * 0.5f + 0.5f, c.y / halfH * 0.5f + 0.5f, c.z};
}

Vector3 Camera::viewportToCamera(Vector3 v) const {
    // With perspective, z = 0 shrinks both halves to zero, so viewport points at that depth all
    // map to the camera's position.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * DEG2RAD) * v.z;
    float halfW = halfH * aspect();
    return {(v.x - 0.5f) * 2.f * halfW, (v.y - 0.5f) * 2.f * halfH, v.z};
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 c = Quaternion::inverse(t.rotation()) * (world - t.position());
    return cameraToViewport(c);
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * viewportToCamera(viewport);
}

Vector3 Camera::viewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // An empty viewport divides by 1 instead of 0, keeping the result finite.
    float w = r.width > 0.f ? r.width : 1.f, h = r.height > 0.f ? r.height : 1.f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vector3 Camera::screenToWorldPoint(Vector3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel; perspective rays spread out from the camera's position.
    if (orthographic) return {onNear, transform().forward()};
    return {onNear, (onNear - transform().position()).normalized()};
}

Ray Camera::screenPointToRay(Vector3 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

}  // namespace eng
