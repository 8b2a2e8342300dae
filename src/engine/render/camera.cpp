/*
 * Turns a camera's settings and its object's pose into a `Viewpoint` for a picture of a given
 * size. `ViewpointFor` holds the projection arithmetic, and the conversions between pixels and the
 * world call it afresh with the screen's present size, so they follow a resized window at once.
 * `Graphics` takes the viewpoint and the backdrop from here to draw, and `RenderToTexture` goes
 * through it for a picture of its own size.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/graphics.h"
#include "engine/render/live_components.h"

namespace sw {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Base<Component>();
    type.Field("main", &Camera::main);
    type.Field("depth", &Camera::depth);
    type.Field("layerMask", &Camera::layerMask);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("fitAspect", &Camera::fitAspect);
    type.Field("fitKeepsTop", &Camera::fitKeepsTop);
    type.Field("nearPlane", &Camera::nearPlane);
    type.Field("farPlane", &Camera::farPlane);
    type.Field("clears", &Camera::clears);
    type.Field("background", &Camera::background);
    type.Field("bottomBackground", &Camera::bottomBackground);
    type.Field("glow", &Camera::glow);
    type.Field("glowCenter", &Camera::glowCenter);
    type.Field("glowRadius", &Camera::glowRadius);
}

Ref<Camera> Camera::Main() {
    static Ref<Camera> known;
    // The last answer stands for as long as it is marked and enabled, so another camera marked
    // `main` takes over only after that.
    if (known && known->main && known->IsActiveAndEnabled()) return known;
    const auto& cameras = LiveComponents<Camera>();
    const auto found = std::ranges::find_if(cameras, [](const auto& camera) { return camera->main; });
    return known = found != cameras.end() ? *found : nullptr;
}

float Camera::Aspect() const {
    return Screen::Size().x / Screen::Size().y;
}

Viewpoint Camera::ViewpointFor(Vec2 pixels) const {
    const float aspect = pixels.x / pixels.y;
    // Half the height, measured at the near plane for perspective, since `glm::frustum` takes its
    // sides there.
    const float fitted = orthographic ? orthographicSize : nearPlane * std::tan(glm::radians(fieldOfView) / 2);
    // With `fitAspect` 1.6, a picture of 800x1000 has aspect 0.8, so an `orthographicSize` of 5
    // gives a height of 10 and a width of 8, which is 5 * 1.6. A `fitAspect` of 0 leaves the
    // factor at 1.
    const float height = std::max(1.0f, fitAspect / aspect) * fitted;
    const float width = height * aspect;
    Mat4 projection = orthographic ? glm::ortho(-width, width, -height, height, nearPlane, farPlane)
                                   : glm::frustum(-width, width, -height, height, nearPlane, farPlane);
    // Moved up on the screen by what is shown more, so that the fitted picture's top stays at the top. The shift is
    // made after the projection, where it is the same for orthographic and perspective views.
    if (fitKeepsTop) projection = glm::translate(Mat4(1), Vec3(0, 1 - fitted / height, 0)) * projection;
    return {Object().Position(), Object().Rotation(), projection, pixels};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    const Viewpoint viewpoint = ViewpointFor(Screen::Size());
    // Two depths of one pixel give the direction, which also holds for orthographic views, where
    // rays do not spread from the camera's position.
    const Vec3 origin = viewpoint.FromPixels({pixel, nearPlane});
    return {origin, Normalized(viewpoint.FromPixels({pixel, farPlane}) - origin)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    return ViewpointFor(Screen::Size()).ToPixels(point);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 pixelAndDepth) const {
    return ViewpointFor(Screen::Size()).FromPixels(pixelAndDepth);
}

Backdrop Camera::GetBackdrop() const {
    // A wider window shows more to the sides, and must not blow the glow up.
    const float shrink = fitAspect > 0 ? std::min(fitAspect / Aspect(), 1.0f) : 1;
    return {background, bottomBackground.value_or(background), glow, glowCenter, glowRadius * shrink};
}

std::shared_ptr<Texture> Camera::RenderToTexture(int width, int height) const {
    auto texture = std::make_shared<Texture>(width, height);
    // The capture also forgets the shown frame, so the next `DrawChangedFrame` draws even if
    // nothing changed.
    texture->SetPixels(Graphics::Capture(*this, {width, height}).pixels);
    return texture;
}

}  // namespace sw
