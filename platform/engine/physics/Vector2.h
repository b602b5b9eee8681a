#pragma once
// A 2D vector of single-precision floats: positions, directions and sizes of the 2D physics and
// whatever else works in the plane. Arithmetic stays in float.
#include <cmath>
#include <string>

#include "platform/core/Format.h"

namespace Platform {

struct Vector2 {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vector2 operator-() const { return {-X, -Y}; }
    constexpr Vector2 operator*(float s) const { return {X * s, Y * s}; }
    constexpr Vector2 operator/(float s) const { return {X / s, Y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { X += o.X; Y += o.Y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { X -= o.X; Y -= o.Y; return *this; }
    constexpr Vector2& operator*=(float s) { X *= s; Y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float SqrMagnitude() const { return X * X + Y * Y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector; zero for a vector too short to have a direction.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2{X / m, Y / m} : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.X * b.X + a.Y * b.Y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Moves towards target like a critically damped spring that reaches it in about smoothTime;
    // velocity is the caller's state between calls. Never overshoots the target.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

inline std::string ToText(const Vector2& v) { return "(" + FormatNumber(v.X, "F2") + ", " + FormatNumber(v.Y, "F2") + ")"; }

}  // namespace Platform
