// 4x4 matrices, column vectors, stored column by column (m[column][row]).
#pragma once

#include "platform/math/Quaternion.h"

namespace eng {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 translation(Vector3 t) { return trs(t, Quaternion::identity(), Vector3::one()); }

    float& at(int row, int col) { return m[col][row]; }
    float at(int row, int col) const { return m[col][row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 multiplyPoint(Vector3 p) const;  // with the perspective divide
    Vector3 multiplyPoint3x4(Vector3 p) const;
    Vector3 multiplyVector(Vector3 v) const;
    Vector3 translationPart() const { return {m[3][0], m[3][1], m[3][2]}; }
    Matrix4x4 inverse() const;  // general inverse; the identity when singular
};

}  // namespace eng
