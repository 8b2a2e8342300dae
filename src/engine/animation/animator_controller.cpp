/*
 * Builds a controller from XML: parameters, layers of states, and the transitions between them.
 * Names are resolved to indices while reading, so parameters must be read before layers, and all
 * states of a layer before its transitions. States from all layers share one list of targets and
 * one list of events, into which each state keeps indices. Condition::Holds later tests a
 * parameter's value by its index.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/parse.h"
#include "base/text.h"
#include "base/type_builder.h"
#include "engine/animation/attributes.h"
#include "engine/assets/field_reader.h"

namespace sw {
namespace {

// Gives the position of the first item with that name, which is what the rest of the controller
// stores in place of names.
template <class Item>
std::optional<int> IndexOf(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &Item::name);
    return found == items.end() ? std::nullopt : std::optional(static_cast<int>(found - items.begin()));
}

int RequireState(const AnimatorController::Layer& layer, const std::string& name, const XmlPlace& place) {
    const auto index = IndexOf(layer.states, name);
    if (!index) place.Fail(fmt::format("This layer has no state '{}'.", name));
    return *index;
}

// Takes a copy of the node, because it strips the parts that belong to the state. What remains
// must be valid for AnimationClip::Read, which rejects attributes and children it does not know.
std::shared_ptr<const AnimationClip> ReadClip(XmlNode state) {
    for (const char* attribute : {"speed", "next"}) state.Remove(attribute);
    std::erase_if(state.children, [](const XmlNode& child) { return child.name == "transition"; });

    auto clip = std::make_shared<AnimationClip>();
    // With a "clip" attribute the state refers to a clip resource, and "length" or "loop" are then
    // refused. Otherwise the state's own tracks and events make up a new clip.
    if (const std::string* resource = state.Find("clip")) {
        state.AllowOnly({"name", "clip"});
        if (!state.children.empty()) state.Fail("A state has either a clip or tracks and events of its own.");
        state.Locate([&] { FieldReader().ReadText(ValueTypeOf<decltype(clip)>(), &clip, *resource, state); });
        if (!clip) state.Fail("The clip's name is empty.");
    } else {
        clip->Read(state);
    }
    return clip;
}

}  // namespace

bool AnimatorController::Condition::Holds(std::span<const float> values) const {
    // The values must be in the order of the controller's parameters, as the condition holds only
    // an index.
    const float value = values[parameter];
    switch (test) {
        case Test::Set: return value != 0;
        case Test::Clear: return value == 0;
        // Both comparisons are strict: a value equal to the threshold is neither above nor below
        // it.
        case Test::Above: return value > threshold;
        case Test::Below: return value < threshold;
    }
    return false;
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    type.Base<Asset, XmlContent>();
}

std::optional<int> AnimatorController::FindParameter(std::string_view wanted) const {
    return IndexOf(parameters, wanted);
}

std::optional<int> AnimatorController::FindLayer(std::string_view wanted) const {
    return IndexOf(layers, wanted);
}

std::optional<AnimatorController::StatePlace> AnimatorController::FindState(std::string_view wanted) const {
    for (int index = 0; const Layer& layer : layers) {
        // State names are unique only within a layer, so the first layer with a match wins.
        if (const auto state = IndexOf(layer.states, wanted)) return StatePlace{index, *state};
        ++index;
    }
    return std::nullopt;
}

void AnimatorController::Read(const XmlNode& node) {
    node.AllowOnly({"name"});
    name = AttributeOr(node, "name", name);
    // Gathers what stands outside any layer. It is read first and so becomes layer 0, even if a
    // <layer> is written above the loose states; that one then gets index 1.
    XmlNode baseLayer{node, "layer"};
    for (const XmlNode& child : node.children) {
        if (child.name == "bool" || child.name == "float" || child.name == "trigger") {
            ReadParameter(child);
        } else if (child.name != "layer") {
            // Unknown elements land here too, and ReadLayer reports them.
            baseLayer.children.push_back(child);
        }
    }
    if (!baseLayer.children.empty()) ReadLayer(baseLayer);
    // A second pass, so that layers may use parameters declared below them.
    for (const XmlNode& child : node.children) {
        if (child.name == "layer") ReadLayer(child);
    }
}

void AnimatorController::ReadParameter(const XmlNode& node) {
    node.AllowOnly({"name", "value"});
    const std::string& added = node.Get("name");
    if (FindParameter(added)) node.Fail(fmt::format("There are two parameters named '{}'.", added));
    // Each parameter needs a bit of its own in ParameterSet, and ReadTransition shifts by the
    // parameter's index.
    if (parameters.size() == std::numeric_limits<ParameterSet>::digits) node.Fail("There are too many parameters.");
    // Bools and triggers are stored as floats too, with true as 1.
    const float initial = node.name == "float" ? AttributeOr(node, "value", 0.0f) : AttributeOr(node, "value", false);
    parameters.push_back({added, node.name == "trigger", initial});
}

void AnimatorController::ReadLayer(const XmlNode& node) {
    node.AllowOnly({"name", "weight"});
    Layer layer{AttributeOr<std::string>(node, "name", ""), ReadAmount(node, "weight")};
    for (const XmlNode& child : node.children) {
        // Transitions wait until all states are known, since they may lead to a state written
        // further down.
        if (child.name == "transition") continue;
        if (child.name != "state") child.Fail(fmt::format("<{}> cannot stand among states.", child.name));
        if (IndexOf(layer.states, child.Get("name"))) {
            child.Fail(fmt::format("There are two states named '{}'.", child.Get("name")));
        }
        layer.states.push_back(ReadState(child));
    }
    if (layer.states.empty()) node.Fail("A layer needs a state.");
    ReadTransitions(node, layer);
    layers.push_back(std::move(layer));
}

AnimatorController::State AnimatorController::ReadState(const XmlNode& node) {
    State state{node.Get("name"), ReadClip(node), ReadAmount(node, "speed")};
    for (const AnimationTrack& track : state.clip->tracks) {
        const auto known = std::ranges::find(targets, track.Target());
        // The index is taken before the new target is appended, as that can invalidate `known`.
        // For a new target it equals the old size: with two targets known, the third gets index 2.
        // States that animate the same field through the same reference share an entry.
        state.trackTargets.push_back(static_cast<int>(known - targets.begin()));
        if (known == targets.end()) targets.push_back(track.Target());
    }
    // The state's events lie in one run from here: after states with three events in all, it
    // starts at 3.
    state.firstEvent = static_cast<int>(events.size());
    // These pointers stay valid because the state shares ownership of the clip, which is const
    // from here on.
    for (const AnimationEvent& event : state.clip->events) events.push_back(&event);
    return state;
}

void AnimatorController::ReadTransitions(const XmlNode& node, Layer& layer) const {
    // Transitions written directly in the layer are copied to its states, ahead of the states'
    // own.
    for (const XmlNode& child : node.children) {
        if (child.name != "transition") continue;
        const Transition transition = ReadTransition(child, layer);
        for (State& state : layer.states) {
            // Without a trigger to use up, it would restart its own target for ever.
            if (&state != &layer.states[transition.to] || transition.triggers) state.transitions.push_back(transition);
        }
    }
    // The iterator keeps step with the <state> elements, since ReadLayer added one state for each
    // in the same order.
    for (auto state = layer.states.begin(); const XmlNode& child : node.children) {
        if (child.name != "state") continue;
        for (const XmlNode& part : child.children) {
            if (part.name == "transition") state->transitions.push_back(ReadTransition(part, layer));
        }
        if (const std::string* next = child.Find("next")) {
            // "next" is short for a transition at the end of the state, without conditions or
            // fade.
            state->transitions.push_back({.to = RequireState(layer, *next, child), .exit = 1});
        }
        ++state;
    }
}

AnimatorController::Transition AnimatorController::ReadTransition(const XmlNode& node, const Layer& layer) const {
    node.AllowOnly({"to", "if", "exit", "fade", "ease"});
    Transition transition{.to = RequireState(layer, node.Get("to"), node),
                          .fadeSeconds = AttributeOr(node, "fade", 0.0f),
                          .ease = AttributeOr(node, "ease", Ease::Linear)};
    for (const std::string& text : Split(AttributeOr<std::string>(node, "if", ""), ',', EmptyParts::Remove)) {
        const Condition condition = node.Locate([&] { return ReadCondition(Trim(text)); });
        transition.conditions.push_back(condition);
        // Each trigger named in a condition is noted, also one tested with '!'. The parameter with
        // index 3 sets the bit of value 8.
        if (parameters[condition.parameter].isTrigger) transition.triggers |= ParameterSet{1} << condition.parameter;
    }
    // A transition without conditions waits for the end of its state, exit 1. One with conditions
    // and no "exit" leaves the exit unset.
    if (node.Find("exit") || transition.conditions.empty()) {
        transition.exit = AttributeOr(node, "exit", 1.0f);
        // Clamping changes any value outside the range: 1.5 becomes 1, differs and is refused.
        if (transition.exit != Clamp01(*transition.exit)) node.Fail("'exit' must be from 0 to 1.");
    }
    return transition;
}

// "pace > 2" becomes Above with threshold 2, "!ready" becomes Clear and "ready" becomes Set. The
// name must follow the '!' directly, as that part is not trimmed again.
AnimatorController::Condition AnimatorController::ReadCondition(const std::string& text) const {
    using enum Condition::Test;
    if (const std::size_t sign = text.find_first_of("<>"); sign != std::string::npos) {
        return {RequireParameter(Trim(text.substr(0, sign))), text[sign] == '>' ? Above : Below,
                ParseFloat(text.substr(sign + 1))};
    }
    if (text.starts_with('!')) return {RequireParameter(text.substr(1)), Clear};
    return {RequireParameter(text), Set};
}

AnimatorController::Amount AnimatorController::ReadAmount(const XmlNode& node, const char* attribute) const {
    const std::string* text = node.Find(attribute);
    if (!text) return {};
    // A number is tried first, so a parameter whose name reads as a number cannot be used here.
    // Without the attribute the Amount keeps its defaults.
    if (const auto number = TryParseFloat(*text)) return {*number};
    return {.parameter = node.Locate([&] { return RequireParameter(*text); }, attribute)};
}

int AnimatorController::RequireParameter(std::string_view wanted) const {
    const auto index = FindParameter(wanted);
    // Has no node to point at, so callers run it inside Locate.
    if (!index) throw FormatError(fmt::format("There is no parameter '{}'.", wanted));
    return *index;
}

}  // namespace sw
