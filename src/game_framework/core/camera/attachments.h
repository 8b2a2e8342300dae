#pragma once

#include "engine/render/camera.h"

namespace sw::KVT {

/// Turns its object to face the same way as a camera.
class Billboard : public Component {
public:
    static void Describe(TypeBuilder<Billboard>& type);

    /// Uses `overrideCamera` in place of the main camera.
    bool specifyCamera = false;
    Ref<Camera> overrideCamera;

private:
    void OnLateFrame() override;

    Ref<Camera> camera;
};

/// Keeps its object at the offset from another that it had at the start.
class HoverAbove : public Component {
public:
    static void Describe(TypeBuilder<HoverAbove>& type);

    Ref<SceneObject> hoverTransform;
    bool keepOrientation = true;

protected:
    void OnStarted() override;

private:
    void OnLateFrame() override;

    Vec3 positionOffset;
    Quat orientation;
};

}  // namespace sw::KVT
