#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace sw {

/// Plays clips, in real time whatever the time scale. It behaves the same with and without a sound device.
/// Switching it off stops its sounds, and while it is off it plays nothing.
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    /// Plays `clip` from its start, in place of what the last `Play` started.
    void Play();
    /// Over whatever else is playing; never loops. Does nothing for a null clip.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    /// One-shots too.
    void Stop();
    /// One-shots count.
    bool IsPlaying() const;

    std::shared_ptr<AudioClip> clip;
    /// From 0 to 1. Like `loop`, it acts on sounds that are already playing.
    float volume = 1;
    /// The speed of the sounds that start from now on.
    float pitch = 1;
    bool loop = false;
    bool playOnActivate = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace sw
