#pragma once

#include <limits>
#include <memory>
#include <optional>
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

    /// What the graphics device gets where one of the mesh's units spans `pixelsPerUnit` on screen: a mesh of shapes
    /// that has been shown at about that size for a while has whatever is round in no more segments than are seen
    /// there; while its size changes, it is shown as it is, or as it was where it shrinks, and made for the new size
    /// at once where it grows by one step from a size that it kept. The geometry of another size than the mesh's own
    /// is kept only until the next call, and is empty while the size stays, as the device has its copy by then
    /// (`GraphicsDevice::MeshSource`).
    struct Shown {
        const Geometry& geometry;
        std::uint64_t revision;
    };
    Shown ShownAt(float pixelsPerUnit) const;

    /// Builds the geometry from `shapes`, if there are any.
    void OnEnabled() override;
    /// Composes the mesh of `value`, as a file's shapes do; throws what they throw.
    void SetShapes(std::vector<std::shared_ptr<Shapes::Shape>> value);

    std::vector<std::shared_ptr<Shapes::Shape>> shapes;

private:
    Geometry geometry;
    Bounds bounds;
    std::uint64_t revision = NextRevision();
    bool isOfShapes = false;
    /// The size last shown, as a power of the square root of two, or none for the mesh's own.
    mutable std::optional<int> shownPower;
    /// The frame from which it has been shown at that size.
    mutable std::int64_t shownSince = 0;
    /// The size of the last call, and the frame from which the calls had it.
    mutable int lastPower = std::numeric_limits<int>::min();
    mutable std::int64_t lastPowerSince = 0;
    mutable Geometry shownGeometry;
    mutable std::uint64_t shownRevision = 0;
};

}  // namespace sw
