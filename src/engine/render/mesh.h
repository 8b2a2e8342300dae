#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/view.h"

namespace sw {

namespace Shapes {
struct Shape;
}

/// Triangles, composed from shapes in a file or given by code. Renderers that share a mesh share a draw call.
class Mesh : public Asset {
public:
    static void Describe(TypeBuilder<Mesh>& type);

    Mesh() = default;
    explicit Mesh(Geometry itsGeometry) { SetGeometry(std::move(itsGeometry)); }

    const Geometry& GetGeometry() const { return geometry; }
    /// Throws `ArgumentError` for an index without a vertex, or an incomplete triangle.
    void SetGeometry(Geometry value);
    /// Each vertex gets the mean of the faces that use it, weighted by their area.
    void RecalculateNormals();

    int SubMeshCount() const { return static_cast<int>(geometry.subMeshes.size()); }
    const Bounds& LocalBounds() const { return bounds; }
    /// Rises with every change.
    std::uint64_t Revision() const { return revision; }

    /// Builds the geometry from `shapes`, if there are any.
    void OnEnabled() override;

    std::vector<std::shared_ptr<Shapes::Shape>> shapes;

private:
    Geometry geometry;
    Bounds bounds;
    std::uint64_t revision = NextRevision();
};

}  // namespace sw
