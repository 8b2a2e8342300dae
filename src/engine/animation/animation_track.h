#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/type.h"
#include "engine/animation/easing.h"
#include "engine/assets/xml.h"

namespace sw {

/// What animation does to one field: each channel becomes `rest * factor + offset`. Replacing, adding, multiplying,
/// fading and layering all keep this form.
struct FieldEffect {
    /// This effect, then `top`.
    FieldEffect Under(const FieldEffect& top) const;
    static FieldEffect Blend(const FieldEffect& from, const FieldEffect& to, float share);

    Vec4 factor{1};
    Vec4 offset;
    /// A bit for each channel that is animated.
    unsigned channels = 0;
    /// For a field without channels: a key's value, owned by its track.
    const void* whole = nullptr;
};

/// A field of an object or component, seen from an animator's object.
struct AnimationTarget {
    bool operator==(const AnimationTarget& other) const { return reference == other.reference && field == other.field; }

    /// Without the class.
    std::string reference;
    const Type* type = nullptr;
    const Field* field = nullptr;
    XmlPlace place;
};

enum class TrackMix { Replace, Add, Multiply };
SW_DESCRIBE_ENUM(TrackMix, Replace, Add, Multiply)

/// The keys of one field.
class AnimationTrack {
public:
    /// Throws `XmlError`.
    explicit AnimationTrack(const XmlNode& node);

    const AnimationTarget& Target() const { return target; }
    float EndTime() const { return keys.back().time; }
    FieldEffect Sample(float time) const;

private:
    struct Keyframe {
        float time = 0;
        /// Of the way to this key; without one the value jumps.
        std::optional<Ease> ease;
        Vec4 value;
        std::shared_ptr<void> whole;
    };

    void ReadTarget(std::string_view reference, std::string_view fieldPath);
    Keyframe ReadKey(std::string_view text, std::optional<Ease> ease) const;

    AnimationTarget target;
    /// Absent when the track has all channels.
    std::optional<int> channel;
    TrackMix mix = TrackMix::Replace;
    std::vector<Keyframe> keys;
};

}  // namespace sw
