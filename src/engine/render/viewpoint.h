#pragma once

#include <array>

#include "base/geometry.h"

namespace sw {

class Painter;

/// A camera as it stands for one picture.
class Viewpoint {
public:
    Viewpoint(Vec3 itsPosition, Quat itsRotation, const Mat4& itsProjection, Vec2 itsPixels);

    Vec3 Position() const { return position; }
    Quat Rotation() const { return rotation; }
    const Mat4& ViewProjection() const { return viewProjection; }

    /// Along the line of sight; negative behind the camera.
    float DepthOf(Vec3 point) const;
    /// Pixels from the bottom left, and the depth. What is behind the camera comes out mirrored.
    Vec3 ToPixels(Vec3 point) const;
    Vec3 FromPixels(Vec3 pixelsAndDepth) const;
    /// May be true for bounds that are just outside.
    bool Sees(const Bounds& bounds) const;
    /// The most pixels that one unit spans at `depth`; infinite at the eye and behind it.
    float PixelsPerUnitAt(float depth) const;

    /// Makes `painter` draw in the x and y of `toWorld`.
    void Stand(Painter& painter, const Mat4& toWorld) const;
    /// Makes `painter` draw around `point` in world units, facing the camera: a billboard.
    void Face(Painter& painter, Vec3 point, float counterClockwiseDegrees = 0) const;

private:
    float DivisorAt(float depth) const { return projection[2].w * depth + projection[3].w; }

    Vec3 position;
    Quat rotation;
    Mat4 projection;
    Mat4 viewProjection;
    Vec2 pixels;
    std::array<Vec4, 6> planes;
};

}  // namespace sw
