/*
 * Draws one mesh at many places through Graphics::DrawMeshes, one call for each sub-mesh. MeshData
 * takes the mesh and materials from a renderer, and Render combines them with a list of matrices.
 * VisualiserTest caches both when enabled and submits them again each late frame, so changed
 * fields show after the next RefreshMatrixCache.
 */
#include "game_framework/model/world/visualiser_data.h"

#include "engine/render/graphics.h"
#include "engine/render/renderer.h"

namespace sw::KVT {

VisualiserData::MeshData VisualiserData::MeshData::Of(Ref<SceneObject> model) {
    const auto renderer = model ? model->GetComponentInChildren<MeshRenderer>() : nullptr;
    return renderer ? Of(*renderer) : MeshData();
}

VisualiserData::MeshData VisualiserData::MeshData::Of(const MeshRenderer& renderer) {
    if (!renderer.mesh) return {};
    // As for the renderer itself, the last material serves the remaining sub-meshes.
    Materials materials = renderer.materials;
    // Extra materials are cut off as well. For 3 sub-meshes, the materials A, B become A, B, B;
    // without materials the entries are null.
    materials.resize(renderer.mesh->SubMeshCount(), materials.empty() ? nullptr : renderer.materials.back());
    return {renderer.mesh, std::move(materials)};
}

void VisualiserData::Render(const MeshData& meshData, std::span<const PositionData> positions) {
    std::vector<Mat4> matrices;
    matrices.reserve(positions.size());
    // Matrix products do not commute, so the order of the two factors matters.
    for (const PositionData& position : positions) matrices.push_back(position.worldMatrix * position.localMatrix);
    Render(meshData.mesh, meshData.materials, matrices);
}

void VisualiserData::Render(const std::shared_ptr<Mesh>& mesh, const Materials& materials,
                            std::span<const Mat4> matrices) {
    if (!mesh || matrices.empty()) return;
    // Sub-meshes beyond the materials are not drawn; this overload does not repeat the last one.
    const int subMeshes = std::min(static_cast<int>(materials.size()), mesh->SubMeshCount());
    for (int i = 0; i < subMeshes; ++i) {
        Graphics::DrawMeshes({.mesh = mesh, .subMesh = i, .material = materials[i]}, matrices);
    }
}

void VisualiserTest::Describe(TypeBuilder<VisualiserTest>& type) {
    type.Base<Component>();
    type.Field("objectPosition", &VisualiserTest::objectPosition);
    type.Field("objectSize", &VisualiserTest::objectSize);
    type.Field("objectRotation", &VisualiserTest::objectRotation);
    type.Field("objectMesh", &VisualiserTest::objectMesh);
    type.Field("objectMaterials", &VisualiserTest::objectMaterials);
    type.Field("count", &VisualiserTest::count);
    type.Action("RefreshMatrixCache", &VisualiserTest::RefreshMatrixCache);
}

void VisualiserTest::RefreshMatrixCache() {
    meshData = {objectMesh, objectMaterials};
    // A negative count would otherwise turn into a huge size. The copies are identical, and a
    // count of 0 draws nothing.
    positionData.assign(std::max(count, 0),
                        {ComposeMatrix(objectPosition, FromEuler(objectRotation), objectSize),
                         ComposeMatrix(Object().Position(), Object().Rotation(), Object().LocalScale())});
}

}  // namespace sw::KVT
