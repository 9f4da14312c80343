// Cameras: projection settings, culling by layer, depth order and clearing, and the conversions between
// world, viewport and screen (pixels from the bottom left) in the left-handed, Y-up world.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Color = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera" on an active object.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    void onEnable() override;
    void onDisable() override;

    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the visible height
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Rect rect{0, 0, 1, 1};  // normalized viewport
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.f;
    CameraClearFlags clearFlags = CameraClearFlags::Color;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};

    // The aspect follows the viewport unless set; resetAspect goes back to following it.
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void resetAspect() { aspect_ = 0.f; }

    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }

    // z of a screen or viewport point is the distance in front of the camera, along its forward axis.
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 viewportToScreenPoint(Vector3 viewport) const;
    Vector3 screenToViewportPoint(Vector3 screen) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(Vector3 screen) const;
    Ray viewportPointToRay(Vector3 viewport) const;

    // Camera space: the camera at the origin looking along +Z, no scale.
    Matrix4x4 worldToCameraMatrix() const;
    bool seesLayer(int layer) const { return (cullingMask >> layer) & 1u; }

private:
    Vector3 cameraToViewport(Vector3 c) const;
    Vector3 viewportToCamera(Vector3 v) const;
    float aspect_ = 0.f;
};

}  // namespace eng
