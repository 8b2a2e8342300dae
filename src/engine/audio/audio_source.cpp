/*
 * Exposes the source's fields and actions and forwards playback to `Audio`, which holds the
 * voices, so the source has no playing state of its own.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"

namespace sw {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Base<Component>();
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnActivate", &AudioSource::playOnActivate);
    type.Action("Play", &AudioSource::Play);
    type.Action("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    // `Start` only adds a voice, so without this the old and the new sound would overlap.
    // One-shots play on.
    Audio::Stop(*this, Audio::Kind::Main);
    Audio::Start(*this, Audio::Kind::Main, clip, 1);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    Audio::Start(*this, Audio::Kind::OneShot, std::move(oneShot), volumeScale);
}

void AudioSource::Stop() {
    Audio::Stop(*this, Audio::Kind::Main);
    Audio::Stop(*this, Audio::Kind::OneShot);
}

bool AudioSource::IsPlaying() const {
    return Audio::IsPlaying(*this);
}

void AudioSource::OnEnabled() {
    if (playOnActivate) Play();
}

void AudioSource::OnDisabled() {
    // Voices point back to their source, so none may outlast it.
    Stop();
}

}  // namespace sw
