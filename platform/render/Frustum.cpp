/*
 * Builds a camera's projection matrix and turns the combined world-to-clip matrix into six planes
 * for culling boxes. Since the planes are read from the matrix itself, a change to the projection
 * changes the culling with it.
 */
#include "platform/render/Frustum.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace eng {

Matrix4x4 projectionMatrix(const Camera& c) {
    Matrix4x4 p;
    float n = c.nearClipPlane, f = c.farClipPlane;
    // Equal, reversed or NaN planes would break the divisions by f - n below.
    if (!(f > n)) f = n + 1e-3f;
    float aspect = c.aspect();
    if (c.orthographic) {
        float halfH = c.orthographicSize != 0.f ? c.orthographicSize : 1e-6f;
        p.at(0, 0) = 1.f / (halfH * aspect);
        p.at(1, 1) = 1.f / halfH;
        p.at(2, 2) = 2.f / (f - n);
        p.at(2, 3) = -(f + n) / (f - n);
    } else {
        float t = std::tan(c.fieldOfView * 0.5f * DEG2RAD);
        if (t < 1e-6f) t = 1e-6f;
        p.at(0, 0) = 1.f / (t * aspect);
        p.at(1, 1) = 1.f / t;
        p.at(2, 2) = (f + n) / (f - n);
        p.at(2, 3) = -2.f * f * n / (f - n);
        // Clip w becomes the camera-space z, so the later divide by w makes distant things
        // smaller. At z = n the depth is -n / n = -1, and at z = f it is 1.
        p.at(3, 2) = 1.f;
        p.at(3, 3) = 0.f;
    }
    return p;
}

Frustum Frustum::fromCamera(const Camera& camera) {
    return fromMatrix(projectionMatrix(camera) * camera.worldToCameraMatrix());
}

Frustum Frustum::fromMatrix(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) {
        return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    Frustum fr;
    // A point is inside when -w <= x <= w, so row 3 plus or minus row 0 gives two planes that are
    // non-negative inside; y and z work alike.
    fr.planes_[0] = add(r3, r0, 1.f);
    fr.planes_[1] = add(r3, r0, -1.f);
    fr.planes_[2] = add(r3, r1, 1.f);
    fr.planes_[3] = add(r3, r1, -1.f);
    fr.planes_[4] = add(r3, r2, 1.f);
    fr.planes_[5] = add(r3, r2, -1.f);
    return fr;
}

bool Frustum::intersects(const Bounds& b) const {
    for (const Vector4& p : planes_) {
        float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // This is the box's reach along the plane normal. The planes are not normalized, but d and
        // r carry the same scale, so the sign of their sum still holds.
        float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        if (d + r < 0.f) return false;
    }
    return true;
}

}  // namespace eng
