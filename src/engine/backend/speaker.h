#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"

namespace sw {

/// As an `AudioClip`'s samples, whatever the file's rate and channels. Needs no device. Throws `FormatError`.
std::vector<std::int16_t> ReadWav(const std::filesystem::path& file);

/// The system's sound device; without one, null and a line in the log. It can take a while, so show a frame first.
std::unique_ptr<AudioOutput> OpenSpeaker();

}  // namespace sw
