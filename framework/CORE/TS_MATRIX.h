#pragma once
// 4 x 4 matrices in the row-vector convention (a point is a row multiplied on the
// left), left-handed, so the camera and sprite formulas read the same as they were
// designed. The memory layout equals OpenGL's column-major one, so a matrix can be
// handed to GL as it stands.
#include <cmath>

#include "framework/CORE/TS_MATH.h"

namespace TVK {

struct TS_MATRIX {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static TS_MATRIX fIdentity() { return {}; }

    static TS_MATRIX fTranslation(float x, float y, float z) {
        TS_MATRIX r;
        r.m[3][0] = x;
        r.m[3][1] = y;
        r.m[3][2] = z;
        return r;
    }

    static TS_MATRIX fScaling(float x, float y, float z) {
        TS_MATRIX r;
        r.m[0][0] = x;
        r.m[1][1] = y;
        r.m[2][2] = z;
        return r;
    }

    // Roll about z first, then pitch about x, then yaw about y. A positive roll turns
    // +x towards +y, which is clockwise on a screen whose y axis points down.
    static TS_MATRIX fRotationYawPitchRoll(float yaw, float pitch, float roll) {
        float cy = std::cos(yaw), sy = std::sin(yaw);
        float cp = std::cos(pitch), sp = std::sin(pitch);
        float cr = std::cos(roll), sr = std::sin(roll);
        TS_MATRIX z, x, y;
        z.m[0][0] = cr; z.m[0][1] = sr;
        z.m[1][0] = -sr; z.m[1][1] = cr;
        x.m[1][1] = cp; x.m[1][2] = sp;
        x.m[2][1] = -sp; x.m[2][2] = cp;
        y.m[0][0] = cy; y.m[0][2] = -sy;
        y.m[2][0] = sy; y.m[2][2] = cy;
        return z * x * y;
    }

    static TS_MATRIX fLookAtLH(TS_VEC3 eye, TS_VEC3 at, TS_VEC3 up) {
        TS_VEC3 zAxis = at - eye;
        zAxis.fNormalize();
        TS_VEC3 xAxis = up.fCross(zAxis);
        xAxis.fNormalize();
        TS_VEC3 yAxis = zAxis.fCross(xAxis);
        TS_MATRIX r;
        r.m[0][0] = xAxis.x; r.m[0][1] = yAxis.x; r.m[0][2] = zAxis.x;
        r.m[1][0] = xAxis.y; r.m[1][1] = yAxis.y; r.m[1][2] = zAxis.y;
        r.m[2][0] = xAxis.z; r.m[2][1] = yAxis.z; r.m[2][2] = zAxis.z;
        r.m[3][0] = -xAxis.fDot(eye);
        r.m[3][1] = -yAxis.fDot(eye);
        r.m[3][2] = -zAxis.fDot(eye);
        return r;
    }

    // Depth lands in [0, w] as on the original device; the GL backend moves it.
    static TS_MATRIX fPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
        float yScale = 1.0f / std::tan(fovY * 0.5f);
        float xScale = yScale / aspect;
        TS_MATRIX r;
        r.m[0][0] = xScale;
        r.m[1][1] = yScale;
        r.m[2][2] = zFar / (zFar - zNear);
        r.m[2][3] = 1.0f;
        r.m[3][2] = -zNear * zFar / (zFar - zNear);
        r.m[3][3] = 0.0f;
        return r;
    }

    TS_MATRIX operator*(const TS_MATRIX& o) const {
        TS_MATRIX r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        return r;
    }

    // The point (x, y, z, 1) times the matrix, without the perspective divide.
    TS_VEC3 fTransformPoint(TS_VEC3 p) const {
        return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
    }
    // The fourth component of the same product.
    float fTransformW(TS_VEC3 p) const { return p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3]; }

    bool operator==(const TS_MATRIX& o) const {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (m[i][j] != o.m[i][j]) return false;
        return true;
    }
};

}  // namespace TVK
