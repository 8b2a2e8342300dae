/*
 * Implements the vector, rotation and box helpers on top of GLM. UnitOrZero turns a vector too
 * short to have a direction into an exact zero, and AngleAxis, LookRotation and the Slerp of
 * vectors test for that zero to choose a fallback.
 */
#include "base/geometry.h"

#include <cmath>

namespace sw {
namespace {

constexpr float tiny = 1e-5f;

template <class V>
V UnitOrZero(V vector) {
    const float length = glm::length(vector);
    return length > tiny ? vector / length : V(0);
}

// The cross product fades as its inputs align, so a nearly vertical vector is crossed with forward
// instead of up.
Vec3 AnyPerpendicular(Vec3 unit) {
    return Normalized(glm::cross(std::abs(unit.y) < 0.9f ? Axis::up : Axis::forward, unit));
}

}  // namespace

float Repeat(float value, float length) {
    // -30 in a length of 360 gives -30 + 360 = 330. A tiny negative value can round to the length
    // itself.
    return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + std::copysign(1.0f, target - current) * maxStep;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    const float distance = glm::distance(current, target);
    return distance <= maxStep || distance == 0 ? target : current + (target - current) / distance * maxStep;
}

Vec2 Normalized(Vec2 vector) {
    return UnitOrZero(vector);
}

Vec3 Normalized(Vec3 vector) {
    return UnitOrZero(vector);
}

float AngleBetween(Vec3 a, Vec3 b) {
    // Both arguments scale with the two lengths alike, so the vectors need not be of unit length.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(glm::radians(degrees), unit);
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, Axis::up) * AngleAxis(degrees.x, Axis::right) * AngleAxis(degrees.z, Axis::forward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Column 2 is the turned forward axis: its y is minus the sine of the pitch, and its x and z
    // share the cosine.
    const float cosPitch = std::hypot(m[2].x, m[2].z);
    const float pitch = std::atan2(-m[2].y, cosPitch);
    // Looking straight up or down, yaw and roll turn about the same axis: call it all yaw.
    const Vec3 radians = cosPitch < 1e-4f ? Vec3(pitch, std::atan2(-m[0].z, m[0].x), 0)
                                          : Vec3(pitch, std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y));
    Vec3 degrees = glm::degrees(radians);
    // -30 becomes 330, while rounding noise just below zero becomes 0 and not almost 360.
    for (int i = 0; i < 3; ++i) degrees[i] = degrees[i] < -1e-4f ? degrees[i] + 360 : std::max(0.0f, degrees[i]);
    return degrees;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return {};
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0)) x = AnyPerpendicular(z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return Lerp(from, to, t);
    Vec3 axis = Normalized(glm::cross(a, b));
    // Equal or opposite directions span no plane, so any perpendicular axis serves.
    if (axis == Vec3(0)) axis = AnyPerpendicular(a);
    return AngleAxis(AngleBetween(a, b) * Clamp01(t), axis) * a * Lerp(glm::length(from), glm::length(to), t);
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return {Vec4(turn[0] * scale.x, 0), Vec4(turn[1] * scale.y, 0), Vec4(turn[2] * scale.z, 0), Vec4(position, 1)};
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    // Solves the damped spring exactly for the step, so with a resting target two half steps land
    // where one whole step does, apart from rounding. The lower limit keeps a zero time from
    // dividing by zero.
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-frequency * deltaTime);
    const Vec3 offset = current - target;
    const Vec3 drift = (velocity + frequency * offset) * deltaTime;
    velocity = (velocity - frequency * drift) * decay;
    return target + (offset + drift) * decay;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    Vec3 speed(velocity);
    const float result = SmoothDamp(Vec3(current), Vec3(target), speed, smoothTime, deltaTime).x;
    velocity = speed.x;
    return result;
}

void Bounds::Encapsulate(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min);
    Encapsulate(other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 center = matrix * Vec4(Center(), 1);
    const Vec3 half = Size() * 0.5f;
    Vec3 reach;
    // Absolute columns add up to the furthest reach of the corners: half sizes (1, 2, 3) turned by
    // 90 degrees about y become (3, 2, 1).
    for (int i = 0; i < 3; ++i) reach += glm::abs(Vec3(matrix[i])) * half[i];
    return {center - reach, center + reach};
}

}  // namespace sw
