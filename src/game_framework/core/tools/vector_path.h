#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace sw::KVT {

/// Straight lines through waypoints. With fewer than two, its operations throw `InvalidOperationError`.
class SimpleVectorPath : public Component {
public:
    using Callback = std::function<void()>;
    struct Place {
        Vec3 position;
        /// Of length 1, or zero between waypoints that coincide.
        Vec3 direction;
    };
    /// Units a second.
    static constexpr float defaultSpeed = 5;

    static void Describe(TypeBuilder<SimpleVectorPath>& type);

    /// Measured once: it does not follow later moves of the waypoints.
    float TotalLength() const;
    /// `distance` is clamped to the path.
    Place GetPositionAndDirection(float distance) const;
    Vec3 GetPosition(float distance) const { return GetPositionAndDirection(distance).position; }

    /// In a straight line to the first waypoint.
    void AnimateObjectToPath(Ref<SceneObject> obj, float speed = defaultSpeed, Callback callback = {}, float delay = 0);
    void AnimateObjectAlongPath(Ref<SceneObject> obj, float speed = defaultSpeed, Callback callback = {},
                                float delay = 0);
    void AnimateObjectToAndAlongPath(Ref<SceneObject> obj, float speed = defaultSpeed, Callback callback = {},
                                     float delay = 0);

    std::vector<Ref<SceneObject>> points;

private:
    void RequireWaypoints() const;

    mutable std::optional<float> totalLength;
};

}  // namespace sw::KVT
