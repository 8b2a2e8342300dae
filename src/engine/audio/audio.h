#pragma once

#include <cstdint>
#include <memory>

#include "base/event.h"
#include "engine/audio/audio_clip.h"

namespace sw {

class AudioSource;

/// Where sounds become audible. A call for a voice that has ended does nothing.
class AudioOutput {
public:
    using VoiceId = std::uint64_t;

    virtual ~AudioOutput() = default;
    virtual void Start(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
};

/// Keeps time for all that sources play, and passes it on to the output, if there is one.
class Audio {
public:
    /// Null for silence, as at the start. Loops that are playing are taken up by the new output.
    static void SetOutput(std::unique_ptr<AudioOutput> output);
    /// Raised whenever a source starts a clip, heard or not.
    static inline Event<const AudioClip&> played;

    /// For the frame loop. While the application is paused nothing is heard; loops come back afterwards.
    static void Update(bool isPaused);

private:
    friend class AudioSource;
    enum class Kind { Main, OneShot };

    static void Start(const AudioSource& source, Kind kind, std::shared_ptr<const AudioClip> clip, float volumeScale);
    static void Stop(const AudioSource& source, Kind kind);
    static bool IsPlaying(const AudioSource& source);
};

}  // namespace sw
