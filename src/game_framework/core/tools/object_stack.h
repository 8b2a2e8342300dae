#pragma once

#include <memory>
#include <vector>

#include "base/enum.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace sw::KVT {

/// How many items a pile holds along each axis. In files: `<stackSize x="2" y="3" z="2"/>`.
struct StackSize {
    static void Describe(TypeBuilder<StackSize>& type);

    /// Throws `ArgumentError` unless every side is at least 1.
    int Capacity() const;

    int x = 1;
    int y = 1;
    int z = 1;
};

/// Piles that spread from their centre to either side in turn.
class ObjectStackingUtil {
public:
    enum class StackMode { UPWARDS_SIDEWAYS_BACKWARDS = 0, SIDEWAYS_BACKWARDS_UPWARDS = 1 };

    /// The local position of item `count`, from 1; zero beyond the capacity.
    static Vec3 GetObjectPositon(int count, StackSize stackSize, Vec3 objectSize, Vec3 sizePadding,
                                 StackMode stackMode = StackMode::UPWARDS_SIDEWAYS_BACKWARDS);
    /// Draws items 1 to `count` in this frame, with sub-mesh i in material i.
    static void RenderStack(Ref<Camera> camera, const SceneObject& transform, const std::shared_ptr<Mesh>& mesh,
                            const std::vector<std::shared_ptr<Material>>& materials, int count, StackSize stackSize,
                            Vec3 objectSize, Vec3 sizePadding,
                            StackMode stackMode = StackMode::UPWARDS_SIDEWAYS_BACKWARDS);
};
SW_DESCRIBE_ENUM(ObjectStackingUtil::StackMode, UPWARDS_SIDEWAYS_BACKWARDS, SIDEWAYS_BACKWARDS_UPWARDS)

/// Draws a pile of one mesh without an object for each item.
class ObjectStackRenderer : public Component {
public:
    static void Describe(TypeBuilder<ObjectStackRenderer>& type);

    void SetStackSize(StackSize size);
    void SetCount(int value) { count = value; }
    void RefreshMatrixCache();
    int MaxItems() const { return stackSize.Capacity(); }

    int count = 1;
    ObjectStackingUtil::StackMode stackMode = ObjectStackingUtil::StackMode::UPWARDS_SIDEWAYS_BACKWARDS;
    StackSize stackSize;
    Vec3 stackPadding;
    Vec3 objectSize;
    /// In degrees, within the pile's own rotation.
    Vec3 objectRotation;
    Vec3 objectScale{1};
    std::shared_ptr<Mesh> objectMesh;
    /// One for each sub-mesh.
    std::vector<std::shared_ptr<Material>> objectMaterials;
    /// Without it, the pile stays where it was at the last `RefreshMatrixCache`.
    bool alwaysUpdate = false;

protected:
    void OnEnabled() override { RefreshMatrixCache(); }

private:
    void OnLateFrame() override;

    std::vector<Mat4> matrixCache;
};

}  // namespace sw::KVT
