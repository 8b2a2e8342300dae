#pragma once

#include <optional>
#include <span>

#include "engine/animation/animation_clip.h"

namespace sw {

/// The state machines that an `Animator` plays (docs/animation.md). Parts refer to each other by index.
class AnimatorController final : public Asset, public XmlContent {
public:
    struct Parameter {
        std::string name;
        bool isTrigger = false;
        float initial = 0;
    };
    /// A bit for each parameter.
    using ParameterSet = std::uint64_t;

    /// A number, or the value of a parameter.
    struct Amount {
        float Of(std::span<const float> values) const { return parameter ? values[*parameter] : constant; }

        float constant = 1;
        std::optional<int> parameter;
    };

    struct Condition {
        enum class Test { Set, Clear, Above, Below };
        bool Holds(std::span<const float> values) const;

        int parameter = 0;
        Test test = Test::Set;
        float threshold = 0;
    };

    struct Transition {
        int to = 0;
        std::vector<Condition> conditions;
        /// Those among the conditions.
        ParameterSet triggers = 0;
        /// A share of the state's length.
        std::optional<float> exit;
        float fadeSeconds = 0;
        Ease ease = Ease::Linear;
    };

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        Amount speed;
        /// Those from any state come first.
        std::vector<Transition> transitions;
        /// For each of the clip's tracks, its place in `targets`.
        std::vector<int> trackTargets;
        /// The place of the clip's first event in `events`.
        int firstEvent = 0;
    };

    struct Layer {
        std::string name;
        Amount weight;
        /// Never empty; it starts in the first.
        std::vector<State> states;
    };

    struct StatePlace {
        int layer;
        int state;
    };

    static void Describe(TypeBuilder<AnimatorController>& type);
    void Read(const XmlNode& node) override;

    std::optional<int> FindParameter(std::string_view wanted) const;
    std::optional<int> FindLayer(std::string_view wanted) const;
    std::optional<StatePlace> FindState(std::string_view wanted) const;

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    /// Every animated field, once.
    std::vector<AnimationTarget> targets;
    std::vector<const AnimationEvent*> events;

private:
    void ReadParameter(const XmlNode& node);
    void ReadLayer(const XmlNode& node);
    State ReadState(const XmlNode& node);
    void ReadTransitions(const XmlNode& node, Layer& layer) const;
    Transition ReadTransition(const XmlNode& node, const Layer& layer) const;
    Condition ReadCondition(const std::string& text) const;
    Amount ReadAmount(const XmlNode& node, const char* attribute) const;
    int RequireParameter(std::string_view wanted) const;
};

}  // namespace sw
