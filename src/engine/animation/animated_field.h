#pragma once

#include "base/ref.h"
#include "engine/animation/animation_track.h"

namespace sw {

class SceneObject;

/// One field in a scene as an animator drives it. A channel's rest value is what it held when the animator took it
/// over, and is put back when the animator lets go.
class AnimatedField {
public:
    /// Drives nothing.
    AnimatedField() = default;
    /// Throws when the target is not to be found from `scope`.
    AnimatedField(const AnimationTarget& target, SceneObject& scope);

    bool IsSameAs(const AnimatedField& other) const;

    /// Writes only what has changed since the last call, unless `rewrite` is set.
    void Apply(const FieldEffect& effect, bool rewrite);
    void Release() { Apply({}, false); }

private:
    void ApplyChannels(const FieldEffect& effect, bool rewrite);
    void ApplyWhole(const void* value, bool rewrite);

    void* record = nullptr;
    Lifetime life;
    const Field* field = nullptr;

    unsigned heldChannels = 0;
    Vec4 rest;
    Vec4 written;
    std::shared_ptr<void> wholeRest;
    const void* wholeWritten = nullptr;
};

}  // namespace sw
