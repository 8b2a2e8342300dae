/*
 * Draws numbers and random shapes from a generator whose whole state is one 64-bit word. Every
 * draw goes through NextBits, and the static functions of Random share one generator. The shapes
 * retry until a point fits, so a call may take a varying number of draws, and changing that number
 * shifts all that a seed gives afterwards.
 */
#include "base/random.h"

#include <cmath>

#include "base/crypto.h"

namespace sw {
namespace {

template <class Vector>
Vector InsideUnitBall() {
    Vector point;
    do {
        for (int axis = 0; axis < Vector::length(); ++axis) point[axis] = Random::Range(-1.0f, 1.0f);
    } while (glm::dot(point, point) > 1);
    return point;
}

template <class Vector>
Vector UnitVector() {
    // Normalizing divides by the length, which fails at zero and is imprecise near it.
    constexpr float shortestUsable = 1e-3f;
    while (true) {
        const Vector point = InsideUnitBall<Vector>();
        if (glm::length(point) >= shortestUsable) return glm::normalize(point);
    }
}

}  // namespace

RandomGenerator::RandomGenerator() : state(0) {
    for (const unsigned char byte : SecureRandomBytes(sizeof state)) state = state << 8 | byte;
}

std::uint64_t RandomGenerator::NextBits() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first: from INT_MIN to INT_MAX the width is 4294967295, too large for an int.
    const auto width = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % width));
}

float RandomGenerator::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

float RandomGenerator::Value() {
    // A float holds 24 bits exactly, so 16777215 / 16777215 reaches 1 without rounding.
    constexpr std::uint64_t largest = (1 << 24) - 1;
    return static_cast<float>(NextBits() & largest) / largest;
}

double RandomGenerator::NextDouble() {
    // 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

void Random::Seed(std::uint64_t seed) {
    Generator() = RandomGenerator(seed);
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

Vec2 Random::InsideUnitCircle() {
    return InsideUnitBall<Vec2>();
}

Vec3 Random::InsideUnitSphere() {
    return InsideUnitBall<Vec3>();
}

Vec3 Random::OnUnitSphere() {
    return UnitVector<Vec3>();
}

Quat Random::Rotation() {
    const Vec4 v = UnitVector<Vec4>();
    return {v.w, v.x, v.y, v.z};
}

}  // namespace sw
