/*
 * Makes a new clip from a resource name by finding its `.wav` file and reading the samples into
 * it.
 */
#include "engine/audio/audio_clip.h"

#include "engine/assets/resources.h"
#include "engine/backend/speaker.h"

namespace sw {

std::shared_ptr<AudioClip> AudioClip::FromResource(const std::string& resource) {
    const auto file = Resources::FindFile(resource, {".wav"});
    if (!file) return nullptr;
    const auto clip = CreateAsset<AudioClip>();
    clip->samples = ReadWav(*file);
    return clip;
}

}  // namespace sw
