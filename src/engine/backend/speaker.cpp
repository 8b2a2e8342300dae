#include "engine/backend/speaker.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fmt/core.h>

#include "base/error.h"
#include "engine/backend/sdl.h"
#include "engine/log/engine_log.h"

namespace sw {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr int channelCount = 32;
/// About 12 ms, so that a tap is answered at once.
constexpr int bufferSamples = 512;

Samples AtPitch(const Samples& samples, float pitch) {
    if (pitch == 1) return samples;
    Samples result(static_cast<std::size_t>(static_cast<double>(samples.size() - 1) / pitch) + 1);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const double at = static_cast<double>(i) * pitch;
        const std::size_t left = std::min(static_cast<std::size_t>(at), samples.size() - 1);
        const std::size_t right = std::min(left + 1, samples.size() - 1);
        result[i] = static_cast<std::int16_t>(std::lerp(samples[left], samples[right], at - left));
    }
    return result;
}

class Speaker final : public AudioOutput {
public:
    Speaker() { Mix_AllocateChannels(channelCount); }
    ~Speaker() override { Mix_CloseAudio(); }

    void Start(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) override {
        constexpr int anyGroup = -1;
        const int index = Mix_GroupAvailable(anyGroup);
        if (index < 0) return;
        Channel& channel = channels[index];
        channel.voice = voice;
        channel.samples = AtPitch(clip.samples, pitch);
        channel.chunk = {.abuf = reinterpret_cast<Uint8*>(channel.samples.data()),
                         .alen = static_cast<Uint32>(channel.samples.size() * sizeof(std::int16_t)),
                         .volume = MIX_MAX_VOLUME};
        SetVolume(voice, volume);
        Mix_PlayChannel(index, &channel.chunk, loop ? -1 : 0);
    }

    void SetVolume(VoiceId voice, float volume) override {
        for (int index = 0; index < channelCount; ++index) {
            if (channels[index].voice == voice) Mix_Volume(index, static_cast<int>(volume * MIX_MAX_VOLUME));
        }
    }

    void Stop(VoiceId voice) override {
        for (int index = 0; index < channelCount; ++index) {
            if (channels[index].voice == voice) Mix_HaltChannel(index);
        }
    }

private:
    /// The device's thread reads the samples for as long as the channel plays.
    struct Channel {
        VoiceId voice = 0;
        Samples samples;
        Mix_Chunk chunk{};
    };

    std::array<Channel, channelCount> channels;
};

}  // namespace

std::vector<std::int16_t> ReadWav(const std::filesystem::path& file) {
    const auto check = [&](bool isFine) {
        if (!isFine) throw FormatError(fmt::format("Cannot read the sound {}: {}", file.string(), SDL_GetError()));
    };
    SDL_AudioSpec spec{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    check(SDL_LoadWAV(file.c_str(), &spec, &bytes, &length));
    const std::unique_ptr<Uint8, Releaser<SDL_FreeWAV>> loaded(bytes);

    SDL_AudioCVT conversion{};
    check(SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1,
                            AudioClip::sampleRate) >= 0);
    if (length == 0) return {};
    // Converted in place, which needs room for the widest form on the way.
    Samples samples(std::size_t{length} * conversion.len_mult / sizeof(std::int16_t) + 1);
    std::memcpy(samples.data(), bytes, length);
    conversion.buf = reinterpret_cast<Uint8*>(samples.data());
    conversion.len = static_cast<int>(length);
    check(SDL_ConvertAudio(&conversion) == 0);
    samples.resize(conversion.len_cvt / sizeof(std::int16_t));
    return samples;
}

namespace {

/// ALSA's library writes what it finds wrong, such as a machine without a sound card, straight to standard error, where
/// it would bury the game's own warnings. Its lines go to the log file instead, each only the first time: the SDL
/// looks for devices again every few seconds while its audio runs, and would repeat the same dozens of lines for the
/// whole run. The warning of a failed opening still says what they came to. Any thread may call it.
[[gnu::format(printf, 5, 6)]] void LogAlsaLine(const char* file, int line, const char* function, int error,
                                               const char* format, ...) {
    std::array<char, 512> text{};
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    std::string told = fmt::format("ALSA: {}{}{} ({}:{}, {})", text.data(), error ? ": " : "",
                                   error ? std::strerror(-error) : "", file, line, function);
    static std::mutex mutex;
    static std::unordered_set<std::string> toldBefore;
    {
        const std::scoped_lock lock(mutex);
        if (!toldBefore.insert(told).second) return;
    }
    EngineLog::Info(told);
}

void LogAlsaLines() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Already loaded when the SDL uses it; a system without it has nothing to quieten. It stays loaded, with the
    // handler.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) return;
    const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&LogAlsaLine);
}

}  // namespace

std::unique_ptr<AudioOutput> OpenSpeaker() {
    constexpr int noFormatChanges = 0;
    LogAlsaLines();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(AudioClip::sampleRate, AUDIO_S16SYS, 1, bufferSamples, nullptr, noFormatChanges) != 0) {
        EngineLog::Warning(fmt::format("Playing without sound: {}", SDL_GetError()));
        // Nothing opens a device later, so nothing needs to go on looking for one.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<Speaker>();
}

}  // namespace sw
