/*
 * Measures, places and scales objects by the bounds of their enabled renderers, and offers small
 * helpers for pointer tests, destruction, text and the main camera. The sizing methods share one
 * path: measure the world bounds, pick a side, then scale the whole object by one factor. Without
 * an enabled renderer, measuring throws `InvalidOperationError`.
 */
#include "game_framework/core/util/game_util.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"

namespace sw::KVT {
namespace {

Bounds RenderedBounds(const SceneObject& object) {
    // Starts empty rather than as a zero box, which would pull the world's origin into the result.
    std::optional<Bounds> bounds;
    for (const auto& renderer : object.GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsEnabled()) continue;
        if (bounds) {
            bounds->Encapsulate(renderer->WorldBounds());
        } else {
            bounds = renderer->WorldBounds();
        }
    }
    if (!bounds) throw InvalidOperationError(Format("'{0}' has no active renderer to measure.", object.Path()));
    return *bounds;
}

void Resize(SceneObject& object, float size, float wantedSize) {
    // One factor keeps the proportions: a size of 4 and a wanted size of 2 halve the scale. A size
    // of 0 leaves the object as it is, which avoids a division by zero.
    if (size > 0) object.SetLocalScale(object.LocalScale() * (wantedSize / size));
}

}  // namespace

bool GameUtil::IsPointerOverUIElement() {
    const auto events = EventSystem::Current();
    if (!events) return false;
    if (events->IsPointerOverUi()) return true;
    const auto touches = Input::Touches();
    // Of the touches, only the first counts, and only while it begins.
    return !touches.empty() && touches[0].phase == TouchPhase::Began && events->IsFingerOverUi(touches[0].fingerId);
}

void GameUtil::SafeDestroy(Ref<SceneObject> object) {
    if (object) object->Destroy();
}

void GameUtil::SafeDestroy(Ref<Component> component) {
    if (component) component->Destroy();
}

Vec3 GameUtil::GetObjectBoundingBoxSize(const SceneObject& object) {
    return RenderedBounds(object).Size();
}

void GameUtil::PositionObjectOnFloor(SceneObject& object, Vec3 floorPos) {
    const Bounds bounds = RenderedBounds(object);
    // The bottom centre of the bounds, which need not be the object's origin: with the origin at y
    // = 0, the foot at -1 and the floor at 0, the object moves up to 1.
    const Vec3 foot = bounds.Center() - Axis::up * (bounds.Size().y / 2);
    object.SetPosition(object.Position() + floorPos - foot);
}

void GameUtil::SizeObjectToFixedWorldSize(SceneObject& object, float maxWorldSize) {
    SizeObjectToFixedWorldSize(object, Vec3(maxWorldSize));
}

void GameUtil::SizeObjectToFixedWorldSize(SceneObject& object, Vec3 maxWorldSize) {
    const Vec3 size = GetObjectBoundingBoxSize(object);
    // The largest side, with ties going to x, then y. A size of (1, 3, 2) gives axis 1, so only
    // the limit's y is used.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    Resize(object, size[axis], maxWorldSize[axis]);
}

void GameUtil::SizeObjectToFixedWorldSizeXZ(SceneObject& object, float maxWorldSize) {
    const Vec3 size = GetObjectBoundingBoxSize(object);
    Resize(object, std::max(size.x, size.z), maxWorldSize);
}

void GameUtil::SizeObjectToFixedWorldSizeX(SceneObject& object, float maxWorldSize) {
    Resize(object, GetObjectBoundingBoxSize(object).x, maxWorldSize);
}

void GameUtil::SizeObjectToFixedWorldSizeY(SceneObject& object, float maxWorldSize) {
    Resize(object, GetObjectBoundingBoxSize(object).y, maxWorldSize);
}

void GameUtil::SizeObjectToFixedWorldSizeZ(SceneObject& object, float maxWorldSize) {
    Resize(object, GetObjectBoundingBoxSize(object).z, maxWorldSize);
}

std::string GameUtil::CapitlizeFirstLetter(std::string_view text) {
    // Shorter texts come back unchanged; "hELLO" becomes "Hello".
    if (Utf8Length(text) < 2) return std::string(text);
    return ToUpper(Utf8Substring(text, 0, 1)) + ToLower(Utf8Substring(text, 1));
}

std::string GameUtil::PluralString(std::string_view text, int number) {
    return std::string(text) + (number == 1 ? "" : text.ends_with('s') ? "'s" : "s");
}

std::string GameUtil::Ordinal(int num) {
    if (num <= 0) return ToText(num);
    constexpr std::array suffixes{"th", "st", "nd", "rd"};
    const bool isTeen = num % 100 >= 11 && num % 100 <= 13;
    // 11 to 13 take "th" in spite of their last digit: 112 gives "112th", but 22 gives "22nd".
    return ToText(num) + suffixes[isTeen || num % 10 > 3 ? 0 : num % 10];
}

Ref<Camera> CameraUtility::MainCamera() {
    static Ref<Camera> mainCamera;
    // Looks the camera up again once the cached one is gone.
    if (!mainCamera) mainCamera = Camera::Main();
    return mainCamera;
}

}  // namespace sw::KVT
