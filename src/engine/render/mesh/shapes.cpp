/*
 * Builds the triangles of each kind of shape and adds them, placed, colored and repeated, to a
 * Geometry. Shape::AppendTo drives it: the virtual Build fills a fresh Surface in the shape's own
 * units, which is then faceted if asked, transformed and appended once per copy. Round shapes go
 * through MakeProfile or Arc into a lathe, flat outlines into an extrusion, and paths into a tube.
 * SegmentsFor picks how finely round parts are divided, from their size in pixels; a size of 0
 * means unknown and gives the full count.
 */
#include "engine/render/mesh/shapes.h"

#include "base/error.h"
#include "base/type_builder.h"

namespace sw::Shapes {
namespace {

constexpr int usualSegments = 32;
/// How far, in pixels, the pieces of a bent tube may lie from its path.
constexpr float deepestCut = 0.5f;

/// How far, in pixels, the pieces around a circle may lie from it: half a pixel where the circle is small on screen and
/// each corner would show, then a twenty-fourth of the radius, up to a pixel, where the pieces grow long and nearly
/// straight.
float DeepestCutAround(float radiusInPixels) {
    // A radius of 12 pixels or less allows 0.5, 18 allows 0.75, and 24 or more allows 1.
    return std::clamp(radiusInPixels / 24, deepestCut, 1.0f);
}

/// Counter-clockwise from the bottom.
Profile Arc(Vec2 center, float radius, float radians, int steps) {
    // Angle 0 points to -y and a quarter turn to +x, so half a turn runs from pole to pole on the
    // positive x side. It yields `steps` + 1 points; on a full circle the last falls on the first,
    // as a closed profile needs.
    Profile profile;
    for (int i = 0; i <= steps; ++i) {
        const Vec2 normal(std::sin(radians * i / steps), -std::cos(radians * i / steps));
        profile.push_back({center + normal * radius, normal, normal});
    }
    return profile;
}

}  // namespace

int SegmentsFor(int most, float radiusInPixels, int fewest) {
    // Written as a negation so that NaN also takes this way out.
    if (!(radiusInPixels > 0)) return most;
    const float cut = DeepestCutAround(radiusInPixels);
    // A cut as deep as the radius leaves no useful angle, and beyond twice the radius acos would
    // be out of its domain.
    if (radiusInPixels <= cut) return std::min(fewest, most);
    // The middle of a side of an n-sided polygon lies radius * (1 - cos(pi / n)) inside the
    // circle; this solves that for n. A radius of 24 pixels with a cut of 1 gives 10.8, so 11
    // pieces.
    const float needed = std::ceil(pi / std::acos(1 - cut / radiusInPixels));
    // For a huge radius acos can reach 0 and `needed` infinity, which must be limited before the
    // cast to int. The lower bound is itself held to `most`, since clamp needs its bounds in
    // order.
    return std::clamp(static_cast<int>(std::min(needed, 1e6f)), std::min(fewest, most), most);
}

void Shape::Describe(TypeBuilder<Shape>& type) {
    type.Field("position", &Shape::position);
    type.Field("rotation", &Shape::rotation);
    type.Field("scale", &Shape::scale);
    type.Field("color", &Shape::color);
    type.Field("subMesh", &Shape::subMesh);
    type.Field("faceted", &Shape::faceted);
    type.Field("segments", &Shape::segments);
    type.Field("copies", &Shape::copies);
    type.Field("turn", &Shape::turn);
    type.Field("step", &Shape::step);
}

// The order matters: facets are made from the built triangles before placement, and the placement
// comes before the first copy, so that `turn` acts about the mesh's origin and not the shape's
// own.
void Shape::AppendTo(Geometry& geometry, float pixelsPerUnit) const {
    if (subMesh < 0) throw FormatError("A sub-mesh cannot be negative.");
    Surface surface;
    // Facets are part of the look, whatever the size.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // The largest axis of the scale decides, so a stretched shape gets enough segments for its
    // longest side. Passing 0 keeps the full count for facets.
    Build(surface, faceted ? 0 : pixelsPerUnit * largest);
    if (faceted) surface.Facet();
    surface.Transform(ComposeMatrix(position, rotation, scale));
    // The surface keeps its transform from round to round, so copy n has been moved n times. With
    // `copies` at 0 or below nothing is added.
    for (int copy = 0; copy < copies; ++copy) {
        surface.AppendTo(geometry, subMesh, color);
        surface.Transform(ComposeMatrix(step, turn, Vec3(1)));
    }
}

void Quad::Describe(TypeBuilder<Quad>& type) {
    type.Base<Shape>();
    type.Field("size", &Quad::size);
}

// One cell whose corners are 0 or 1 in each direction; they serve as uv and, shifted by half, as
// the centered position.
void Quad::Build(Surface& surface, float /*pixelsPerUnit*/) const {
    surface.AddGrid(1, 1, [&](int column, int row) {
        const Vec2 uv(column, row);
        return MeshVertex{{(uv - 0.5f) * size, 0}, -Axis::forward, uv};
    });
}

void Box::Describe(TypeBuilder<Box>& type) {
    type.Base<Shape>();
    type.Field("size", &Box::size);
    type.Field("bevel", &Box::bevel);
}

// Each of the six faces is its own grid, and neighbours meet halfway round the beveled edge with
// equal positions and normals. A side of 1 with bevel 0.1 has its flat part from -0.4 to 0.4, and
// its edge midline at 0.4 + 0.1 * 0.707 = 0.471.
void Box::Build(Surface& surface, float /*pixelsPerUnit*/) const {
    const float radius = std::clamp(bevel, 0.0f, std::min({size.x, size.y, size.z}) / 2);
    const Vec3 core = size / 2.0f - radius;
    // A face is a flat middle with a margin that curls half way round each edge.
    const int cells = radius > 0 ? 3 : 1;
    const auto sideOf = [&](int line) { return 2 * line < cells ? -1.0f : 1.0f; };
    const auto curlOf = [&](int line) { return radius > 0 && line % cells == 0 ? sideOf(line) : 0.0f; };
    for (int face = 0; face < 6; ++face) {
        const int axis = face % 3;
        // Puts the face's own direction on `axis` and the other two on the axes that follow it.
        // Opposite faces come out mirrored, which Surface corrects from the normals.
        const auto oriented = [&](float across, float up) {
            Vec3 vector;
            vector[axis] = face < 3 ? 1 : -1;
            vector[(axis + 1) % 3] = across;
            vector[(axis + 2) % 3] = up;
            return vector;
        };
        surface.AddGrid(cells, cells, [&](int column, int row) {
            const Vec3 normal = glm::normalize(oriented(curlOf(column), curlOf(row)));
            return MeshVertex{oriented(sideOf(column), sideOf(row)) * core + normal * radius, normal,
                              Vec2(sideOf(column), sideOf(row)) / 2.0f + 0.5f};
        });
    }
}

void Sphere::Describe(TypeBuilder<Sphere>& type) {
    type.Base<Shape>();
    type.Field("radius", &Sphere::radius);
}

void Sphere::Build(Surface& surface, float pixelsPerUnit) const {
    const int around = SegmentsFor(SegmentsOr(24), radius * pixelsPerUnit, 4);
    // At least two steps from pole to pole, because one step would have both its points on the
    // axis and enclose nothing.
    surface.AddLathe(Arc({}, radius, pi, std::max(around / 2, 2)), around);
}

void Cylinder::Describe(TypeBuilder<Cylinder>& type) {
    type.Base<Shape>();
    type.Field("radius", &Cylinder::radius);
    type.Field("innerRadius", &Cylinder::innerRadius);
    type.Field("height", &Cylinder::height);
    type.Field("bevel", &Cylinder::bevel);
}

// With a hole the outline is closed, and its closing edge forms the inner wall. Without one it is
// open with both ends on the axis, so no wall is built there.
void Cylinder::Build(Surface& surface, float pixelsPerUnit) const {
    const float top = height / 2;
    const std::vector<Vec2> points{{innerRadius, -top}, {radius, -top}, {radius, top}, {innerRadius, top}};
    surface.AddLathe(MakeProfile(points, innerRadius > 0, bevel),
                     SegmentsFor(SegmentsOr(usualSegments), radius * pixelsPerUnit));
}

void Cone::Describe(TypeBuilder<Cone>& type) {
    type.Base<Shape>();
    type.Field("radius", &Cone::radius);
    type.Field("topRadius", &Cone::topRadius);
    type.Field("height", &Cone::height);
    type.Field("bevel", &Cone::bevel);
}

// A `topRadius` of 0 makes the last two points equal; MakeProfile merges them into a single tip.
void Cone::Build(Surface& surface, float pixelsPerUnit) const {
    const float top = height / 2;
    const std::vector<Vec2> points{{0, -top}, {radius, -top}, {topRadius, top}, {0, top}};
    surface.AddLathe(MakeProfile(points, false, bevel),
                     SegmentsFor(SegmentsOr(usualSegments), std::max(radius, topRadius) * pixelsPerUnit));
}

void Torus::Describe(TypeBuilder<Torus>& type) {
    type.Base<Shape>();
    type.Field("radius", &Torus::radius);
    type.Field("tubeRadius", &Torus::tubeRadius);
}

// The cross-section has at most 10 pieces whatever `segments` says; that field governs only the
// way around the ring, measured at its outer rim.
void Torus::Build(Surface& surface, float pixelsPerUnit) const {
    surface.AddLathe(Arc({radius, 0}, tubeRadius, 2 * pi, SegmentsFor(10, tubeRadius * pixelsPerUnit)),
                     SegmentsFor(SegmentsOr(usualSegments), (radius + tubeRadius) * pixelsPerUnit));
}

void Lathe::Describe(TypeBuilder<Lathe>& type) {
    type.Base<Shape>();
    type.Field("points", &Lathe::points);
    type.Field("bevel", &Lathe::bevel);
}

// The point farthest from the axis sets the segment count, as the widest circle shows its corners
// most.
void Lathe::Build(Surface& surface, float pixelsPerUnit) const {
    float reach = 0;
    for (Vec2 point : points) reach = std::max(reach, std::abs(point.x));
    surface.AddLathe(MakeProfile(points, false, bevel), SegmentsFor(SegmentsOr(usualSegments), reach * pixelsPerUnit));
}

void Extrusion::Describe(TypeBuilder<Extrusion>& type) {
    type.Base<Shape>();
    type.Field("points", &Extrusion::points);
    type.Field("depth", &Extrusion::depth);
    type.Field("bevel", &Extrusion::bevel);
    type.Field("cornerRadius", &Extrusion::cornerRadius);
}

void Extrusion::Build(Surface& surface, float /*pixelsPerUnit*/) const {
    // A bevel cannot follow a curve that is tighter than itself.
    surface.AddExtrusion(MakeProfile(points, true, cornerRadius > 0 ? std::max(cornerRadius, bevel) : 0), depth, bevel);
}

void Sector::Describe(TypeBuilder<Sector>& type) {
    type.Base<Shape>();
    type.Field("radius", &Sector::radius);
    type.Field("innerRadius", &Sector::innerRadius);
    type.Field("angle", &Sector::angle);
    type.Field("depth", &Sector::depth);
    type.Field("bevel", &Sector::bevel);
}

void Sector::Build(Surface& surface, float pixelsPerUnit) const {
    if (!(angle > 0 && angle < 360)) throw FormatError("A sector's angle lies between 0 and 360; a Cylinder is whole.");
    // The sector takes its share of a full circle's pieces: 64 of them at 45 degrees give 8.
    const int steps =
        static_cast<int>(std::ceil(SegmentsFor(SegmentsOr(2 * usualSegments), radius * pixelsPerUnit) * angle / 360));
    // Angles are measured from +y, so the sector is symmetric about that axis.
    const auto directionAt = [&](int i) {
        const float radians = glm::radians(angle * i / steps - angle / 2);
        return Vec2(std::sin(radians), std::cos(radians));
    };
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) points.push_back(directionAt(i) * radius);
    // Few enough that the bevel does not swallow the inner edge's short pieces.
    const int innerSteps =
        std::clamp(static_cast<int>(glm::radians(angle) * innerRadius / (2 * bevel + 1e-3f)), 1, steps);
    // Runs back along the inner edge on directions that the outer edge also uses, so the two ends
    // line up. With `innerRadius` 0 these points all coincide and MakeProfile merges them.
    for (int i = innerSteps; i >= 0; --i) points.push_back(directionAt(i * steps / innerSteps) * innerRadius);
    surface.AddExtrusion(MakeProfile(points, true, 0), depth, bevel);
}

void Tube::Describe(TypeBuilder<Tube>& type) {
    type.Base<Shape>();
    type.Field("points", &Tube::points);
    type.Field("tubeRadius", &Tube::tubeRadius);
    type.Field("smooth", &Tube::smooth);
}

// One step per span leaves the path as straight pieces. The tolerance is half a pixel in the
// shape's units, 0.005 at 100 pixels per unit; with an unknown size it is 0 and every ring stays.
void Tube::Build(Surface& surface, float pixelsPerUnit) const {
    if (points.size() < 2) throw FormatError("A tube needs two points at least.");
    surface.AddTube(SmoothPath(points, smooth ? 6 : 1), tubeRadius,
                    SegmentsFor(SegmentsOr(8), tubeRadius * pixelsPerUnit),
                    pixelsPerUnit > 0 ? deepestCut / pixelsPerUnit : 0);
}

void Helix::Describe(TypeBuilder<Helix>& type) {
    type.Base<Shape>();
    type.Field("radius", &Helix::radius);
    type.Field("tubeRadius", &Helix::tubeRadius);
    type.Field("height", &Helix::height);
    type.Field("turns", &Helix::turns);
}

void Helix::Build(Surface& surface, float pixelsPerUnit) const {
    // Counts pieces for the whole path: 5 turns of 16 make 80. The sign of `turns` affects only
    // the winding direction, and 0 turns must be refused before `t` divides by `steps`.
    const int steps =
        static_cast<int>(std::ceil(std::abs(turns) * SegmentsFor(SegmentsOr(16), radius * pixelsPerUnit)));
    if (steps < 1) throw FormatError("A helix needs turns.");
    std::vector<Vec3> path;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        path.emplace_back(radius * std::cos(2 * pi * turns * t), height * (t - 0.5f),
                          radius * std::sin(2 * pi * turns * t));
    }
    surface.AddTube(path, tubeRadius, SegmentsFor(6, tubeRadius * pixelsPerUnit));
}

}  // namespace sw::Shapes
