#pragma once

#include <vector>

#include "base/type.h"
#include "engine/render/mesh/surface.h"

// What meshes are composed of (docs/drawing.md). By default each fills about a unit cube around the origin.
namespace sw::Shapes {

/// The fewest of at most `most` straight pieces around a circle whose radius on screen is `radiusInPixels` that
/// keep within half a pixel of it, or within a twenty-fourth of the radius up to a pixel where that is more, and at
/// least `fewest`; `most` for a size that is not known (not above 0).
int SegmentsFor(int most, float radiusInPixels, int fewest = 3);

struct Shape {
    static void Describe(TypeBuilder<Shape>& type);
    virtual ~Shape() = default;

    /// Throws `FormatError` for values that make no shape. With `pixelsPerUnit` above 0, what is round gets only
    /// as many segments as are seen at that size on screen (of the mesh's units).
    void AppendTo(Geometry& geometry, float pixelsPerUnit = 0) const;

    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
    Color color;
    int subMesh = 0;
    bool faceted = false;
    /// Around whatever is round; 0 leaves it to the shape.
    int segments = 0;
    /// Each copy is the one before it, turned by `turn` about the mesh's origin and moved by `step`.
    int copies = 1;
    Quat turn;
    Vec3 step;

protected:
    /// `pixelsPerUnit` is that of the shape's own units, or 0.
    virtual void Build(Surface& surface, float pixelsPerUnit) const = 0;
    int SegmentsOr(int usual) const { return segments > 0 ? std::max(segments, 3) : usual; }
};

struct Quad final : Shape {
    static void Describe(TypeBuilder<Quad>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    Vec2 size{1};
};

struct Box final : Shape {
    static void Describe(TypeBuilder<Box>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    Vec3 size{1};
    float bevel = 0;
};

struct Sphere final : Shape {
    static void Describe(TypeBuilder<Sphere>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    float radius = 0.5f;
};

struct Cylinder final : Shape {
    static void Describe(TypeBuilder<Cylinder>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    float radius = 0.5f;
    float innerRadius = 0;
    float height = 1;
    float bevel = 0;
};

struct Cone final : Shape {
    static void Describe(TypeBuilder<Cone>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    float radius = 0.5f;
    float topRadius = 0;
    float height = 1;
    float bevel = 0;
};

struct Torus final : Shape {
    static void Describe(TypeBuilder<Torus>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    float radius = 0.4f;
    float tubeRadius = 0.1f;
};

struct Lathe final : Shape {
    static void Describe(TypeBuilder<Lathe>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    std::vector<Vec2> points;
    float bevel = 0;
};

struct Extrusion final : Shape {
    static void Describe(TypeBuilder<Extrusion>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    std::vector<Vec2> points;
    float depth = 0.2f;
    float bevel = 0;
    float cornerRadius = 0;
};

struct Sector final : Shape {
    static void Describe(TypeBuilder<Sector>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    float radius = 0.5f;
    float innerRadius = 0;
    float angle = 45;
    float depth = 0.2f;
    float bevel = 0;
};

struct Tube final : Shape {
    static void Describe(TypeBuilder<Tube>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    std::vector<Vec3> points;
    float tubeRadius = 0.05f;
    bool smooth = true;
};

struct Helix final : Shape {
    static void Describe(TypeBuilder<Helix>& type);
    void Build(Surface& surface, float pixelsPerUnit) const override;

    float radius = 0.45f;
    float tubeRadius = 0.05f;
    float height = 1;
    float turns = 5;
};

}  // namespace sw::Shapes
