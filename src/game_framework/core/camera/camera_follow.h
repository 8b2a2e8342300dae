#pragma once

#include <optional>

#include "base/enum.h"
#include "engine/render/camera.h"
#include "game_framework/core/singletons.h"

namespace sw::KVT {

enum class Space { Global = 0, Local = 1 };
SW_DESCRIBE_ENUM(Space, Global, Local)

enum class PresetShake { SMALL = 0, MEDIUM = 1, LARGE = 2, NUKE = 3 };
SW_DESCRIBE_ENUM(PresetShake, SMALL, MEDIUM, LARGE, NUKE)

/// Makes the camera on its object follow and look at a target, whatever the time scale.
class SimpleCameraFollow : public SafeInstancedComponent<SimpleCameraFollow> {
public:
    /// Whether the parts of an offset run along the world's axes or the target's.
    struct VectorSpace {
        static void Describe(TypeBuilder<VectorSpace>& type);

        /// The point in the world.
        Vec3 GetOffset(const SceneObject& origin, Vec3 offset) const;

        Space xzAxis = Space::Global;
        Space yAxis = Space::Global;
    };

    static void Describe(TypeBuilder<SimpleCameraFollow>& type);

    /// Jumps to the pose for `subject`, without making it the target.
    void RefreshInstant(Ref<SceneObject> subject);
    void SetTargetFieldOfView(float degrees, std::optional<float> changeSpeed = {});
    /// Ignored while a shake of higher priority runs. Lasts a second at most; a longer `time` only starts weaker.
    void Shake(float time = 0.5f, float frequency = 40, float amplitude = 0.05f, float priority = 1);
    void Shake(PresetShake preset);

    Ref<SceneObject> target;
    Vec3 offset;
    VectorSpace offsetSpace;
    Vec3 lookOffset;
    VectorSpace lookOffsetSpace;
    float fieldOfView = 60;
    float fieldOfViewChangeSpeed = 5;
    bool usePhysicsStep = false;
    /// The smoothing time of the position, so larger is slower.
    float speed = 5;
    float lookSpeed = 5;
    bool freezePosition = false;
    bool freezeRotation = false;

    /// Lifts the camera out of colliders on `raycastLayer`.
    bool useRaycast = false;
    int raycastLayer = 0;
    float raycastRadius = 0;

protected:
    void OnCreated() override;
    void OnStarted() override { RefreshInstant(target); }

private:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void Follow(float unscaledSeconds, float scaledSeconds);
    Vec3 CameraPosition(const SceneObject& subject) const;
    Quat RotationTowards(const SceneObject& subject) const;
    Vec3 AdvanceShake(float seconds);
    void ApplyFieldOfView();

    Ref<Camera> camera;
    float targetFieldOfView = 0;
    Vec3 position;
    Quat rotation;
    Vec3 velocity;

    float shakeTime = 0;
    float shakeTimeRemaining = 0;
    float shakeAmplitude = 0;
    float shakeFrequency = 0;
    float shakePriority = 0;
};

}  // namespace sw::KVT
