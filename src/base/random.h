#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "base/geometry.h"

namespace sw {

/// One seed gives the same numbers on every platform (SplitMix64). Not for secrets: see `SecureRandomBytes`.
class RandomGenerator {
public:
    /// With an unpredictable seed.
    RandomGenerator();
    explicit RandomGenerator(std::uint64_t seed) : state(seed) {}

    std::uint64_t NextBits();
    /// Excludes `max`. An empty range gives `min`.
    int Range(int min, int max);
    /// Includes both ends.
    float Range(float min, float max);
    /// 0 to 1, both included.
    float Value();
    /// 0 to 1, without 1.
    double NextDouble();

    template <class List>
    void Shuffle(List& list) {
        for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
            std::swap(list[count - 1], list[Range(0, count)]);
        }
    }

private:
    std::uint64_t state;
};

/// The generator behind all of the game's chance, unpredictable until seeded. Main thread only.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static RandomGenerator& Generator();

    static int Range(int min, int max) { return Generator().Range(min, max); }
    static float Range(float min, float max) { return Generator().Range(min, max); }
    static float Value() { return Generator().Value(); }

    // Each is evenly distributed.
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Quat Rotation();
};

}  // namespace sw
