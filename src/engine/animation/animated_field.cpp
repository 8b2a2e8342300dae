/*
 * Binds one field of a scene object or component and writes animated values into it, remembering
 * what it held before. Numeric fields go channel by channel through bit masks; fields without
 * channels are replaced as a whole. The constructor picks the path once, and Apply then compares
 * each effect with the previous one to see what was taken over, changed or let go.
 */
#include "engine/animation/animated_field.h"

#include "engine/assets/reference.h"
#include "engine/scene/scene_object.h"

namespace sw {

AnimatedField::AnimatedField(const AnimationTarget& target, SceneObject& scope) : field(target.field) {
    const Instance found = ResolveReference(target.reference, &scope, *target.type);
    // Animators advance only while active, so one that switched off its own object or a parent
    // could not switch it on again.
    if (const auto* object = found.As<SceneObject>(); object && field->name == "active" && scope.IsInside(*object)) {
        throw FormatError("A track cannot switch its own animator off; call SetActive from an event.");
    }
    record = found.type->Cast(found.address, *target.type);
    life = LifeOf(found.As<Tracked>());
    // A non-null wholeRest is also what sends Apply down the whole-value path.
    if (field->type->Channels() == 0) wholeRest = field->type->Create();
}

bool AnimatedField::IsSameAs(const AnimatedField& other) const {
    return field && other.field && life == other.life && field->name == other.field->name;
}

void AnimatedField::Apply(const FieldEffect& effect, bool rewrite) {
    if (!life.IsAlive()) return;
    wholeRest ? ApplyWhole(effect.whole, rewrite) : ApplyChannels(effect, rewrite);
}

void AnimatedField::ApplyChannels(const FieldEffect& effect, bool rewrite) {
    const ValueType& type = *field->type;
    // Channels let go since the last call are touched once more. From mask 3 to mask 1, channel 1
    // gets factor 1 and no offset, which is its rest value.
    const unsigned before = std::exchange(heldChannels, effect.channels);
    // A field that cannot be read has no rest value to go back to.
    const unsigned touched = field->read ? before | heldChannels : heldChannels;
    if (touched == 0) return;

    // Rest values are read only for newly held channels and before the write below, since the
    // others already hold animated values.
    if (const unsigned taken = heldChannels & ~before; taken && field->read) {
        Vec4 present;
        field->read(record, [&](const void* value) { type.ToChannels(value, glm::value_ptr(present)); });
        for (int i = 0; i < Vec4::length(); ++i) {
            if (taken >> i & 1) rest[i] = present[i];
        }
    }
    Vec4 wanted = rest * effect.factor + effect.offset;
    // True for as long as either side of a fade has it so.
    if (type.Kind() == ValueKind::Boolean) wanted.x = wanted.x > 0;
    // An equal result must still be written when the mask has changed, because a channel was then
    // taken or let go.
    if (std::exchange(written, wanted) == wanted && before == heldChannels && !rewrite) return;

    field->edit(record, [&](void* value) {
        Vec4 channels;
        // The present channels are loaded first, so that untouched ones keep what other code
        // wrote.
        type.ToChannels(value, glm::value_ptr(channels));
        for (int i = 0; i < Vec4::length(); ++i) {
            if (touched >> i & 1) channels[i] = wanted[i];
        }
        type.FromChannels(value, glm::value_ptr(channels));
    });
}

void AnimatedField::ApplyWhole(const void* value, bool rewrite) {
    const ValueType& type = *field->type;
    const void* before = std::exchange(wholeWritten, value);
    // Values are compared by address, as each belongs to a key. Null means release, which has
    // nothing to rewrite once done.
    if (value == before && !(value && rewrite)) return;
    if (!before && field->read) field->read(record, [&](const void* now) { type.Assign(wholeRest.get(), now); });
    // A field that cannot be read keeps its last animated value on release.
    if (value || field->read) field->edit(record, [&](void* to) { type.Assign(to, value ? value : wholeRest.get()); });
}

}  // namespace sw
