/*
 * Holds plain data about how screen elements appear and disappear: a component owns one base layer
 * and a list of further ones, and each layer has its own elements and timing settings. The enums
 * used by these records are described at the end, outside the class.
 */
#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/scene/component.h"

namespace sw {
// A forward declaration is enough for the reference held below; the source file includes the full
// type.
class Animator;
}

namespace sw::Game {

/// Records how the elements of a screen should come and go, for whoever authors its animator. It does nothing at run
/// time.
class AutomaticAnimation : public Component {
public:
    enum class AnimType { SCALE, SLIDE, ROT_SCALE, ROTATE };
    enum class LayerType { BOOL_TOGGLE_DEFAULT_HIDE, BOOL_TOGGLE_DEFAULT_SHOW, IDLE_ANIMATION, RESERVED };
    enum class EventType { SHOW, HIDE, IDLE_STATIC, IDLE_ANIMATED };

    struct Element {
        static void Describe(TypeBuilder<Element>& type);

        // The default argument lets an element be made with no arguments, and `explicit` keeps a
        // bare number from turning into one. Its delay then starts at 0, not at the layer's
        // `defaultShowDelay` of 0.25.
        explicit Element(float delaySeconds = 0) : delay(delaySeconds) {}

        Ref<SceneObject> element;
        AnimType animType = AnimType::SCALE;
        float delay;
        bool foldedOut = false;
    };

    /// In seconds and degrees.
    struct LayerSettings {
        static void Describe(TypeBuilder<LayerSettings>& type);

        float defaultShowDelay = 0.25f;
        float defaultHideDelay = 0.1f;
        float defaultShowDuration = 0.5f;
        float defaultHideDuration = 0.25f;
        // Half a turn; the sign gives the direction.
        float defaultRotationAmount = -180;
        float defaultOverscaleAmount = 1.25f;
    };

    struct Layer {
        static void Describe(TypeBuilder<Layer>& type);

        std::string name;
        LayerType layerType = LayerType::BOOL_TOGGLE_DEFAULT_HIDE;
        /// The animator's parameter that toggles the layer.
        std::string parameterName;
        std::vector<Element> elements;
        LayerSettings settings;
        bool foldedOut = false;
    };

    static void Describe(TypeBuilder<AutomaticAnimation>& type);

    // Layers added to `layers` start with an empty name instead.
    AutomaticAnimation() { baseLayer.name = "Base Layer"; }

    Ref<Animator> animator;
    Layer baseLayer;
    std::vector<Layer> layers;
    bool showBaseLayer = true;
    bool showCustomLayers = false;
};

// The enumerators are repeated by hand, so a new one has to be added both in its enum and here.
SW_DESCRIBE_ENUM(AutomaticAnimation::AnimType, SCALE, SLIDE, ROT_SCALE, ROTATE)
SW_DESCRIBE_ENUM(AutomaticAnimation::LayerType, BOOL_TOGGLE_DEFAULT_HIDE, BOOL_TOGGLE_DEFAULT_SHOW, IDLE_ANIMATION,
                 RESERVED)
SW_DESCRIBE_ENUM(AutomaticAnimation::EventType, SHOW, HIDE, IDLE_STATIC, IDLE_ANIMATED)

}  // namespace sw::Game
