/*
 * Keeps a main camera on named anchor poses, fits an orthographic size to the screen's shape, pans
 * and zooms a top-down view, and turns a press into a stick value. The anchor manager blends in
 * animation callbacks and snaps in the physics step, and `transitioning` keeps the second out of
 * the first. In the panning camera a flight takes the whole frame; otherwise automatic zoom comes
 * first, then a pinch or a drag, then coasting inside the limits. Drags and flights share
 * `mouseDownPos` and `capturePos`, the grabbed ground point and the camera position that belongs
 * to it.
 */
#include "game_framework/model/world/cameras.h"

#include <algorithm>

#include "base/clock.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/core/util/game_util.h"

namespace sw::KVT {
namespace {

constexpr float groundRayLength = 100;
constexpr int flightEndLayer = 13;

float FrameSeconds() {
    return static_cast<float>(Clock::DeltaTime());
}

}  // namespace

void SimpleCameraManager::Config::Describe(TypeBuilder<Config>& type) {
    type.Field("id", &Config::id);
    type.Field("camera", &Config::camera);
}

void SimpleCameraManager::Describe(TypeBuilder<SimpleCameraManager>& type) {
    type.Base<Component>();
    type.Field("mainCamera", &SimpleCameraManager::mainCamera);
    type.Field("cameras", &SimpleCameraManager::cameras);
    type.Action("SetActiveCamera", &SimpleCameraManager::SetActiveCamera);
    type.Action("ForceCameraPositionUpdate", &SimpleCameraManager::ForceCameraPositionUpdate);
}

void SimpleCameraManager::OnCreated() {
    instance = this;
    activeConfig = cameras.empty() ? -1 : 0;
    for (const Config& config : cameras) {
        if (config.camera) config.camera->SetEnabled(false);
    }
}

// The bounds check covers -1 and an index left over from a longer `cameras`. The pointer goes into
// the vector, so it must not be kept across a change of its size.
SimpleCameraManager::Config* SimpleCameraManager::Active() {
    return activeConfig >= 0 && activeConfig < std::ssize(cameras) ? &cameras[static_cast<std::size_t>(activeConfig)]
                                                                   : nullptr;
}

void SimpleCameraManager::SetActiveCamera(const std::string& id, float transitionTime, Callback callback) {
    const auto found = std::ranges::find(cameras, id, &Config::id);
    activeConfig = found == cameras.end() ? -1 : static_cast<int>(found - cameras.begin());
    if (transitionTime == 0) {
        ForceCameraPositionUpdate();
        if (callback) callback();
        return;
    }
    if (!mainCamera) return;
    transitioning = true;
    const Vec3 startPosition = mainCamera->Object().Position();
    const Quat startRotation = mainCamera->Object().Rotation();
    SimpleAnimation::Animate(
        transitionTime, 0, TimeStep::SMOOTH,
        WhileAlive(this,
                   [this, startPosition, startRotation](float t) {
                       // The anchor is looked up on every step, so one that moves is still
                       // followed: from x 0, with the anchor now at 10, a `t` of 0.5 gives 5.
                       const Config* anchor = Active();
                       if (!anchor || !anchor->camera || !mainCamera) return;
                       const float step = std::clamp(t, 0.0f, 1.0f);
                       const SceneObject& target = anchor->camera->Object();
                       mainCamera->Object().SetPosition(startPosition + (target.Position() - startPosition) * step);
                       mainCamera->Object().SetRotation(Slerp(startRotation, target.Rotation(), t));
                   }),
        WhileAlive(this, [this, callback = std::move(callback)] {
            // Cleared before the callback, so that a callback which starts another transition
            // leaves the flag set.
            transitioning = false;
            if (callback) callback();
        }));
}

void SimpleCameraManager::ForceCameraPositionUpdate() {
    const Config* anchor = Active();
    if (!anchor || !anchor->camera || !mainCamera) return;
    mainCamera->Object().SetPosition(anchor->camera->Object().Position());
    mainCamera->Object().SetRotation(anchor->camera->Object().Rotation());
}

void SimpleCameraManager::UpdateCamera(const std::string& id, Ref<Camera> camera) {
    for (Config& config : cameras) {
        if (config.id == id) {
            config.camera = camera;
            return;
        }
    }
}

void SimpleCameraManager::OnPhysicsStep() {
    if (!transitioning) ForceCameraPositionUpdate();
}

void OrthographicCameraWidth::Describe(TypeBuilder<OrthographicCameraWidth>& type) {
    type.Base<Component>();
    type.Field("aspect", &OrthographicCameraWidth::aspect);
}

void OrthographicCameraWidth::OnCreated() {
    cam = Object().GetComponent<Camera>();
}

void OrthographicCameraWidth::OnFrame() {
    const Ref<Camera> main = CameraUtility::MainCamera();
    if (!cam || !main || main->Aspect() <= 0) return;
    // The size is half the visible height: with `aspect` 1 on a 2:1 screen it is 10, so the view
    // is 20 high and 40 wide.
    cam->orthographicSize = aspect / main->Aspect() * 20;
}

void SimplePanningCamera::Describe(TypeBuilder<SimplePanningCamera>& type) {
    type.Base<Component>();
    type.Field("layer", &SimplePanningCamera::layer);
    type.Field("limits", &SimplePanningCamera::limits);
    type.Field("allowPanning", &SimplePanningCamera::allowPanning);
    type.Field("movementMask", &SimplePanningCamera::movementMask);
    type.Field("elasticity", &SimplePanningCamera::elasticity);
    type.Field("brakingSpeed", &SimplePanningCamera::brakingSpeed);
    type.Field("allowPinchZoom", &SimplePanningCamera::allowPinchZoom);
    type.Field("zoomSensitivity", &SimplePanningCamera::zoomSensitivity);
    type.Field("zoomMin", &SimplePanningCamera::zoomMin);
    type.Field("zoomMax", &SimplePanningCamera::zoomMax);
    type.Field("zoomDefault", &SimplePanningCamera::zoomDefault);
    type.Action("MoveTo", &SimplePanningCamera::MoveTo);
    type.Action("AutoZoomOut", &SimplePanningCamera::AutoZoomOut);
    type.Action("testmove", &SimplePanningCamera::testmove);
}

void SimplePanningCamera::OnCreated() {
    instance = this;
    camera = Object().GetComponent<Camera>();
    if (camera) startOrthoSize = camera->orthographicSize;
}

// A masked-out axis keeps the caller's value, so the camera's height need not lie inside the box.
// With a mask of (1, 0, 1) and a box that ends at x 10, (14, 20, 3) becomes (10, 20, 3) if z 3 is
// inside.
Vec3 SimplePanningCamera::Limit(Vec3 v) const {
    const Vec3 inside = limits ? limits->ClosestPoint(v) : v;
    return {movementMask.x == 0 ? v.x : inside.x, movementMask.y == 0 ? v.y : inside.y,
            movementMask.z == 0 ? v.z : inside.z};
}

std::optional<Vec3> SimplePanningCamera::GroundUnder(Vec2 pixel, int groundLayer) const {
    if (!camera) return std::nullopt;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(pixel), groundRayLength, LayerMask::Of(groundLayer));
    return hit ? std::optional(hit->point) : std::nullopt;
}

// A tilted camera looks at ground ahead of itself, so it has to stop short of `pos`. From (0, 20,
// -10), with (0, 0, 0) at the centre of the view, the offset is (0, 0, 10), and a flight to (5, 0,
// 12) ends at (5, 20, 2). Without a ground hit the camera ends straight above `pos`.
Vec3 SimplePanningCamera::FlightTarget(Vec3 pos) const {
    const Vec3 here = Object().Position();
    Vec3 offset{0};
    if (const auto centre = GroundUnder(Screen::Size() * 0.5f, layer))
        offset = {centre->x - here.x, 0, centre->z - here.z};
    return {pos.x - offset.x, here.y, pos.z - offset.z};
}

void SimplePanningCamera::MoveTo(Vec3 pos, bool allowOverride) {
    if (!allowOverride && autoMoving) return;
    moveTarget = FlightTarget(pos);
    autoMoving = true;
    autoMovingZoom = false;
    autoZooming = false;
}

void SimplePanningCamera::MoveToAndZoom(Vec3 pos) {
    if (autoMoving) return;
    moveTarget = FlightTarget(pos);
    autoMoving = true;
    autoMovingZoom = true;
    autoZooming = false;
}

bool SimplePanningCamera::Fly(float dt) {
    if (!autoMoving) return false;
    SceneObject& self = Object();
    // Covers a share of the remaining way, so the flight slows toward its end: 0.07 for a frame of
    // 0.02 s, and at most 0.1 for slow frames.
    const float f = std::clamp(std::min(dt * 3.5f, 0.1f), 0.0f, 1.0f);
    self.SetPosition(self.Position() + (moveTarget - self.Position()) * f);
    if (autoMovingZoom && camera)
        camera->orthographicSize += (6 - camera->orthographicSize) * std::clamp(dt, 0.0f, 1.0f);
    // Steps that shrink with the distance would only creep up on the target, so the flight ends
    // within one unit of it, without a jump.
    if (glm::length(moveTarget - self.Position()) < 1) {
        autoMoving = false;
        // Re-anchors the drag, so that a button still held after the flight pulls from here and
        // not from where it was pressed.
        if (const auto hit = GroundUnder(Input::MousePosition(), flightEndLayer)) {
            mouseDownPos = *hit;
            capturePos = self.Position();
        }
    }
    return true;
}

void SimplePanningCamera::Pinch() {
    const auto touches = Input::Touches();
    const Vec2 screen = Screen::Size();
    const float a = glm::length(touches[0].position / screen - touches[1].position / screen);
    if (firstMultiTouch) {
        firstMultiTouch = false;
        firstMultiTouchDistance = a;
        lastZoom = 0;
    }
    const float change = a - firstMultiTouchDistance;
    if (camera) {
        // `change` counts from the start of the pinch, so the part already applied comes off:
        // distances of 0.2, 0.3 and 0.35 give changes of 0, 0.1 and 0.15, and steps of 0, 0.1 and
        // 0.05.
        camera->orthographicSize =
            std::clamp(camera->orthographicSize + (change - lastZoom) * zoomSensitivity, zoomMin, zoomMax);
    }
    lastZoom = change;
}

void SimplePanningCamera::Drag(float dt) {
    firstMultiTouch = true;
    SceneObject& self = Object();
    if (Input::MouseDown() && !GameUtil::IsPointerOverUIElement()) {
        if (const auto hit = GroundUnder(Input::MousePosition(), layer)) {
            mouseDownPos = *hit;
            capturePos = self.Position();
            mouseDown = true;
        }
    }
    if (mouseDown && !Input::MouseHeld()) mouseDown = false;
    if (allowPanning && mouseDown) {
        extraMotion = Vec3(0);
        if (const auto hit = GroundUnder(Input::MousePosition(), layer)) {
            const Vec3 d = (*hit - mouseDownPos) * movementMask;
            const Vec3 target = Limit(capturePos - d);
            // Eases toward the target: pulling the ground from x 2 to 5 with the camera at 0 sets
            // the target to -3, and a frame of 0.02 s at elasticity 24 covers 0.48 of the way, to
            // -1.44.
            self.SetPosition(self.Position() + (target - self.Position()) * std::clamp(dt * elasticity, 0.0f, 1.0f));
            // The camera has moved, so the same pixel now lies over other ground; without a new
            // anchor the camera's own motion would count as the pointer's in the next frame.
            if (const auto again = GroundUnder(Input::MousePosition(), layer)) mouseDownPos = *again;
            capturePos = Limit(capturePos - d);
        }
        lastFrameMouseDown = true;
        return;
    }
    if (!allowPanning) mouseDown = false;
    // The way still left to `capturePos` at release becomes the coasting motion: -3 less -1.44
    // gives -1.56.
    if (lastFrameMouseDown) extraMotion = capturePos - self.Position();
    lastFrameMouseDown = false;
}

void SimplePanningCamera::OnFrame() {
    const float dt = FrameSeconds();
    if (Fly(dt)) return;
    if (autoZooming && camera) {
        // Aims half a unit past `zoomDefault`, since easing toward the value itself would creep up
        // on it and might not pass the test below.
        camera->orthographicSize += (zoomDefault + 0.5f - camera->orthographicSize) * std::clamp(dt, 0.0f, 1.0f);
        if (camera->orthographicSize >= zoomDefault) {
            camera->orthographicSize = zoomDefault;
            autoZooming = false;
        }
    }
    if (allowPinchZoom && Input::Touches().size() >= 2) {
        Pinch();
    } else {
        Drag(dt);
    }
    SceneObject& self = Object();
    // Runs after a drag as well, where `extraMotion` is zero, so the limits hold on every frame
    // without a flight.
    self.SetPosition(Limit(self.Position() + extraMotion * dt * elasticity));
    extraMotion *= 1 - dt * brakingSpeed;
}

void SimpleUIJoystick::Describe(TypeBuilder<SimpleUIJoystick>& type) {
    type.Base<Component>();
    type.Field("useUI", &SimpleUIJoystick::useUI);
    type.Field("root", &SimpleUIJoystick::root);
    type.Field("area", &SimpleUIJoystick::area);
    type.Field("handle", &SimpleUIJoystick::handle);
    type.Field("onBeginMovement", &SimpleUIJoystick::onBeginMovement);
    type.Field("onEndMovement", &SimpleUIJoystick::onEndMovement);
}

void SimpleUIJoystick::ShowArea(bool shown) const {
    if (area) area->Object().SetActive(shown);
}

void SimpleUIJoystick::OnStarted() {
    if (useUI) ShowArea(false);
}

void SimpleUIJoystick::OnDisabled() {
    ShowArea(false);
    mouseDown = false;
    dt = Vec3(0);
}

void SimpleUIJoystick::OnFrame() {
    const Vec2 pointer = Input::MousePosition();
    if (Input::MouseDown() && !GameUtil::IsPointerOverUIElement() && !mouseDown) {
        mouseDown = true;
        if (useUI) ShowArea(true);
        onBeginMovement.Raise();
        mouseDownPos = Vec3(pointer, 0);
        // The joystick shows up under the finger.
        if (useUI && root) root->SetAt(root->At() + root->FromScreen(pointer));
    }
    if (!mouseDown) return;
    if (Input::MouseUp()) {
        mouseDown = false;
        if (useUI) ShowArea(false);
        // Raised before the stick is cleared, so listeners can still read its last value, though
        // `IsActive()` is already false.
        onEndMovement.Raise();
        dt = Vec3(0);
        return;
    }
    Vec3 v = Vec3(pointer, 0) - mouseDownPos;
    // The travel is a quarter of the frame's width on the screen.
    const float q = root ? root->ScreenRect().Size().x * 0.25f : 0;
    if (q <= 0) return;
    // Shortens the travel without turning it: with `q` at 100, an offset of (300, 400) becomes
    // (60, 80), and the stick reads (0.6, 0.8).
    if (glm::length(v) > q) v = Normalized(v) * q;
    dt = {std::clamp(v.x / q, -1.0f, 1.0f), std::clamp(v.y / q, -1.0f, 1.0f), v.z};
    if (useUI) MoveHandle({dt.x, dt.y});
}

void SimpleUIJoystick::MoveHandle(Vec2) {
    if (!handle || !root) return;
    const float width = root->Size().x;
    // The width scales both axes, so the knob's reach is a circle: at 200 wide, a full push moves
    // it by 100.
    handle->SetAt({dt.x * width * 0.5f, dt.y * width * 0.5f});
}

}  // namespace sw::KVT
