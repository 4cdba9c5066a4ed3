#pragma once
// OpenGL through libepoxy, and the little matrix maths the window's drawing needs. Only window/
// includes this.
#include <epoxy/gl.h>

#include <cmath>

#include "engine/math/Vector.h"

namespace aula::window {

// Column-major 4 x 4, as GL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }

    static Mat4 Ortho(float left, float right, float bottom, float top, float near, float far) {
        Mat4 r;
        r.at(0, 0) = 2 / (right - left);
        r.at(1, 1) = 2 / (top - bottom);
        r.at(2, 2) = -2 / (far - near);
        r.at(0, 3) = -(right + left) / (right - left);
        r.at(1, 3) = -(top + bottom) / (top - bottom);
        r.at(2, 3) = -(far + near) / (far - near);
        return r;
    }

    static Mat4 Perspective(float fovYDegrees, float aspect, float near, float far) {
        Mat4 r;
        float f = 1 / std::tan(fovYDegrees * 3.14159265f / 360);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (far + near) / (near - far);
        r.at(2, 3) = 2 * far * near / (near - far);
        r.at(3, 2) = -1;
        r.at(3, 3) = 0;
        return r;
    }

    // Translation, rotation and scale (the engine's world pose of an object).
    static Mat4 Pose(Vector3 p, Quaternion q, Vector3 s) {
        Mat4 r;
        Vector3 x = q * Vector3{1, 0, 0}, y = q * Vector3{0, 1, 0}, z = q * Vector3{0, 0, 1};
        r.at(0, 0) = x.x * s.x, r.at(1, 0) = x.y * s.x, r.at(2, 0) = x.z * s.x;
        r.at(0, 1) = y.x * s.y, r.at(1, 1) = y.y * s.y, r.at(2, 1) = y.z * s.y;
        r.at(0, 2) = z.x * s.z, r.at(1, 2) = z.y * s.z, r.at(2, 2) = z.z * s.z;
        r.at(0, 3) = p.x, r.at(1, 3) = p.y, r.at(2, 3) = p.z;
        return r;
    }

    // The view of a camera at p turned by q that looks along its +Z with +Y up: GL looks down -Z,
    // so the camera's forward becomes -Z (and its right stays +X).
    static Mat4 View(Vector3 p, Quaternion q) {
        Vector3 x = q * Vector3{1, 0, 0}, y = q * Vector3{0, 1, 0}, z = q * Vector3{0, 0, 1};
        Mat4 r;
        r.at(0, 0) = x.x, r.at(0, 1) = x.y, r.at(0, 2) = x.z;
        r.at(1, 0) = y.x, r.at(1, 1) = y.y, r.at(1, 2) = y.z;
        r.at(2, 0) = -z.x, r.at(2, 1) = -z.y, r.at(2, 2) = -z.z;
        r.at(0, 3) = -(x.x * p.x + x.y * p.y + x.z * p.z);
        r.at(1, 3) = -(y.x * p.x + y.y * p.y + y.z * p.z);
        r.at(2, 3) = (z.x * p.x + z.y * p.y + z.z * p.z);
        return r;
    }
};

// Compiles and links a vertex and fragment shader; 0 (and the log in error) when it fails.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string* error = nullptr);

}  // namespace aula::window
