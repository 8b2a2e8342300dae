#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game_framework/core/singletons.h"

namespace sw {
class BoxCollider;
class Camera;
class UiRect;
}  // namespace sw

namespace sw::KVT {

/// Moves the main camera between named anchors, at once or smoothly, and keeps it on the active one.
class SimpleCameraManager : public Component {
public:
    using Callback = std::function<void()>;

    /// An anchor: only its camera's pose is used, and the camera is switched off.
    struct Config {
        static void Describe(TypeBuilder<Config>& type);

        std::string id;
        Ref<Camera> camera;
    };

    static void Describe(TypeBuilder<SimpleCameraManager>& type);

    /// An id that matches no anchor leaves none active, and the camera stays where it is. `callback` runs on arrival,
    /// before this returns when there is no transition.
    void SetActiveCamera(const std::string& id, float transitionTime = 0, Callback callback = {});
    void ForceCameraPositionUpdate();
    /// Does not switch `camera` off.
    void UpdateCamera(const std::string& id, Ref<Camera> camera);

    static inline Ref<SimpleCameraManager> instance;

    Ref<Camera> mainCamera;
    std::vector<Config> cameras;
    /// Index into `cameras`; -1 for none.
    int activeConfig = -1;
    bool transitioning = false;

protected:
    void OnCreated() override;
    void OnPhysicsStep() override;

private:
    Config* Active();
};

/// Keeps an orthographic camera's visible width at 40 x `aspect` units whatever the screen's shape.
class OrthographicCameraWidth : public Component {
public:
    static void Describe(TypeBuilder<OrthographicCameraWidth>& type);

    float aspect = 1;
    Ref<Camera> cam;

protected:
    void OnCreated() override;
    void OnFrame() override;
};

/// A top-down view that the player drags over the ground, which coasts after release, zooms by pinching and can fly
/// to a point. Ground rays hit only `layer`, except the re-anchoring at the end of a flight, which hits layer 13.
class SimplePanningCamera : public Component {
public:
    static void Describe(TypeBuilder<SimplePanningCamera>& type);

    /// Flies so that the ground point at the centre of the view comes to `pos`.
    void MoveTo(Vec3 pos, bool allowOverride = true);
    /// The same, zooming to size 6 on the way.
    void MoveToAndZoom(Vec3 pos);
    void AutoZoomOut() { autoZooming = true; }
    void testmove() { MoveTo({5, 0, 12}, true); }
    /// `v` inside `limits` on the axes that `movementMask` enables.
    Vec3 Limit(Vec3 v) const;

    static inline Ref<SimplePanningCamera> instance;

    int layer = 0;
    Ref<BoxCollider> limits;
    bool allowPanning = true;
    Vec3 movementMask{0};
    float elasticity = 24;
    float brakingSpeed = 5;
    bool allowPinchZoom = false;
    float zoomSensitivity = 1;
    float zoomMin = 5;
    float zoomMax = 18;
    float zoomDefault = 15;
    Vec3 extraMotion{0};
    Ref<Camera> camera;
    bool mouseDown = false;
    float lastZoom = 0;
    float startOrthoSize = 0;
    bool autoMoving = false;
    bool autoMovingZoom = false;
    Vec3 moveTarget{0};
    Vec3 mouseDownPos{0};
    Vec3 capturePos{0};
    bool autoZooming = false;
    bool firstMultiTouch = true;
    float firstMultiTouchDistance = 0;
    bool lastFrameMouseDown = false;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    std::optional<Vec3> GroundUnder(Vec2 pixel, int groundLayer) const;
    /// Where a flight to `pos` ends: the camera's height, offset by the ground point at the centre of the view.
    Vec3 FlightTarget(Vec3 pos) const;
    /// Returns whether the frame's step ends.
    bool Fly(float dt);
    void Pinch();
    void Drag(float dt);
};

/// An on-screen joystick that appears under the finger and reports the stick in the unit square.
class SimpleUIJoystick : public SafeInstancedComponent<SimpleUIJoystick> {
public:
    static void Describe(TypeBuilder<SimpleUIJoystick>& type);

    Vec2 JoystickPosition() const { return {dt.x, dt.y}; }
    bool IsActive() const { return mouseDown; }
    /// Places the knob from `dt`; `pos` does not enter the placement.
    void MoveHandle(Vec2 pos);

    bool useUI = true;
    Ref<UiRect> root;
    Ref<UiRect> area;
    Ref<UiRect> handle;
    Event<> onBeginMovement;
    Event<> onEndMovement;
    /// Not a frame time: the stick's value, x and y in -1..1.
    Vec3 dt{0};
    Vec3 mouseDownPos{0};
    bool mouseDown = false;

protected:
    void OnStarted() override;
    void OnEnabled() override { mouseDown = false; }
    /// Forgets the stick too, so that a later touch does not move the player with an old value.
    void OnDisabled() override;
    void OnFrame() override;

private:
    void ShowArea(bool shown) const;
};

}  // namespace sw::KVT
