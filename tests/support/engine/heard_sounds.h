#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"

namespace sw::test {

/// Records the names ("click", "wheel_spin_loop") of the clips that are played while it exists.
class HeardSounds : public Tracked {
public:
    HeardSounds() {
        Audio::played.Subscribe(this, [this](const AudioClip& clip) { names.push_back(clip.name); });
    }

    /// Those since the last call.
    std::vector<std::string> Take() { return std::exchange(names, {}); }

private:
    std::vector<std::string> names;
};

}  // namespace sw::test
