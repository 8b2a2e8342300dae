#pragma once

#include <memory>
#include <optional>

#include "engine/render/texture.h"
#include "engine/render/view.h"
#include "engine/render/viewpoint.h"
#include "engine/scene/component.h"

namespace sw {

/// Looks along its object's z axis. Enabled cameras fill the screen in rising `depth`.
class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The first enabled camera that is marked `main`.
    static Ref<Camera> Main();

    /// The screen's width over its height.
    float Aspect() const;
    /// From the near plane through a screen pixel.
    Ray ScreenPointToRay(Vec2 pixel) const;
    /// In pixels, with the depth as z; negative behind the camera.
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 pixelAndDepth) const;
    Viewpoint ViewpointFor(Vec2 pixels) const;
    bool Shows(int layer) const { return (layerMask >> (layer & 31) & 1) != 0; }
    Backdrop GetBackdrop() const;

    /// What it sees now, enabled or not, without the UI. A transparent background stays transparent.
    std::shared_ptr<Texture> RenderToTexture(int width, int height) const;

    bool main = false;
    float depth = 0;
    /// Bit n stands for layer n, of renderers and of lights.
    int layerMask = -1;

    bool orthographic = false;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// Half the visible height.
    float orthographicSize = 5;
    /// A picture narrower than this width over height shows the same width, and more above and below.
    float fitAspect = 0;
    /// With it, that extra height goes below the fitted picture, whose top stays where it is.
    bool fitKeepsTop = false;
    float nearPlane = 0.3f;
    float farPlane = 200;

    /// Otherwise it draws over the cameras before it.
    bool clears = true;
    Color background = Colors::black;
    std::optional<Color> bottomBackground;
    Color glow = Colors::clear;
    Vec2 glowCenter{0.5f, 0.5f};
    float glowRadius = 1;
};

}  // namespace sw
