/*
 * Builds, multiplies and inverts 4x4 transforms for column vectors, so in a * b the right-hand
 * matrix acts first. Points enter the vector product with w = 1 and pick up the translation
 * column; directions enter with w = 0 and do not.
 */
#include "platform/math/Matrix4x4.h"

namespace eng {

// Scales, then rotates, then translates. q must have unit length, or the three columns below are
// no pure rotation.
Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float c0[3] = {1.f - 2.f * (y * y + z * z), 2.f * (x * y + w * z), 2.f * (x * z - w * y)};
    float c1[3] = {2.f * (x * y - w * z), 1.f - 2.f * (x * x + z * z), 2.f * (y * z + w * x)};
    float c2[3] = {2.f * (x * z + w * y), 2.f * (y * z - w * x), 1.f - 2.f * (x * x + y * y)};
    for (int i = 0; i < 3; ++i) {
        r.m[0][i] = c0[i] * s.x;
        r.m[1][i] = c1[i] * s.y;
        r.m[2][i] = c2[i] * s.z;
        r.m[i][3] = 0.f;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    r.m[3][3] = 1.f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
            r.m[c][row] = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] = 0.f;
        for (int k = 0; k < 4; ++k) out[row] += at(row, k) * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p, 1.f};
    // A w of zero has no finite point to divide to, so the undivided coordinates are returned.
    if (r.w != 0.f) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return r.xyz();
}

// Skips the divide, which is right for matrices whose last row is 0, 0, 0, 1, such as those from
// trs.
Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const { return (*this * Vector4{p, 1.f}).xyz(); }

Vector3 Matrix4x4::multiplyVector(Vector3 v) const { return (*this * Vector4{v, 0.f}).xyz(); }

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan with partial pivoting on a row-major copy.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            // The right half starts as the identity and takes every row operation too, so it ends
            // as the inverse.
            a[r][c + 4] = r == c ? 1.f : 0.f;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // The pivot is the largest entry left in the column, so a tiny one means there is nothing
        // usable to divide by.
        if (std::fabs(a[pivot][col]) < 1e-12f) return identity();
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
        float inv = 1.f / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        // Clears the column above and below the pivot, which makes a back substitution
        // unnecessary.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            float f = a[r][col];
            if (f == 0.f) continue;
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
    return out;
}

}  // namespace eng
