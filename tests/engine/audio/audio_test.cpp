/*
 * Plays a generated one-second clip through an `AudioSource` and checks what is heard, what an
 * output is told to do, and what happens without a sound device. `LoadSource` writes the clip and
 * loads a scene around it; the tests then step the engine and look at `IsPlaying`, at the recorded
 * names or at the calls that `Recorder` collects. Playback is timed by the engine itself, so most
 * of this needs no output at all.
 */
#include <cstdlib>
#include <filesystem>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/speaker.h"
#include "engine/engine.h"
#include "support/engine/heard_sounds.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;
using testing::ElementsAre;

/// One second of 8-bit stereo at 8 kHz.
std::string Wav() {
    using namespace std::string_literals;
    // The `s` suffix keeps the zero bytes, at the first of which a plain literal would end. The
    // 16000 bytes after the header are 8000 samples for each of two channels, one byte each.
    return "RIFF\xa4\x3e\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x08\0data\x80\x3e\0\0"s +
           std::string(16000, '\xc0');
}

AudioSource& LoadSource(const std::string& attributes) {
    // Written before the scene is loaded, so that the clip named there can be found.
    WriteAsset("hum.wav", Wav());
    LoadScene(R"(<Object name="Radio"><AudioSource clip="hum" )" + attributes + "/></Object>");
    return Find<AudioSource>("Radio");
}

// Writes into a list owned by the test, because the engine owns the recorder and the calls are
// read after it is gone.
struct Recorder : AudioOutput {
    explicit Recorder(std::vector<std::string>& itsCalls) : calls(itsCalls) {}
    void Start(VoiceId voice, const AudioClip&, float volume, float, bool loop) override {
        calls.push_back(fmt::format("{} {} at {}", loop ? "loop" : "play", voice, volume));
    }
    void SetVolume(VoiceId, float) override {}
    void Stop(VoiceId voice) override { calls.push_back(fmt::format("stop {}", voice)); }

    std::vector<std::string>& calls;
};

TEST(Audio, ConvertsAnyWavAndNamesADamagedOne) {
    const AudioClip& clip = *LoadSource("").clip;
    EXPECT_NEAR(clip.Seconds(), 1, 0.01);
    // 8-bit samples are centred on 128, so 0xc0 is 64 above silence, and 64 * 256 = 16384 in 16
    // bits.
    EXPECT_NEAR(clip.samples[clip.samples.size() / 2], 16384, 300);
    WriteAsset("noise.wav", "RIFFnothing");
    EXPECT_THAT([] { Resources::Find<AudioClip>("noise"); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("noise.wav")));
}

TEST(Audio, KeepsRealTimeWithoutADevice) {
    HeardSounds heard;
    // At pitch 2 the clip lasts half a second, which is why it plays at 0.4 s and has ended at 0.6
    // s, although the game's clock stands still.
    AudioSource& source = LoadSource(R"(playOnActivate="true" pitch="2")");
    Clock::SetTimeScale(0);
    Seconds(0.4);
    EXPECT_TRUE(source.IsPlaying());
    Seconds(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.loop = true;
    Seconds(2.2);
    // After 2.2 s the fifth pass is 0.2 s old. Ending the loop lets that pass finish, 0.3 s later,
    // instead of cutting it off.
    source.loop = false;
    EXPECT_TRUE(source.IsPlaying());
    Seconds(0.4);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(source.clip);
    EXPECT_TRUE(source.IsPlaying());
    // Disabling silences the one-shot, and `Play` does nothing on a disabled source. So three
    // sounds are heard, and repeats of a loop are not counted anew.
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_THAT(heard.Take(), ElementsAre("hum", "hum", "hum"));
}

TEST(Audio, TheOutputTakesUpLoopsAndIsSilentWhilePaused) {
    AudioSource& source = LoadSource(R"(playOnActivate="true" loop="true" volume="0.5")");
    Frames();
    std::vector<std::string> calls;
    // The loop began without an output, and a new output is told to start it. The one-shot then
    // plays at 0.5 * 0.5 = 0.25.
    Audio::SetOutput(std::make_unique<Recorder>(calls));
    source.PlayOneShot(source.clip, 0.5f);
    Frames();
    // Pausing stops both voices, but resuming starts only the loop again, under its old number.
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    Seconds(3);
    source.loop = false;
    source.Play();
    Seconds(2);
    // Drops the recorder while `calls` still exists. The last sound ended by itself, for which the
    // output gets no stop.
    Audio::SetOutput(nullptr);
    EXPECT_THAT(calls, ElementsAre("loop 1 at 0.5", "play 2 at 0.25", "stop 1", "stop 2", "loop 1 at 0.5", "stop 1",
                                   "play 3 at 0.5"));
}

TEST(Audio, TheSpeakerIsOptionalAndTakesMoreSoundsThanItHasChannels) {
    AudioSource& source = LoadSource(R"(pitch="1.7")");
    // SDL reads its driver from the environment. An unknown name makes opening fail, and "dummy"
    // is its silent driver, which works on any machine.
    setenv("SDL_AUDIODRIVER", "none such", 1);
    EXPECT_FALSE(OpenSpeaker());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto speaker = OpenSpeaker();
    ASSERT_TRUE(speaker);
    Audio::SetOutput(std::move(speaker));
    for (int shot = 0; shot < 40; ++shot) source.PlayOneShot(source.clip);
    Frames();
    EXPECT_TRUE(source.IsPlaying());
}

/// The names of the process's threads.
std::vector<std::string> ThreadNames() {
    std::vector<std::string> names;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        // Linux ends the name in this file with a line break, which is cut off below.
        std::string name = ReadFile(thread.path() / "comm");
        while (!name.empty() && name.back() == '\n') name.pop_back();
        names.push_back(name);
    }
    return names;
}

// A machine without sound: the sound library's complaints are told once, and nothing goes on looking for a device
// that the game will not open again (it would tell them all again every 5 s of the whole run).
TEST(Audio, WithoutADeviceTheLogTellsWhyOnce) {
    StartEngine();
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Which no machine has, sound card or not.
    setenv("AUDIODEV", "sparkwheel-no-such-device", 1);
    EXPECT_FALSE(OpenSpeaker());
    EXPECT_EQ(CountLogged("Playing without sound"), 1);
    EXPECT_THAT(ThreadNames(), testing::Not(testing::Contains(testing::HasSubstr("Hotplug"))));
    for (const LogLine& line : LogLines()) {
        if (line.text.starts_with("ALSA: ")) EXPECT_EQ(CountLogged(line.text), 1) << line.text;
    }
}

}  // namespace
}  // namespace sw
