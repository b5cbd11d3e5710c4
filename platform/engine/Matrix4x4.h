/*
 * Declares the matrix type for placing objects and projecting them, with builders, products,
 * inverse and transpose. Points and plain vectors have separate multiply calls, so callers choose
 * by what the value means.
 */
#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

// Column-major 4x4 matrix (m[col * 4 + row]), the layout OpenGL reads.
struct Matrix4x4 {
    // The defaults form the identity, so a plain `Matrix4x4 a;` or `{}` is a usable transform, not
    // zeros.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Translate(Vector3 t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }
    // Perspective projection; fovYDeg vertical field of view.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear,
                                  float zFar);

    // Takes row first although columns are stored together: At(1, 3) is m[13].
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
};

}  // namespace engine
