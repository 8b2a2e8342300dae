#include "engine/render/mesh.h"

#include "base/clock.h"
#include "base/type_builder.h"
#include "engine/render/mesh/shapes.h"

namespace sw {

void Mesh::Describe(TypeBuilder<Mesh>& type) {
    type.Base<Asset>();
    type.Field("shapes", &Mesh::shapes);
}

namespace {

/// Frames at one size before a mesh is made for it.
constexpr std::int64_t framesBeforeResizing = 30;

}  // namespace

void Mesh::OnEnabled() {
    if (!shapes.empty()) SetShapes(std::move(shapes));
}

void Mesh::SetShapes(std::vector<std::shared_ptr<Shapes::Shape>> value) {
    shapes = std::move(value);
    Geometry built;
    for (const auto& shape : shapes) {
        if (shape) shape->AppendTo(built);
    }
    SetGeometry(std::move(built));
    isOfShapes = true;
}

Mesh::Shown Mesh::ShownAt(float pixelsPerUnit) const {
    // By factors of the square root of two, so that no size is made with more than that many times the pixels.
    const float power = std::ceil(2 * std::log2(pixelsPerUnit));
    const int key = static_cast<int>(std::clamp(power, -64.0f, 64.0f));
    const std::int64_t frame = Clock::FrameCount();
    const int before = std::exchange(lastPower, key);
    if (before != key) lastPowerSince = frame;
    if (shownPower == key) {
        shownGeometry = {};
        return {shownGeometry, shownRevision};
    }
    // What grows or shrinks would be made again at each step. Meanwhile what shrinks is drawn as it was last shown,
    // which has all the segments that a smaller size needs, and what grows as it is; but one step larger than a size
    // that it has kept for a while, as when the view moves in a little, it is made for at once.
    const bool isSettling = frame - lastPowerSince < framesBeforeResizing;
    const bool isShown = isOfShapes && shownPower.has_value();
    if (isSettling && isShown && key < *shownPower) {
        shownGeometry = {};
        return {shownGeometry, shownRevision};
    }
    const bool growsAStep =
        isShown && key == *shownPower + 1 && before == *shownPower && frame - shownSince >= framesBeforeResizing;
    if (!isOfShapes || !(power < 64) || (isSettling && !growsAStep)) {
        shownPower.reset();
        shownGeometry = {};
        return {geometry, revision};
    }
    shownPower = key;
    shownSince = frame;
    shownGeometry = {};
    for (const auto& shape : shapes) {
        if (shape) shape->AppendTo(shownGeometry, std::exp2(static_cast<float>(key) / 2));
    }
    // Fewer segments always make fewer vertices; with as many, nothing changed.
    if (shownGeometry.vertices.size() == geometry.vertices.size()) {
        shownGeometry = {};
        shownRevision = revision;
        return {geometry, revision};
    }
    shownRevision = NextRevision();
    return {shownGeometry, shownRevision};
}

void Mesh::SetGeometry(Geometry value) {
    for (const auto& indices : value.subMeshes) {
        const bool strays =
            std::ranges::any_of(indices, [&](std::uint32_t index) { return index >= value.vertices.size(); });
        if (strays || indices.size() % 3 != 0)
            throw ArgumentError("A mesh's indices must form triangles of its vertices.");
    }
    geometry = std::move(value);
    // Geometry is mostly built by appending, and is kept for the life of the mesh.
    geometry.vertices.shrink_to_fit();
    for (auto& indices : geometry.subMeshes) indices.shrink_to_fit();
    geometry.subMeshes.shrink_to_fit();
    isOfShapes = false;
    shownPower.reset();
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
    isOfShapes = false;
    shownPower.reset();
    revision = NextRevision();
}

}  // namespace sw
