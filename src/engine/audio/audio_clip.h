#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace sw {

/// A sound, from a WAV resource such as "sounds/click".
class AudioClip : public Asset {
public:
    static constexpr int sampleRate = 44100;

    /// The resource loader. Null when there is no such file; a damaged one throws `FormatError`.
    static std::shared_ptr<AudioClip> FromResource(const std::string& resource);

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }

    /// Mono.
    std::vector<std::int16_t> samples;
};

}  // namespace sw
