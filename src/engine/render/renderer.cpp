/*
 * Gives renderers their materials and lets a mesh renderer queue its sub-meshes. Drawing reads
 * materials through `MaterialAt`, which copes with missing ones, while `OwnMaterials` first
 * replaces shared ones by private copies.
 */
#include "engine/render/renderer.h"

namespace sw {

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Base<Component>();
    type.Field("materials", &Renderer::materials);
    type.Field("color", &Renderer::color);
    type.Field("sortingOrder", &Renderer::sortingOrder);
    type.Setter("material", &Renderer::SetMaterial);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    materials = {std::move(material)};
}

const std::vector<std::shared_ptr<Material>>& Renderer::OwnMaterials() {
    if (materials.empty()) materials.emplace_back();
    owned.resize(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // `owned` remembers the copy made for each slot, so a slot that was assigned another
        // material since is copied again. Two slots sharing one material get a copy each. An empty
        // slot never counts as owned and receives a new material.
        if (materials[i] && owned[i] == materials[i].get()) continue;
        materials[i] = materials[i] ? CopyAsset(*materials[i]) : CreateAsset<Material>();
        owned[i] = materials[i];
    }
    return materials;
}

const Material& Renderer::MaterialAt(int subMesh) const {
    // With two materials, sub-mesh 5 uses index 1. An empty list or an empty slot falls back to
    // the default.
    const Material* material =
        materials.empty() ? nullptr : materials[std::min<std::size_t>(subMesh, materials.size() - 1)].get();
    return material ? *material : Material::Default();
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>();
    type.Field("mesh", &MeshRenderer::mesh);
    type.Field("emission", &MeshRenderer::emission);
}

Bounds MeshRenderer::WorldBounds() const {
    return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(Object().WorldMatrix());
}

void MeshRenderer::Submit(RenderQueue& queue) {
    for (int subMesh = 0; mesh && subMesh < mesh->SubMeshCount(); ++subMesh) {
        queue.AddMesh(*mesh, subMesh, MaterialAt(subMesh), Object().WorldMatrix(), {color, emission, sortingOrder});
    }
}

}  // namespace sw
