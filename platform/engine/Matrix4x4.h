/*
 * Represents affine and projective transforms for column vectors. TRS builds a matrix from a pose
 * and scale, operator* chains matrices, and the Multiply methods carry points or directions
 * through the result. Code that goes through At(row, col) need not know the storage order.
 */
#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

// Column-major 4x4 matrix (m[col * 4 + row]), the layout OpenGL reads.
struct Matrix4x4 {
    // Defaults to identity, so a builder need write only the elements that differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Translate(Vector3 t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }
    // Perspective projection; fovYDeg vertical field of view.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear,
                                  float zFar);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    // a * b applies b first, then a.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    // Skips row 3, so it suits matrices whose last row is 0, 0, 0, 1, as TRS builds; a projection
    // needs MultiplyPoint.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
};

// Inline: a transform that moves builds one of each, and its children read the product.
inline Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    auto column = [&out](int c, Vector3 v, float w) {
        out.m[c * 4] = v.x;
        out.m[c * 4 + 1] = v.y;
        out.m[c * 4 + 2] = v.z;
        out.m[c * 4 + 3] = w;
    };
    // Each column is one scaled axis after rotation, so points are scaled, then rotated, then
    // moved. A scale of 2 on x puts r * (2, 0, 0) in column 0.
    column(0, r * Vector3{s.x, 0, 0}, 0);
    column(1, r * Vector3{0, s.y, 0}, 0);
    column(2, r * Vector3{0, 0, s.z}, 0);
    column(3, t, 1);
    return out;
}

inline Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += At(r, k) * o.At(k, c);
            out.At(r, c) = s;
        }
    return out;
}

inline Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

}  // namespace engine
