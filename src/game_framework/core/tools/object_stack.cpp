/*
 * Works out where the items of a pile go and draws them as copies of one mesh. `RenderStack`
 * computes the places afresh in each call, while `ObjectStackRenderer` keeps world matrices for
 * the full capacity and draws the first `count` of them. So a new count needs no refresh, but a
 * change of size, spacing, mode or pose shows only after `RefreshMatrixCache`.
 */
#include "game_framework/core/tools/object_stack.h"

#include "base/rounding.h"
#include "engine/render/graphics.h"

namespace sw::KVT {
namespace {

// 0, 1, -1, 2, -2, ...
float StepsFromCenter(int index) {
    // 3 gives 2, and 4 gives -2. A side of 2 takes the steps 0 and 1, so an even side is not
    // symmetric about the centre.
    const int steps = (index + 1) / 2;
    return static_cast<float>(index % 2 != 0 ? steps : -steps);
}

void DrawSubMeshes(const std::shared_ptr<Mesh>& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                   std::span<const Mat4> placements, int layer, Ref<Camera> camera) {
    if (!mesh || placements.empty()) return;
    // The shorter list decides: with 3 sub-meshes and 2 materials, the third sub-mesh is not
    // drawn.
    for (int i = 0; i < mesh->SubMeshCount() && i < std::ssize(materials); ++i) {
        Graphics::DrawMeshes({mesh, i, materials[i], layer, camera}, placements);
    }
}

}  // namespace

void StackSize::Describe(TypeBuilder<StackSize>& type) {
    type.Field("x", &StackSize::x);
    type.Field("y", &StackSize::y);
    type.Field("z", &StackSize::z);
}

int StackSize::Capacity() const {
    if (x < 1 || y < 1 || z < 1) throw ArgumentError("A stack must hold at least one item along each axis.");
    // Multiplied as doubles, since the product of three ints can overflow an int.
    return SaturatingCast<int>(static_cast<double>(x) * y * z);
}

Vec3 ObjectStackingUtil::GetObjectPositon(int count, StackSize stackSize, Vec3 objectSize, Vec3 sizePadding,
                                          StackMode stackMode) {
    // `Capacity` is called first, so a bad size throws even when `count` is 0.
    if (count > stackSize.Capacity() || count < 1) return {};
    const int n = count - 1;
    const auto [x, y, z] = stackSize;
    const bool upFirst = stackMode == StackMode::UPWARDS_SIDEWAYS_BACKWARDS;
    // The axis that fills first takes the remainder and passes the quotient on. Item 9 of a 2 x 3
    // x 2 pile has n = 8. Upwards first, that is layer 8 % 3 = 2, forwards 2 % 2 = 0 and sideways
    // 2 / 2 = 1; in the other mode, layer 4 / 2 = 2, forwards 8 % 2 = 0 and sideways 4 % 2 = 0.
    // Forwards runs along local z and is bounded by `x`, sideways along local x and bounded by
    // `z`.
    const int layer = upFirst ? n % y : n / x / z;
    const int forwards = upFirst ? n / y % x : n % x;
    const int sideways = upFirst ? n / y / x : n / x % z;
    return Vec3(StepsFromCenter(sideways), layer, StepsFromCenter(forwards)) * (objectSize + sizePadding);
}

void ObjectStackingUtil::RenderStack(Ref<Camera> camera, const SceneObject& transform,
                                     const std::shared_ptr<Mesh>& mesh,
                                     const std::vector<std::shared_ptr<Material>>& materials, int count,
                                     StackSize stackSize, Vec3 objectSize, Vec3 sizePadding, StackMode stackMode) {
    for (int i = 0; i < count; ++i) {
        const Vec3 position = transform.ToWorld(GetObjectPositon(i + 1, stackSize, objectSize, sizePadding, stackMode));
        // Items take the scale of `transform` here, whereas `ObjectStackRenderer` gives them
        // `objectScale`.
        const Mat4 placement = ComposeMatrix(position, transform.Rotation(), transform.LocalScale());
        DrawSubMeshes(mesh, materials, {&placement, 1}, transform.layer, camera);
    }
}

void ObjectStackRenderer::Describe(TypeBuilder<ObjectStackRenderer>& type) {
    type.Base<Component>();
    type.Field("count", &ObjectStackRenderer::count);
    type.Field("stackMode", &ObjectStackRenderer::stackMode);
    type.Field("stackSize", &ObjectStackRenderer::stackSize);
    type.Field("stackPadding", &ObjectStackRenderer::stackPadding);
    type.Field("objectSize", &ObjectStackRenderer::objectSize);
    type.Field("objectRotation", &ObjectStackRenderer::objectRotation);
    type.Field("objectScale", &ObjectStackRenderer::objectScale);
    type.Field("objectMesh", &ObjectStackRenderer::objectMesh);
    type.Field("objectMaterials", &ObjectStackRenderer::objectMaterials);
    type.Field("alwaysUpdate", &ObjectStackRenderer::alwaysUpdate);
    type.Action("SetCount", &ObjectStackRenderer::SetCount);
    type.Action("RefreshMatrixCache", &ObjectStackRenderer::RefreshMatrixCache);
}

void ObjectStackRenderer::SetStackSize(StackSize size) {
    // First, so that a bad size changes nothing.
    matrixCache.resize(size.Capacity());
    stackSize = size;
    RefreshMatrixCache();
}

void ObjectStackRenderer::RefreshMatrixCache() {
    // Needed although `SetStackSize` resizes too, since `stackSize` is public and can change
    // without it.
    matrixCache.resize(MaxItems());
    const Quat rotation = Object().Rotation() * FromEuler(objectRotation);
    for (int item = 1; Mat4 & placement : matrixCache) {
        const Vec3 local = ObjectStackingUtil::GetObjectPositon(item++, stackSize, objectSize, stackPadding, stackMode);
        placement = ComposeMatrix(Object().ToWorld(local), rotation, objectScale);
    }
}

void ObjectStackRenderer::OnLateFrame() {
    if (objectMaterials.empty()) return;
    // Comes before the clamp, as it can change the size of the cache.
    if (alwaysUpdate) RefreshMatrixCache();
    // With a capacity of 12, a count of 15 draws 12 items and one of -1 draws none.
    const int shown = std::clamp(count, 0, static_cast<int>(matrixCache.size()));
    DrawSubMeshes(objectMesh, objectMaterials, std::span(matrixCache).first(shown), Object().layer, nullptr);
}

}  // namespace sw::KVT
