/*
 * Parses a track of keyframes for one field and samples it at a given time. The constructor
 * resolves the target first, because the field's type decides how each key's text is read. Sample
 * turns the keys around a time into a factor and an offset per channel, or a pointer to a whole
 * value. Under stacks such effects and Blend fades between them, neither needing to know the
 * field's rest value.
 */
#include "engine/animation/animation_track.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/parse.h"
#include "base/text.h"
#include "base/type_registry.h"
#include "engine/animation/attributes.h"
#include "engine/assets/field_reader.h"
#include "engine/ui/ui_rect.h"

namespace sw {
namespace {

constexpr std::string_view stepName = "Step";

// "Step" is accepted beside the names of Ease. A name that ParseEnum does not know leaves the key
// without an ease, so the value jumps.
bool IsEaseName(std::string_view name) {
    return name == stepName || ParseEnum<Ease>(name);
}

int ChannelOf(const Field& field, std::string_view name) {
    const std::string_view letters = field.type->Info() == typeid(Color) ? "rgba" : "xyzw";
    const auto count = static_cast<std::size_t>(field.type->Channels());
    const std::size_t index = name.size() == 1 ? letters.find(name) : std::string_view::npos;
    // A failed search gives npos, which is also beyond the count, so one test covers unknown
    // letters, longer names and channels the type lacks: "w" is index 3 and fails on a field of
    // three. A field with one channel has no letters at all.
    if (count < 2 || index >= count) throw FormatError(fmt::format("'{}' has no channel '{}'.", field.name, name));
    return static_cast<int>(index);
}

}  // namespace

FieldEffect FieldEffect::Under(const FieldEffect& top) const {
    // This is (rest * f1 + o1) * f2 + o2 multiplied out. Replacing with 4 (factor 0, offset 4)
    // under adding 1 (factor 1, offset 1) gives factor 0 and offset 5.
    return {factor * top.factor, offset * top.factor + top.offset, channels | top.channels,
            top.whole ? top.whole : whole};
}

FieldEffect FieldEffect::Blend(const FieldEffect& from, const FieldEffect& to, float share) {
    // The ends return one side alone, so that the other side's channels are not held. In between,
    // a channel that one side leaves alone counts as its rest value: fading to 8 at share 0.25
    // gives factor 0.75 and offset 2, which turns a rest of 4 into 5.
    if (share == 0) return from;
    if (share == 1) return to;
    // Whole values cannot be mixed, so the new one takes over as soon as the share leaves 0.
    return {LerpUnclamped(from.factor, to.factor, share), LerpUnclamped(from.offset, to.offset, share),
            from.channels | to.channels, to.whole ? to.whole : from.whole};
}

AnimationTrack::AnimationTrack(const XmlNode& node) {
    node.AllowOnly({"target", "field", "keys", "ease", "mix"});
    target.place = node;
    node.Locate([&] {
        ReadTarget(AttributeOr<std::string>(node, "target", "@"), node.Get("field"));
        mix = AttributeOr(node, "mix", TrackMix::Replace);
        // Replacing all channels needs no rest value, so only that mix works on a field that
        // cannot be read.
        const bool needsRest = channel || mix != TrackMix::Replace;
        if (needsRest && (!target.field->read || target.field->type->Channels() == 0)) {
            throw FormatError(fmt::format("'{}' can only be replaced as a whole.", target.field->name));
        }

        const auto ease = AttributeOr<std::string>(node, "ease", "Linear");
        if (!IsEaseName(ease)) throw FormatError(fmt::format("There is no easing '{}'.", ease));
        for (const std::string& text : Split(node.Get("keys"), ';')) {
            // Blank parts are skipped, which allows a ';' after the last key.
            if (!IsBlank(text)) keys.push_back(ReadKey(text, ParseEnum<Ease>(ease)));
        }
    });
    if (keys.empty()) node.Fail("A track needs a key.");
    // Equal times pass. From that time on the later of the two keys counts, which makes a jump.
    if (!std::ranges::is_sorted(keys, {}, &Keyframe::time)) node.Fail("The keys must be in the order of their times.");
}

// Splits "path:Class" and "field.channel". Without a class the field is looked up on the rectangle
// first and then on the object.
void AnimationTrack::ReadTarget(std::string_view reference, std::string_view fieldPath) {
    const std::size_t colon = reference.find(':');
    const std::size_t dot = fieldPath.find('.');
    const std::string_view name = fieldPath.substr(0, dot);
    target.reference = reference.substr(0, colon);
    if (colon != std::string_view::npos) {
        target.type = &TypeRegistry::Global().Resolve(reference.substr(colon + 1), &TypeOf<Component>());
    } else {
        // As on a <Ui> element. "enabled" would switch the rectangle, which nobody means.
        const bool isOfRect = name != "enabled" && TypeOf<UiRect>().FindField(name);
        target.type = isOfRect ? &TypeOf<UiRect>() : &TypeOf<SceneObject>();
    }
    target.field = target.type->FindField(name);
    if (!target.field) throw FormatError(fmt::format("{} has no field '{}'.", target.type->Name(), name));

    const ValueType& type = *target.field->type;
    // Pointers are let through although they are no scalars, since they can be swapped as a whole.
    if (!type.IsScalar() && type.Kind() != ValueKind::Pointer) {
        throw FormatError(fmt::format("'{}' is a {}, which cannot be animated.", name, type.Name()));
    }
    if (dot != std::string_view::npos) channel = ChannelOf(*target.field, fieldPath.substr(dot + 1));
}

// "0.5:3 Step" gives time 0.5, value 3 and no ease. A key without a colon is at time 0, so a value
// with a colon of its own needs a time in front.
AnimationTrack::Keyframe AnimationTrack::ReadKey(std::string_view text, std::optional<Ease> ease) const {
    Keyframe key{.ease = ease};
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        key.time = ParseFloat(text.substr(0, colon));
        if (!std::isfinite(key.time) || key.time < 0) throw FormatError("A key's time must be 0 or more.");
        text.remove_prefix(colon + 1);
    }
    std::string value = Trim(text);
    const ValueType& type = channel ? ValueTypeOf<float>() : *target.field->type;
    // These values can only jump, so a last word that happens to name an easing stays part of the
    // value.
    if (type.Channels() == 0 || type.Kind() == ValueKind::Boolean) {
        key.ease.reset();
    } else if (const std::size_t gap = value.rfind(' ');
               gap != std::string::npos && IsEaseName(value.substr(gap + 1))) {
        key.ease = ParseEnum<Ease>(value.substr(gap + 1));
        value = Trim(value.substr(0, gap));
    }

    const std::shared_ptr<void> parsed = type.Create();
    FieldReader().ReadText(type, parsed.get(), value, target.place);
    if (type.Channels() == 0) {
        key.whole = parsed;
    } else {
        // A single-channel key puts its number in the slot that Sample reads: channel 2 goes to
        // value[2].
        type.ToChannels(parsed.get(), glm::value_ptr(key.value) + channel.value_or(0));
    }
    return key;
}

FieldEffect AnimationTrack::Sample(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    // The constructor guarantees a key. Before the first one, that key serves as both ends.
    const Keyframe& last = next == keys.begin() ? *next : *std::prev(next);
    if (last.whole) return {.whole = last.whole.get()};

    Vec4 value = last.value;
    if (next != keys.end() && next->ease) {
        // The ease belongs to the key being approached. Between 0:10 and a linear 2:20, time 0.5
        // is a share of 0.25 and gives 12.5.
        value = LerpUnclamped(value, next->value, Eased(*next->ease, InverseLerp(last.time, next->time, time)));
    }
    FieldEffect effect;
    for (int i = channel.value_or(0), end = channel ? *channel + 1 : target.field->type->Channels(); i < end; ++i) {
        effect.channels |= 1u << i;
        // For a key value of 0.5 and a rest of 4, Replace gives 0.5, Add gives 4.5 and Multiply
        // gives 2.
        effect.factor[i] = mix == TrackMix::Multiply ? value[i] : mix == TrackMix::Add ? 1 : 0;
        effect.offset[i] = mix == TrackMix::Multiply ? 0 : value[i];
    }
    return effect;
}

}  // namespace sw
