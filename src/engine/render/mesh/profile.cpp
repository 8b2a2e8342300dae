/*
 * Turns 2D points into a counter-clockwise line with normals and miters, and cuts closed outlines
 * into triangles. MakeProfile drops near-duplicate points, settles the direction, then walks the
 * points and leaves the corners to AddCorner. Inside and outside rest on that direction: OutwardOf
 * gives the right-hand side of travel, which is the outside only on a counter-clockwise line.
 * Triangulate works on plain points and needs the same direction.
 */
#include "engine/render/mesh/profile.h"

#include <numeric>

#include "base/error.h"

namespace sw {
namespace {

// A regular twelve-sided outline bends by 30 degrees at each corner and stays smooth; an
// eight-sided one bends by 45 and gets real corners.
constexpr float smoothBend = glm::radians(32.0f);
constexpr float roundingStep = glm::radians(31.0f);
constexpr float samePoint = 1e-5f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 OutwardOf(Vec2 direction) {
    return {direction.y, -direction.x};
}

Vec2 Turned(Vec2 vector, float radians) {
    return vector * std::cos(radians) - OutwardOf(vector) * std::sin(radians);
}

// The sign of the summed cross products gives the direction. An open line is first closed along
// the y axis, on a copy: (1, -1) to (1, 1) sums to 4, so it is counter-clockwise.
bool IsClockwise(std::vector<Vec2> points, bool closed) {
    if (!closed) points.insert(points.end(), {{0, points.back().y}, {0, points.front().y}});
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) area += Cross(points[i], points[(i + 1) % points.size()]);
    return area < 0;
}

void AddCorner(Profile& profile, Vec2 before, Vec2 corner, Vec2 after, float radius) {
    const Vec2 in = glm::normalize(corner - before);
    const Vec2 out = glm::normalize(after - corner);
    const float bend = std::atan2(Cross(in, out), glm::dot(in, out));
    const Vec2 between = Turned(OutwardOf(in), bend / 2);
    // The floor of 0.2 limits the miter to a length of 5; a right angle gives 1 / 0.707 = 1.41.
    const Vec2 miter = between / std::max(std::cos(bend / 2), 0.2f);
    if (std::abs(bend) < smoothBend) return profile.push_back({corner, between, miter});
    if (radius <= 0) {
        profile.insert(profile.end(), {{corner, OutwardOf(in), miter}, {corner, OutwardOf(out), miter}});
        return;
    }
    const float slope = std::tan(bend / 2);
    // Each corner may use half of an edge, so the roundings at its two ends cannot overlap.
    const float room = std::min(glm::distance(before, corner), glm::distance(corner, after)) / 2;
    const float cut = std::min(radius * std::abs(slope), room);
    // Takes the sign of the bend, which puts the center on the inner side of the turn. A unit
    // square with radius 0.8 is cut back by 0.5 and gets radius 0.5.
    const float signedRadius = cut / slope;
    const Vec2 center = corner - in * cut - OutwardOf(in) * signedRadius;
    const int steps = static_cast<int>(std::ceil(std::abs(bend) / roundingStep));
    for (int step = 0; step <= steps; ++step) {
        const Vec2 normal = Turned(OutwardOf(in), bend * step / steps);
        profile.push_back({center + normal * signedRadius, normal, normal});
    }
}

// Points on the triangle's border count as inside, but copies of its own corners do not. A
// straight corner is no ear.
bool IsEar(std::span<const Vec2> outline, Vec2 a, Vec2 b, Vec2 c) {
    const auto isInside = [&](Vec2 p) {
        return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
               Cross(a - c, p - c) >= 0;
    };
    return Cross(b - a, c - b) > 0 && std::ranges::none_of(outline, isInside);
}

}  // namespace

Profile MakeProfile(std::vector<Vec2> points, bool closed, float cornerRadius) {
    const auto coincide = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < samePoint; };
    // AddCorner normalizes the differences between neighbours, so no two of them may coincide.
    points.erase(std::unique(points.begin(), points.end(), coincide), points.end());
    if (closed && points.size() > 1 && coincide(points.front(), points.back())) points.pop_back();
    const std::size_t count = points.size();
    if (count < (closed ? 3u : 2u)) throw FormatError("The shape has too few distinct points.");
    if (IsClockwise(points, closed)) std::ranges::reverse(points);

    Profile profile;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 before = points[(i + count - 1) % count];
        const Vec2 after = points[(i + 1) % count];
        if (closed || (i > 0 && i < count - 1)) {
            AddCorner(profile, before, points[i], after, cornerRadius);
        } else {
            const Vec2 normal = OutwardOf(glm::normalize(i == 0 ? after - points[i] : points[i] - before));
            profile.push_back({points[i], normal, normal});
        }
    }
    // The first entry carries the normal of the edge that arrives there, so the closing edge is
    // shaded correctly.
    if (closed) profile.push_back(profile.front());
    return profile;
}

std::vector<int> Triangulate(std::span<const Vec2> outline) {
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<int> triangles;
    while (left.size() >= 3) {
        const auto at = [&](std::size_t i) { return left[i % left.size()]; };
        // An outline that crosses itself may have no ear; any corner then has to do.
        std::size_t ear = 0;
        // When no ear is found, `ear` equals the size and `at` wraps it to corner 0. Each round
        // removes one corner, so the loop ends.
        while (ear < left.size() && !IsEar(outline, outline[at(ear)], outline[at(ear + 1)], outline[at(ear + 2)]))
            ++ear;
        triangles.insert(triangles.end(), {at(ear), at(ear + 1), at(ear + 2)});
        left.erase(left.begin() + (ear + 1) % left.size());
    }
    return triangles;
}

}  // namespace sw
