#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sw::Game {

/// Turns its object about its own x, y and z axes, in this order. A rate of 1 is -55 degrees a second.
class Rotate : public Component {
public:
    static void Describe(TypeBuilder<Rotate>& type);

    float x = 0;
    float y = 0;
    float z = 0;

private:
    void OnFrame() override;
};

/// Between shakes it pins its object to where it was created, so keep it off a camera that travels.
class CameraShake : public Component {
public:
    static void Describe(TypeBuilder<CameraShake>& type);

    /// The one created last.
    static inline Ref<CameraShake> myCameraShake;

    /// `shakePwr` is the longest vertical step of a frame, in world units. The steps add up.
    void ShakeCamera(float shakePwr, float shakeDur);

    float shakeTimer = 0;
    float shakeAmount = 0;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;

    Vec3 startPos;
};

/// Starts its object's animator half way through a state, to put it out of step with its like.
class AnimatorOffset : public Component {
public:
    static void Describe(TypeBuilder<AnimatorOffset>& type);

    /// Empty for the state that the animator is in.
    std::string animName;

protected:
    void OnStarted() override;
};

}  // namespace sw::Game
