#pragma once

#include <memory>
#include <span>
#include <vector>

#include "game_framework/core/data/definitions.h"

namespace sw {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace sw

namespace sw::KVT {

/// Draws many copies of a mesh, in this frame only and without scene objects.
class VisualiserData {
public:
    /// One for each sub-mesh.
    using Materials = std::vector<std::shared_ptr<Material>>;
    using PositionData = KVT::PositionData;

    struct MeshData {
        /// What the first mesh renderer on `model` or below it shows. Empty without one.
        static MeshData Of(Ref<SceneObject> model);
        static MeshData Of(const MeshRenderer& renderer);

        std::shared_ptr<Mesh> mesh;
        Materials materials;
    };

    static void Render(const MeshData& meshData, std::span<const PositionData> positions);
    static void Render(const std::shared_ptr<Mesh>& mesh, const Materials& materials, std::span<const Mat4> matrices);
};

/// Tries out instanced drawing: `count` copies on top of each other.
class VisualiserTest : public Component {
public:
    static void Describe(TypeBuilder<VisualiserTest>& type);

    void RefreshMatrixCache();

    Vec3 objectPosition;
    Vec3 objectSize;
    Vec3 objectRotation;
    std::shared_ptr<Mesh> objectMesh;
    VisualiserData::Materials objectMaterials;
    int count = 10;

private:
    void OnEnabled() override { RefreshMatrixCache(); }
    void OnLateFrame() override { VisualiserData::Render(meshData, positionData); }

    VisualiserData::MeshData meshData;
    std::vector<PositionData> positionData;
};

}  // namespace sw::KVT
