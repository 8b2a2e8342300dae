/*
 * Takes pictures of models by standing a temporary copy on the mount, posing it, aiming the camera
 * and rendering to a texture. The sprite and PNG calls build on the texture call and so share its
 * cleanup. Separately, the static mesh call merges the enabled mesh parts of a body into one mesh
 * on a new object.
 */
#include "game_framework/model/world/icon_renderer.h"

#include "base/files.h"
#include "engine/render/renderer.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/model/world/visualiser_data.h"

namespace sw::KVT {
namespace {

constexpr float modelSize = 1.5f;

void AppendPart(Geometry& whole, const MeshRenderer& part, const Mat4& toBody) {
    const Geometry& geometry = part.mesh->GetGeometry();
    // Normals need the inverse transpose to stay at right angles to a surface under uneven scale:
    // stretching x by 2 halves a normal's x before it is normalized.
    const glm::mat3 normalToBody = glm::transpose(glm::inverse(glm::mat3(toBody)));
    const auto firstVertex = static_cast<std::uint32_t>(whole.vertices.size());
    for (const MeshVertex& vertex : geometry.vertices) {
        whole.vertices.push_back({toBody * Vec4(vertex.position, 1), Normalized(normalToBody * vertex.normal),
                                  vertex.uv, Color32::From(vertex.color.ToColor() * part.color)});
    }
    for (std::vector<std::uint32_t> indices : geometry.subMeshes) {
        // A part's indices count from its own first vertex; with 24 vertices already merged, index
        // 0 becomes 24. The loop works on a copy of the list, so the part's mesh is not altered.
        for (std::uint32_t& index : indices) index += firstVertex;
        // A mirrored part would be inside out.
        if (glm::determinant(toBody) < 0) std::ranges::reverse(indices);
        whole.subMeshes.push_back(std::move(indices));
    }
}

}  // namespace

void IconRenderer::Describe(TypeBuilder<IconRenderer>& type) {
    type.Base<Component>();
    type.Field("camera", &IconRenderer::camera);
    type.Field("mount", &IconRenderer::mount);
    type.Field("cameraOffset", &IconRenderer::cameraOffset);
    type.Field("manualRenderPath", &IconRenderer::manualRenderPath);
    type.Field("manualRenderResolution", &IconRenderer::manualRenderResolution);
}

std::shared_ptr<Texture> IconRenderer::RenderIconTexture(Ref<SceneObject> model, const Adjustment& op, int resolution) {
    if (!model) return camera->RenderToTexture(resolution, resolution);
    const Ref<SceneObject> copy = model->Copy(mount);
    std::shared_ptr<Texture> picture;
    try {
        Stage(*copy, op);
        picture = camera->RenderToTexture(resolution, resolution);
    } catch (...) {
        // Left on the mount, it would be in every later picture.
        copy->DestroyImmediate();
        throw;
    }
    copy->DestroyImmediate();
    return picture;
}

std::shared_ptr<Sprite> IconRenderer::RenderIconSprite(Ref<SceneObject> model, const Adjustment& op, int resolution) {
    return Sprite::FromTexture(RenderIconTexture(model, op, resolution));
}

std::shared_ptr<Texture> IconRenderer::RenderIconPNG(const std::filesystem::path& path, Ref<SceneObject> model,
                                                     const Adjustment& op, int resolution) {
    auto picture = RenderIconTexture(model, op, resolution);
    WriteFileAtomically(path, picture->EncodePng());
    return picture;
}

Ref<SceneObject> IconRenderer::MakeStaticMeshCopyOfSkinnedMesh(const SceneObject& body) {
    const Mat4 worldToBody = glm::inverse(body.WorldMatrix());
    Geometry geometry;
    VisualiserData::Materials materials;
    for (const Ref<MeshRenderer>& part : body.GetComponentsInChildren<MeshRenderer>()) {
        if (!part->mesh || !part->IsEnabled()) continue;
        // Goes from part to world to body: with the body at x 10 and the part at x 12, neither
        // turned nor scaled, the part's origin lands at x 2.
        AppendPart(geometry, *part, worldToBody * part->Object().WorldMatrix());
        // Gathered in the same part order as the sub-meshes above, so that materials and
        // sub-meshes line up.
        std::ranges::move(VisualiserData::MeshData::Of(*part).materials, std::back_inserter(materials));
    }
    const Ref<SceneObject> statue = SceneObject::Create("Static-" + body.name);
    statue->AddComponent<MeshRenderer>([&](MeshRenderer& renderer) {
        renderer.mesh = std::make_shared<Mesh>(std::move(geometry));
        renderer.materials = std::move(materials);
    });
    return statue;
}

void IconRenderer::Stage(SceneObject& copy, const Adjustment& op) {
    copy.SetLocalPosition(Vec3());
    copy.SetLocalRotation(Quat());
    copy.SetLocalScale(Vec3(1));
    // A common size lets one `cameraOffset` serve models of different scale. `op` runs afterwards,
    // so its own scaling is kept, and before the bounds are read, so the camera follows the pose.
    GameUtil::SizeObjectToFixedWorldSize(copy, modelSize);
    if (op) op(copy);

    // Starts from a real renderer's box, so that no default box is mixed into the bounds. The copy
    // needs at least one renderer.
    Bounds bounds = copy.GetComponentInChildren<Renderer>()->WorldBounds();
    for (const Ref<Renderer>& part : copy.GetComponentsInChildren<Renderer>()) bounds.Encapsulate(part->WorldBounds());
    camera->Object().SetPosition(bounds.Center() + cameraOffset);
    // Looks back along the offset to the centre, so `cameraOffset` must not be zero.
    camera->Object().SetRotation(LookRotation(-cameraOffset));
}

}  // namespace sw::KVT
