// Rotations as quaternions written (x, y, z, w); Euler angles in degrees applied Z, then X, then Y.
#pragma once

#include "platform/math/Vector.h"

namespace eng {

struct Quaternion {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(Vector3 deg) { return euler(deg.x, deg.y, deg.z); }
    // Rotation whose forward (+Z) looks along `forward`, keeping `up` as close to up as it can.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion fromToRotation(Vector3 from, Vector3 to);
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion inverse(Quaternion q) { return q.conjugate(); }
    static float angle(Quaternion a, Quaternion b);
    static constexpr float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    constexpr Quaternion conjugate() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    // Euler angles in degrees, each in [0, 360), in the same Z-X-Y convention.
    Vector3 eulerAngles() const;

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(u x v) + 2u x (u x v)
        Vector3 u{x, y, z};
        Vector3 t = Vector3::cross(u, v) * 2.f;
        return v + t * w + Vector3::cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace eng
