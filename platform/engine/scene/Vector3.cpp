/*
 * Builds, applies and converts rotations held as quaternions, taking and returning degrees but
 * computing in radians. Euler and EulerAngles share one turning order, so a change to either must
 * be matched in the other. An axis or direction that normalises to zero gives the identity
 * rotation.
 */
#include "platform/engine/scene/Vector3.h"

#include <algorithm>

namespace Platform {
namespace {
constexpr float DegToRad = 3.14159265358979f / 180.0f;
constexpr float RadToDeg = 180.0f / 3.14159265358979f;

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle lands just under a full turn after the line above, so -0.0001 is
    // reported as 0.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
    Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
    Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
    // The rightmost turn applies first: z, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = degrees * DegToRad * 0.5f;
    float s = std::sin(half);
    return {n.X * s, n.Y * s, n.Z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float dot = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    if (dot > 0.999999f) return Identity();
    if (dot < -0.999999f) {
        // Opposite: a half turn about the vertical axis mirrors an in-plane direction.
        Vector3 axis = Vector3::Cross(a, Vector3::Up());
        if (std::fabs(a.Z) < 1e-6f) axis = Vector3::Up();
        if (axis.SqrMagnitude() < 1e-12f) axis = Vector3::Cross(a, Vector3::Right());
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product with 1 + dot is the wanted quaternion up to length, so normalising
    // completes it. From x to y, c is (0, 0, 1) and w is 1, giving (0, 0, 0.707, 0.707), a quarter
    // turn about z.
    float w = 1.0f + dot;
    float len = std::sqrt(c.SqrMagnitude() + w * w);
    return {c.X / len, c.Y / len, c.Z / len, w / len};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{X, Y, Z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * W + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (W * X - Y * Z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(2.0f * (X * Z + W * Y), 1.0f - 2.0f * (X * X + Y * Y));
        z = std::atan2(2.0f * (X * Y + W * Z), 1.0f - 2.0f * (X * X + Z * Z));
    } else {
        // With x near plus or minus 90 degrees, y and z turn about the same axis, so z is set to 0
        // and y takes the whole turn.
        y = std::atan2(-2.0f * (X * Z - W * Y), 1.0f - 2.0f * (Y * Y + Z * Z));
        z = 0.0f;
    }
    return {Wrap360(x * RadToDeg), Wrap360(y * RadToDeg), Wrap360(z * RadToDeg)};
}

bool Quaternion::Approximately(Quaternion q, Quaternion o) {
    float dot = q.X * o.X + q.Y * o.Y + q.Z * o.Z + q.W * o.W;
    // A quaternion and its negation are the same rotation, so the sign is dropped; the threshold
    // assumes unit length.
    return std::fabs(dot) > 0.99999f;
}

std::string ToText(const Vector3& v) {
    return "(" + FormatNumber(v.X, "F2") + ", " + FormatNumber(v.Y, "F2") + ", " + FormatNumber(v.Z, "F2") + ")";
}

std::string ToText(const Quaternion& q) {
    return "(" + FormatNumber(q.X, "F5") + ", " + FormatNumber(q.Y, "F5") + ", " + FormatNumber(q.Z, "F5") + ", " +
           FormatNumber(q.W, "F5") + ")";
}

}  // namespace Platform
