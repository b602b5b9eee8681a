#pragma once
// A 3D vector and a rotation quaternion of single-precision floats: the transforms of scene objects.
// The game is 2D; z is kept for the records that carry it, and the quaternion carries the turn about
// z plus the half turn about the vertical axis that mirrors left-facing objects.
#include <cmath>
#include <string>

#include "platform/core/Format.h"
#include "platform/engine/physics/Vector2.h"

namespace Platform {

struct Vector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : X(x), Y(y), Z(z) {}
    constexpr Vector3(Vector2 v) : X(v.X), Y(v.Y), Z(0.0f) {}  // NOLINT: the engine widens 2D freely

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vector2 XY() const { return {X, Y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr Vector3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    constexpr Vector3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { X += o.X; Y += o.Y; Z += o.Z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { X -= o.X; Y -= o.Y; Z -= o.Z; return *this; }
    constexpr Vector3& operator*=(float s) { X *= s; Y *= s; Z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float SqrMagnitude() const { return X * X + Y * Y + Z * Z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{X / m, Y / m, Z / m} : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t};
    }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Degrees about each axis, applied z first, then x, then y (the engine order).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.X, degrees.Y, degrees.Z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The shortest turn from one direction to another; opposite directions turn half about the
    // vertical axis (a mirror) when `from` lies in the plane, else about any perpendicular axis.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.X, -q.Y, -q.Z, q.W}; }

    constexpr Quaternion operator*(Quaternion o) const {
        return {W * o.X + X * o.W + Y * o.Z - Z * o.Y, W * o.Y - X * o.Z + Y * o.W + Z * o.X,
                W * o.Z + X * o.Y - Y * o.X + Z * o.W, W * o.W - X * o.X - Y * o.Y - Z * o.Z};
    }
    Vector3 operator*(Vector3 v) const;  // rotates v
    constexpr bool operator==(const Quaternion&) const = default;

    // Degrees about x, y, z in [0, 360), as the engine reports them.
    Vector3 EulerAngles() const;
    // Whether q and o describe the same rotation within a small tolerance.
    static bool Approximately(Quaternion q, Quaternion o);
};

std::string ToText(const Vector3& v);
std::string ToText(const Quaternion& q);

}  // namespace Platform
