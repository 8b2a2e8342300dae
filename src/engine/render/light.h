#pragma once

#include "base/enum.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace sw {

class Camera;
class Viewpoint;

enum class LightKind { Directional, Point, Ambient };
SW_DESCRIBE_ENUM(LightKind, Directional, Point, Ambient)

/// Of the lights on its layers a camera uses the first directional one, the first ambient one and the first four
/// point lights that reach into view. A neutral one stands in for each of the first two kinds.
class Light : public Component {
public:
    static void Describe(TypeBuilder<Light>& type);

    static Lighting Gather(const Camera& camera, const Viewpoint& viewpoint);

    /// A directional light shines along its object's z axis.
    LightKind kind = LightKind::Point;
    Color color;
    float intensity = 1;
    /// Where a point light has faded to nothing.
    float range = 10;
    /// An ambient light's colour from below; `color` comes from above.
    Color groundColor = Colors::grey;
};

}  // namespace sw
