// The tweens that change an object or a component.
#include <cmath>

#include "base/immortal.h"
#include "base/random.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"

namespace sw {
namespace {

using Apply = std::function<void(float)>;

// Closures keep the address of the constants below, and `RestOf` compares it to tell properties
// apart, so they need static storage.
struct PoseProperty {
    Vec3 (*get)(const SceneObject&);
    void (*set)(SceneObject&, Vec3);
};

constexpr PoseProperty worldPosition{[](const SceneObject& object) { return object.Position(); },
                                     [](SceneObject& object, Vec3 value) { object.SetPosition(value); }};
constexpr PoseProperty localPosition{[](const SceneObject& object) { return object.LocalPosition(); },
                                     [](SceneObject& object, Vec3 value) { object.SetLocalPosition(value); }};
constexpr PoseProperty localEuler{[](const SceneObject& object) { return object.LocalEuler(); },
                                  [](SceneObject& object, Vec3 value) { object.SetLocalEuler(value); }};
constexpr PoseProperty localScale{[](const SceneObject& object) { return object.LocalScale(); },
                                  [](SceneObject& object, Vec3 value) { object.SetLocalScale(value); }};

template <class T>
T Between(const T& from, const T& to, float progress) {
    // Rounding could miss `to` at 1, so it is returned outright. Other values are not clamped, for
    // the eases that overshoot.
    return progress == 1 ? to : LerpUnclamped(from, to, progress);
}

Apply Towards(Ref<SceneObject> object, const PoseProperty& property, Vec3 to) {
    return [object, &property, to, from = std::optional<Vec3>()](float progress) mutable {
        // Read at the first call, which comes after the delay, and kept for later loops and for a
        // rewind by a sequence.
        if (!from) from = property.get(*object);
        property.set(*object, Between(*from, to, progress));
    };
}

struct RestValue {
    Ref<SceneObject> object;
    const PoseProperty* property;
    Vec3 value;
};

// Shared by the swings that overlap, so that a later one does not take a displaced value for the rest.
std::shared_ptr<const RestValue> RestOf(Ref<SceneObject> object, const PoseProperty& property) {
    // Weak, so that a rest value lasts as long as some swing holds it. If a first shake has moved
    // an object from x = 5 to 5.3, a second one still gets 5; once both have let go, the next
    // swing reads the property anew.
    static Immortal<std::vector<std::weak_ptr<const RestValue>>> inUse;
    // Must come first, because the search below dereferences what `lock` returns.
    std::erase_if(*inUse, [](const auto& entry) { return entry.expired(); });
    for (const auto& entry : *inUse) {
        if (const auto rest = entry.lock(); rest->object == object && rest->property == &property) return rest;
    }
    const auto rest = std::make_shared<const RestValue>(RestValue{object, &property, property.get(*object)});
    inUse->push_back(rest);
    return rest;
}

// Sets the rest value plus an offset instead of adding to the present value, so nothing piles up
// over the frames. Of two overlapping swings, the one moved later in the frame shows.
Apply Swing(Ref<SceneObject> object, const PoseProperty& property, std::function<Vec3(float)> offsetAt) {
    return [object, &property, offsetAt, rest = std::shared_ptr<const RestValue>()](float progress) mutable {
        if (!rest) rest = RestOf(object, property);
        property.set(*object, progress > 0 && progress < 1 ? rest->value + offsetAt(progress) : rest->value);
        // A part lives on with its sequence, and would otherwise keep an old rest value in use for
        // later swings.
        if (progress == 1) rest.reset();
    };
}

std::function<Vec3(float)> Shake(float seconds, const TweenShake& shake) {
    constexpr float fewestSwings = 2;
    constexpr float mostSwings = 1000;
    // At 10 a second, 0.5 s gives 5 swings. The limits also bound the size of `points`, and a NaN
    // becomes 2, since `fmax` passes over it.
    const int swings = static_cast<int>(std::fmin(std::fmax(shake.vibrato * seconds, fewestSwings), mostSwings));
    std::vector<Vec3> points{Vec3()};
    Vec3 direction = Random::OnUnitSphere();
    for (int i = 1; i < swings; ++i) {
        // With 5 swings and a fade, the four points between the zeros at both ends reach 1, 0.8,
        // 0.6 and 0.4 of the strength.
        const float reach = shake.fadeOut ? 1 - static_cast<float>(i - 1) / static_cast<float>(swings) : 1;
        points.push_back(direction * shake.strength * reach);
        const float stray = Random::Range(-shake.randomness, shake.randomness);
        direction = AngleAxis(stray, Random::OnUnitSphere()) * -direction;
    }
    points.emplace_back();
    return [points, swings](float progress) {
        const float place = progress * static_cast<float>(swings);
        // Progress 0.5 of 5 swings is place 2.5, halfway between points 2 and 3. The limit keeps
        // `index + 1` inside the list when the place comes to `swings`.
        const int index = std::min(static_cast<int>(place), swings - 1);
        return Lerp(points[index], points[index + 1], place - static_cast<float>(index));
    };
}

std::function<Vec3(float)> Punch(Vec3 amount) {
    // The wave is zero at progress 1/3, 2/3 and 1. `peak` holds for this count and must be worked
    // out again if it changes.
    constexpr float halfWaves = 3;
    // Of the damped wave below.
    constexpr float peak = 0.7164f;
    return [amount](float progress) {
        // The first swing, near progress 0.14, reaches `amount` itself; at 0.5 the factor is -0.25
        // / 0.7164, about 35% the other way.
        return amount * (std::sin(progress * halfWaves * pi) * (1 - progress) * (1 - progress) / peak);
    };
}

}  // namespace

Tween Tween::Move(Ref<SceneObject> object, Vec3 to, float seconds) {
    return Start(object, seconds, Towards(object, worldPosition, to));
}

Tween Tween::MoveLocal(Ref<SceneObject> object, Vec3 to, float seconds) {
    return Start(object, seconds, Towards(object, localPosition, to));
}

Tween Tween::Scale(Ref<SceneObject> object, Vec3 to, float seconds) {
    return Start(object, seconds, Towards(object, localScale, to));
}

Tween Tween::Rotate(Ref<SceneObject> object, Vec3 toDegrees, float seconds) {
    return Start(object, seconds, Towards(object, localEuler, toDegrees));
}

Tween Tween::Tint(Ref<Component> component, Color to, float seconds) {
    if (!component) return {};
    const Instance record = InstanceOf(component.Get());
    const Field* field = record.type->FindField("color");
    // Checked here so that a wrong component fails at the call, and so that the cast to `Color`
    // below holds.
    if (!field || field->type->Info() != typeid(Color)) throw ArgumentError(record.type->Name() + " has no colour.");
    // `record` refers to the component by its address, so the component itself has to own the
    // tween.
    return Start(component, seconds, [record, field, to, from = std::optional<Color>()](float progress) mutable {
        field->edit(record.address, [&](void* value) {
            Color& color = *static_cast<Color*>(value);
            if (!from) from = color;
            color = Between(*from, to, progress);
        });
    });
}

Tween Tween::ShakePosition(Ref<SceneObject> object, float seconds, const TweenShake& shake) {
    // The random path is drawn at this call, so that loops repeat the same one.
    return Start(object, seconds, Swing(object, localPosition, Shake(seconds, shake)));
}

Tween Tween::ShakeRotation(Ref<SceneObject> object, float seconds, const TweenShake& shake) {
    return Start(object, seconds, Swing(object, localEuler, Shake(seconds, shake)));
}

Tween Tween::PunchPosition(Ref<SceneObject> object, Vec3 amount, float seconds) {
    return Start(object, seconds, Swing(object, localPosition, Punch(amount)));
}

Tween Tween::PunchRotation(Ref<SceneObject> object, Vec3 degrees, float seconds) {
    return Start(object, seconds, Swing(object, localEuler, Punch(degrees)));
}

Tween Tween::PunchScale(Ref<SceneObject> object, Vec3 amount, float seconds) {
    // The amount is added, not multiplied: 0.2 takes a scale of 1 to 1.2 and one of 3 to 3.2.
    return Start(object, seconds, Swing(object, localScale, Punch(amount)));
}

}  // namespace sw
