/*
 * Picks the lights that one camera's view is lit by. Gathering starts from a neutral sun and
 * ambient light, then walks the live lights in document order and lets the first of each kind
 * replace its part, while point lights fill a fixed number of slots.
 */
#include "engine/render/light.h"

#include "engine/render/camera.h"
#include "engine/render/live_components.h"

namespace sw {
namespace {

constexpr Lighting neutral{.toSun = {-0.42f, 0.68f, -0.6f},
                           .sun = {0.62f, 0.59f, 0.52f},
                           .sky = {0.52f, 0.54f, 0.62f},
                           .ground = {0.3f, 0.26f, 0.4f}};

}  // namespace

void Light::Describe(TypeBuilder<Light>& type) {
    type.Base<Component>();
    type.Field("kind", &Light::kind);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("range", &Light::range);
    type.Field("groundColor", &Light::groundColor);
}

Lighting Light::Gather(const Camera& camera, const Viewpoint& viewpoint) {
    Lighting lighting = neutral;
    bool hasSun = false;
    bool hasAmbient = false;
    for (const Ref<Light>& light : LiveComponents<Light>()) {
        if (!camera.Shows(light->Object().layer)) continue;
        const auto scaled = [&](Color color) { return Vec3(color.r, color.g, color.b) * light->intensity; };
        const Vec3 place = light->Object().Position();
        // The flag is set by the first directional light even if its intensity is 0, so a dark sun
        // replaces the neutral one and later suns are ignored.
        if (light->kind == LightKind::Directional && !std::exchange(hasSun, true)) {
            lighting.toSun = -light->Object().Forward();
            lighting.sun = scaled(light->color);
        } else if (light->kind == LightKind::Ambient && !std::exchange(hasAmbient, true)) {
            lighting.sky = scaled(light->color);
            lighting.ground = scaled(light->groundColor);
        } else if (light->kind == LightKind::Point && lighting.pointCount < Lighting::maxPointLights &&
                   light->range > 0 && viewpoint.Sees({place - light->range, place + light->range})) {
            // The range is stored inverted, so 10 becomes 0.1; the test for a range above 0 keeps
            // this division valid.
            lighting.pointPlaces[lighting.pointCount] = {place, 1 / light->range};
            lighting.pointColors[lighting.pointCount++] = scaled(light->color);
        }
    }
    return lighting;
}

}  // namespace sw
