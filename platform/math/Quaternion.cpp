/*
 * Makes rotations from an axis and angle, Euler angles or directions, and blends, measures and
 * decomposes them. Products act right to left, as with matrices. A zero axis or direction yields
 * the identity instead of NaN, and the formulas expect unit quaternions, which is why several
 * results are normalized again.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>

namespace eng {

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.f) return identity();
    // A quaternion carries half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
    float half = degrees * DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return angleAxis(yDeg, Vector3::up()) * angleAxis(xDeg, Vector3::right()) * angleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries needed for the Z-X-Y decomposition (R = Ry * Rx * Rz).
    float m12 = 2.f * (y * z - w * x);  // row 1, column 2
    // This entry is minus the sine of the X angle. Rounding can push it just past 1, where asin
    // would return NaN.
    float sx = std::clamp(-m12, -1.f, 1.f);
    float ex = std::asin(sx);
    float ey, ez;
    // Beyond about 89.74 degrees of X the atan2 arguments shrink towards zero, and Y and Z can no
    // longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2.f * (x * z + w * y);
        float m22 = 1.f - 2.f * (x * x + y * y);
        float m10 = 2.f * (x * y + w * z);
        float m11 = 1.f - 2.f * (x * x + z * z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put all of the remaining turn into Y.
        float m20 = 2.f * (x * z - w * y);
        float m00 = 1.f - 2.f * (y * y + z * z);
        ey = std::atan2(-m20, m00);
        ez = 0.f;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.f);
        if (r < 0.f) r += 360.f;
        // A tiny negative angle such as -0.000001 rounds to exactly 360 when 360 is added; this
        // brings it back to 0.
        if (r >= 360.f) r -= 360.f;
        return r;
    };
    return {wrap(ex * RAD2DEG), wrap(ey * RAD2DEG), wrap(ez * RAD2DEG)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.f) return identity();
    // The operand order matters: up cross forward is right, and swapping them would mirror the
    // basis.
    Vector3 r = Vector3::cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        r = Vector3::cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f).normalized();
        // Still perpendicular to f: for f straight up, the first cross gives (0, 0, 1) and this
        // one (-1, 0, 0).
        r = Vector3::cross(r, f).normalized();
    }
    Vector3 u = Vector3::cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // A positive trace means w is above 0.5, so dividing by s = 4w is well conditioned. Otherwise
    // the largest diagonal entry picks x, y or z as the divisor, which keeps s away from zero.
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.f || b.sqrMagnitude() == 0.f) return identity();
    float d = Vector3::dot(a, b);
    // For opposite directions the cross product vanishes, so a half turn about some perpendicular
    // axis is used. The second choice serves when a lies along right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    // The cross product and 1 + d are the half-angle sine and cosine, both scaled by twice that
    // cosine, which normalizing removes.
    return Quaternion{c.x, c.y, c.z, 1.f + d}.normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float d = dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter arc.
    if (d < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) almost zero, so a straight blend replaces the
    // division by it.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, so the result lies between 0 and 180 degrees;
    // the cap keeps acos in its domain.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.f);
    return 2.f * std::acos(d) * RAD2DEG;
}

}  // namespace eng
