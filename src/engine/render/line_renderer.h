#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/spline.h"

namespace sw {

/// An unlit ribbon through points, turned to the camera, with round ends.
class LineRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<LineRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(RenderQueue& queue) override;
    void PaintInWorld(Painter& painter, const Viewpoint& viewpoint) override;

    std::vector<Vec3> points;
    /// Otherwise the points are in the object's space.
    bool worldSpace = true;
    /// In world units.
    float width = 0.1f;

private:
    Vec3 PointAt(std::size_t index) const;
};

/// A lit tube along a spline, in the spline's space.
class TubeRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<TubeRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(RenderQueue& queue) override;

    /// When absent, the one on this object or the nearest above it.
    Ref<Spline> spline;
    float radius = 0.05f;

private:
    /// Brings the mesh up to date; null without a spline.
    const Spline* Follow() const;

    mutable Mesh mesh;
    mutable std::vector<Vec3> builtPoints;
    mutable float builtRadius = 0;
};

}  // namespace sw
