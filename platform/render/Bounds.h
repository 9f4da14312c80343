// Axis-aligned boxes: a mesh's local bounds and a renderer's world bounds.
#pragma once

#include <cmath>

#include "platform/math/Math.h"

namespace eng {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    static Bounds fromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }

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
