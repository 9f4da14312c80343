// Axis-aligned boxes, shared by drawing (a mesh's local bounds, a renderer's world bounds) and physics
// (a collider's world box, the point of it nearest to another).
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace eng {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    static Bounds fromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    bool contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The point of the box nearest to p; p itself when it lies inside.
    Vector3 closestPoint(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    }
    void encapsulate(const Bounds& o) {
        *this = fromMinMax(Vector3::min(min(), o.min()), Vector3::max(max(), o.max()));
    }

    // The box around this one after a transform (rotation and scale widen it as needed).
    Bounds transformed(const Matrix4x4& m) const {
        Vector3 c = m.multiplyPoint3x4(center);
        Vector3 e;
        for (int row = 0; row < 3; ++row)
            e[row] = std::fabs(m.at(row, 0)) * extents.x + std::fabs(m.at(row, 1)) * extents.y +
                     std::fabs(m.at(row, 2)) * extents.z;
        return {c, e};
    }
};

}  // namespace eng
