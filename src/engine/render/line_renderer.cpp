/*
 * Draws lines in two ways. A line is painted box by box against the current viewpoint, so nothing
 * is kept between frames. A tube is a mesh in its spline's space, which both its bounds and its
 * submission first bring up to date and then place with the spline's matrix.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/mesh/shapes.h"

namespace sw {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Base<Renderer>();
    type.Field("points", &LineRenderer::points);
    type.Field("worldSpace", &LineRenderer::worldSpace);
    type.Field("width", &LineRenderer::width);
}

Vec3 LineRenderer::PointAt(std::size_t index) const {
    return worldSpace ? points[index] : Object().ToWorld(points[index]);
}

// Without points this is a box of the line's width around the object's position. Half the width is
// added on every side because the points run along the middle of the ribbon.
Bounds LineRenderer::WorldBounds() const {
    const Vec3 first = points.empty() ? Object().Position() : PointAt(0);
    Bounds bounds{first, first};
    for (std::size_t i = 1; i < points.size(); ++i) bounds.Encapsulate(PointAt(i));
    return {bounds.min - width / 2, bounds.max + width / 2};
}

void LineRenderer::Submit(RenderQueue& queue) {
    queue.AddPaint(*this, WorldBounds().Center(), sortingOrder);
}

void LineRenderer::PaintInWorld(Painter& painter, const Viewpoint& viewpoint) {
    const Material& material = MaterialAt(0);
    const float half = width / 2;
    const BoxStyle style{.color = color * material.color, .radius = half, .softness = material.soft ? half : 0};
    painter.SetAdditive(material.additive);
    float left = 0;
    // The length still to be drawn, shared by all segments. With segments of 3 and 1 and a clip of
    // 0.5 it starts at 2: the first segment is cut to 2, nothing is left, and the loop ends.
    for (std::size_t i = 1; i < points.size(); ++i) left += glm::distance(PointAt(i - 1), PointAt(i)) * material.clip;
    for (std::size_t i = 1; i < points.size() && left > 0; ++i) {
        const Vec3 from = PointAt(i - 1);
        const Vec3 along = Normalized(PointAt(i) - from);
        // Perpendicular to both the segment and the line of sight, which turns the ribbon's flat
        // side to the viewer.
        const Vec3 across = Normalized(glm::cross(from - viewpoint.Position(), along));
        const float length = std::min(glm::distance(from, PointAt(i)), left);
        viewpoint.Stand(painter, {Vec4(along, 0), Vec4(across, 0), Vec4(), Vec4(from, 1)});
        // The box reaches half a width past both ends and its corners have that radius, so
        // neighbouring segments overlap in a round joint.
        painter.DrawBox({{-half, -half}, {length + half, half}}, style);
        left -= length;
    }
}

void TubeRenderer::Describe(TypeBuilder<TubeRenderer>& type) {
    type.Base<Renderer>();
    type.Field("spline", &TubeRenderer::spline);
    type.Field("radius", &TubeRenderer::radius);
}

const Spline* TubeRenderer::Follow() const {
    const Spline* followed = spline ? spline.Get() : Object().GetComponentInParent<Spline>().Get();
    if (followed && (followed->Points() != builtPoints || radius != builtRadius)) {
        // Recorded before the path is checked, so a path too short for a tube empties the mesh
        // once and not at each call.
        builtPoints = followed->Points();
        builtRadius = radius;
        if (followed->Path().size() < 2) {
            mesh.SetGeometry({});
            return followed;
        }
        // As a shape, so that it gets only as many sides and rings as its size on screen shows.
        auto tube = std::make_shared<Shapes::Tube>();
        tube->points = followed->Path();
        tube->smooth = false;
        tube->tubeRadius = radius;
        tube->segments = 10;
        mesh.SetShapes({std::move(tube)});
    }
    return followed;
}

Bounds TubeRenderer::WorldBounds() const {
    const Spline* followed = Follow();
    return followed ? mesh.LocalBounds().Transformed(followed->Object().WorldMatrix())
                    : Bounds{Object().Position(), Object().Position()};
}

void TubeRenderer::Submit(RenderQueue& queue) {
    if (const Spline* followed = Follow()) {
        queue.AddMesh(mesh, 0, MaterialAt(0), followed->Object().WorldMatrix(),
                      {.tint = color, .sortingOrder = sortingOrder});
    }
}

}  // namespace sw
