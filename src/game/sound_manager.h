#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game_framework/core/singletons.h"

namespace sw::Game {

/// Plays the game's sounds by id, unless the player has switched sound off.
class SoundManager : public KVT::SafeInstancedComponent<SoundManager> {
public:
    struct Sound {
        static void Describe(TypeBuilder<Sound>& type);

        std::string id;
        std::shared_ptr<AudioClip> sound;
    };

    static void Describe(TypeBuilder<SoundManager>& type);

    /// A random one of the clips with that id, over whatever is playing. Silent for an unknown id, and in a scene
    /// without a manager.
    static void PlaySound(std::string_view id);

    std::vector<Sound> sounds;
    Ref<AudioSource> source;
};

}  // namespace sw::Game
