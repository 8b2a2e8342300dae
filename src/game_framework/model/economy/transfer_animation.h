#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/ordered_map.h"
#include "game_framework/core/singletons.h"
#include "game_framework/model/economy/per_item_callback_timing.h"
#include "game_framework/model/world/visualiser_data.h"

namespace sw::KVT {

/// Flies a handful of models from a giver to a receiver along an arc, drawn instanced and without scene objects.
/// Times, height and the number of models come from `GameSettings`.
class TransferAnimation : public SafeInstancedManagerComponent<TransferAnimation> {
public:
    using Callback = std::function<void()>;
    using Materials = VisualiserData::Materials;

    /// The placement of a model relative to the flying point.
    struct PositionRotationScale {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1};
    };

    /// One model for each unit of `amount`, up to `MAX_DISPLAY_ITEMS`; with none, no callback runs. The callbacks keep
    /// their schedule when nothing is drawn, when there is no mesh, and when either end is destroyed on the way.
    static void CreateAnimation(std::shared_ptr<Mesh> mesh, Materials materials,
                                const PositionRotationScale& localPosition, double amount, Ref<SceneObject> fromPos,
                                Ref<SceneObject> toPos, bool playHaptics, Callback callback = {},
                                Callback perItemCallback = {},
                                PerItemCallbackTiming perItemCallbackTiming = PerItemCallbackTiming::ON_FINISH,
                                bool render = true);

    /// The uniform scale that makes the mesh's longest side `maxWorldSize`; 1 for a mesh without extent.
    static Vec3 FindMeshScale(const Mesh& mesh, float maxWorldSize);
    /// For -2 pi to 2 pi.
    static float FastSin(float x);

    static inline int MAX_DISPLAY_ITEMS = 32;

private:
    struct RenderData {
        bool finished = false;
        bool draw = false;
        Materials materials;
        Mat4 localMatrix;
        Mat4 worldMatrix;
    };
    struct Flight;

    // Read from `GameSettings` at each use, so that a changed setting reaches the next flight.
    static float AnimationTime();
    static float AnimationHeight();
    /// Degrees about the vertical axis.
    static float AnimationRotation();

    void OnCreated() override;
    void OnLateFrame() override;

    OrderedMap<std::shared_ptr<Mesh>, std::vector<std::shared_ptr<RenderData>>> renderBatches;
    std::vector<Mat4> matrices;
};

}  // namespace sw::KVT
