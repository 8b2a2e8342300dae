#include "engine/render/mesh.h"

#include "base/type_builder.h"
#include "engine/render/mesh/shapes.h"

namespace sw {

void Mesh::Describe(TypeBuilder<Mesh>& type) {
    type.Base<Asset>();
    type.Field("shapes", &Mesh::shapes);
}

void Mesh::OnEnabled() {
    if (shapes.empty()) return;
    Geometry built;
    for (const auto& shape : shapes) {
        if (shape) shape->AppendTo(built);
    }
    SetGeometry(std::move(built));
}

void Mesh::SetGeometry(Geometry value) {
    for (const auto& indices : value.subMeshes) {
        const bool strays =
            std::ranges::any_of(indices, [&](std::uint32_t index) { return index >= value.vertices.size(); });
        if (strays || indices.size() % 3 != 0)
            throw ArgumentError("A mesh's indices must form triangles of its vertices.");
    }
    geometry = std::move(value);
    const Vec3 first = geometry.vertices.empty() ? Vec3() : geometry.vertices[0].position;
    bounds = {first, first};
    for (const MeshVertex& vertex : geometry.vertices) bounds.Encapsulate(vertex.position);
    revision = NextRevision();
}

void Mesh::RecalculateNormals() {
    auto& vertices = geometry.vertices;
    for (MeshVertex& vertex : vertices) vertex.normal = {};
    for (const auto& indices : geometry.subMeshes) {
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const auto corner = [&](int which) -> MeshVertex& { return vertices[indices[i + which]]; };
            const Vec3 face =
                glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
            for (int which = 0; which < 3; ++which) corner(which).normal += face;
        }
    }
    for (MeshVertex& vertex : vertices) {
        if (const float length = glm::length(vertex.normal); length > 0) vertex.normal /= length;
    }
    revision = NextRevision();
}

}  // namespace sw
