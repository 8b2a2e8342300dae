#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/camera.h"

namespace sw::KVT {

class GameUtil {
public:
    /// False without an event system.
    static bool IsPointerOverUIElement();

    /// At the end of the frame. What is already gone is ignored.
    static void SafeDestroy(Ref<SceneObject> object);
    static void SafeDestroy(Ref<Component> component);

    // These measure the world-aligned box around the active renderers on and below the object. Without any, they throw
    // `InvalidOperationError` and change nothing. Sizing keeps the proportions, and does nothing for a size of 0.
    static Vec3 GetObjectBoundingBoxSize(const SceneObject& object);
    /// Also centres the box over `floorPos`.
    static void PositionObjectOnFloor(SceneObject& object, Vec3 floorPos);
    static void SizeObjectToFixedWorldSize(SceneObject& object, float maxWorldSize);
    /// By the limit of the box's longest axis; of equal ones, the first.
    static void SizeObjectToFixedWorldSize(SceneObject& object, Vec3 maxWorldSize);
    static void SizeObjectToFixedWorldSizeXZ(SceneObject& object, float maxWorldSize);
    static void SizeObjectToFixedWorldSizeX(SceneObject& object, float maxWorldSize);
    static void SizeObjectToFixedWorldSizeY(SceneObject& object, float maxWorldSize);
    static void SizeObjectToFixedWorldSizeZ(SceneObject& object, float maxWorldSize);

    /// "hELLO" gives "Hello"; a single character stays as it is.
    static std::string CapitlizeFirstLetter(std::string_view text);
    /// "coins", "boss's".
    static std::string PluralString(std::string_view text, int number);
    static std::string Ordinal(int num);

    /// A debugging label of the authoring tools, which a running game has none of: it does nothing.
    static void GizmoString(std::string_view /*text*/, Vec3 /*worldPos*/, int /*fontSize*/ = 50,
                            std::optional<Color> = {}) {}
};

class CameraUtility {
public:
    /// Kept until it is destroyed, even if another becomes the main one.
    static Ref<Camera> MainCamera();
};

}  // namespace sw::KVT
