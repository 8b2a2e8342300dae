#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace sw {
class Camera;
class Image;
class Sprite;
class Text;
class UiRect;
}  // namespace sw

namespace sw::KVT {

/// 3D arrows that turn towards world targets, one for each request, each with its own completion test and action.
/// Distances and directions are measured from the help arrow's own object.
class HelpArrow : public Component {
public:
    using Test = std::function<bool()>;
    using Action = std::function<void()>;

    struct ArrowTarget {
        std::string id;
        Ref<SceneObject> target;
        Test isComplete;
        Action onComplete;
        Ref<SceneObject> arrow;
        /// Its action has run; it goes in this late step.
        bool isDone = false;
    };

    static void Describe(TypeBuilder<HelpArrow>& type);

    /// Does nothing for an id already requested, also in this frame. Without `complete`, the request is done when the
    /// local player comes within 1 of `target`. `callback` runs once, when it is done.
    static void Show(const std::string& id, Ref<SceneObject> target, Test complete = {},
                     std::optional<Color> color = {}, Action callback = {});

    static inline Ref<HelpArrow> instance;

    Ref<SceneObject> helperArrow;
    float disappearRadius = 3;
    std::vector<ArrowTarget> targets;
    std::vector<ArrowTarget> toAdd;

protected:
    void OnCreated() override;
    void OnLateFrame() override;
};

/// A screen marker that follows a world target, tells its distance from the local player and sticks to the screen's
/// edge while the target is off screen: behind the camera too, on the side where it lies.
class UILocationMarker : public Component {
public:
    static void Describe(TypeBuilder<UILocationMarker>& type);

    void Refresh(Ref<SceneObject> newTarget, const std::string& text, std::shared_ptr<Sprite> sprite = {},
                 std::optional<Color> backgroundColor = {});

    Ref<SceneObject> target;
    Ref<SceneObject> baseIcon;
    Ref<SceneObject> distanceMessage;
    Ref<Text> message;
    Ref<Text> distance;
    Ref<Image> icon;
    Ref<Image> background;
    float heightOffset = 2.4f;
    /// In screen pixels, from every edge.
    float borderSize = 32;
    Ref<Camera> cam;

protected:
    void OnStarted() override;
    void OnFrame() override;
};

/// Makes markers from a template. The caller destroys a marker's object when it is no longer wanted.
class UILocationMarkers : public Component {
public:
    static void Describe(TypeBuilder<UILocationMarkers>& type);

    Ref<UILocationMarker> AddMarker(Ref<SceneObject> target, const std::string& message,
                                    std::shared_ptr<Sprite> icon = {}, std::optional<Color> backgroundColor = {});

    static inline Ref<UILocationMarkers> instance;

    Ref<UILocationMarker> templateMarker;

protected:
    void OnCreated() override;
};

}  // namespace sw::KVT
