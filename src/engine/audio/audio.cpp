/*
 * Keeps a list of voices that run on the real clock, whether or not an output plays them. `Start`
 * only adds a voice; the next `Update` drops those that have ended and then starts, adjusts or
 * silences the rest. Volume and looping are read from the source each time, while the pitch is
 * fixed at the start.
 */
#include "engine/audio/audio.h"

#include <cmath>

#include "base/clock.h"
#include "base/immortal.h"
#include "engine/audio/audio_source.h"

namespace sw {
namespace {

// The pitch divides a clip's length, so the lower bound keeps that length positive and finite: at
// 0.1 a clip of 2 seconds lasts 20.
constexpr float lowestPitch = 0.1f;
constexpr float highestPitch = 10;

/// What the output has been told to do with a voice.
enum class Sounding { NotYet, No, Once, Looping };

struct Voice {
    AudioOutput::VoiceId id;
    /// Stops its voices before it goes.
    const AudioSource* source;
    std::shared_ptr<const AudioClip> clip;
    bool isOneShot;
    float volumeScale;
    float pitch;
    /// The real time at which the present pass through the clip ends.
    double end = 0;
    Sounding sounding = Sounding::NotYet;

    double Seconds() const { return clip->Seconds() / pitch; }
    float Volume() const { return Clamp01(source->volume * volumeScale); }
    bool Loops() const { return !isOneShot && source->loop; }
};

struct Mixer {
    std::vector<Voice> voices;
    std::unique_ptr<AudioOutput> output;
    AudioOutput::VoiceId lastId = 0;
};

Mixer& TheMixer() {
    static Immortal<Mixer> mixer;
    return *mixer;
}

void Silence(Voice& voice) {
    // Only `Sound` sets `Once` or `Looping`, and `SetOutput` silences such voices before the
    // output changes, so there is an output whenever one must be stopped.
    const Sounding before = std::exchange(voice.sounding, Sounding::No);
    if (before == Sounding::Once || before == Sounding::Looping) TheMixer().output->Stop(voice.id);
}

/// Returns whether the voice goes on.
bool Advance(Voice& voice, double now) {
    // A voice not yet offered to the output is kept even past its end, so that a clip shorter than
    // a frame is still heard.
    if (now < voice.end || voice.sounding == Sounding::NotYet) return true;
    // A single pass is left to ring out, since the output runs a little behind.
    if (voice.Loops() != (voice.sounding == Sounding::Looping)) Silence(voice);
    if (!voice.Loops()) return false;
    // Steps over whole passes missed since the last update: with a length of 2, an end of 10 and a
    // time of 15, the new end is 15 + 2 - 1 = 16.
    voice.end = now + voice.Seconds() - std::fmod(now - voice.end, voice.Seconds());
    return true;
}

void Sound(Voice& voice, AudioOutput& output) {
    // A single pass silenced by a pause is not started again, whereas a loop is, from the clip's
    // beginning.
    if (voice.sounding == Sounding::NotYet || (voice.sounding == Sounding::No && voice.Loops())) {
        output.Start(voice.id, *voice.clip, voice.Volume(), voice.pitch, voice.Loops());
        voice.sounding = voice.Loops() ? Sounding::Looping : Sounding::Once;
    } else {
        output.SetVolume(voice.id, voice.Volume());
    }
}

}  // namespace

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
    for (Voice& voice : TheMixer().voices) {
        // Silencing a voice that has not started would mark it `No`, and a single pass would then
        // never reach the new output.
        if (voice.sounding != Sounding::NotYet) Silence(voice);
    }
    TheMixer().output = std::move(output);
}

void Audio::Update(bool isPaused) {
    Mixer& mixer = TheMixer();
    std::erase_if(mixer.voices, [](Voice& voice) { return !Advance(voice, Clock::RealTime()); });
    for (Voice& voice : mixer.voices) {
        if (mixer.output && !isPaused) {
            Sound(voice, *mixer.output);
        } else {
            Silence(voice);
        }
    }
}

void Audio::Start(const AudioSource& source, Kind kind, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || clip->samples.empty() || !source.IsActiveAndEnabled()) return;
    Mixer& mixer = TheMixer();
    // In this order of arguments a NaN pitch becomes the lowest one.
    const float pitch = std::min(highestPitch, std::max(lowestPitch, source.pitch));
    Voice voice{++mixer.lastId, &source, clip, kind == Kind::OneShot, volumeScale, pitch};
    voice.end = Clock::RealTime() + voice.Seconds();
    mixer.voices.push_back(std::move(voice));
    played.Raise(*clip);
}

void Audio::Stop(const AudioSource& source, Kind kind) {
    std::erase_if(TheMixer().voices, [&](Voice& voice) {
        if (voice.source != &source || voice.isOneShot != (kind == Kind::OneShot)) return false;
        Silence(voice);
        return true;
    });
}

bool Audio::IsPlaying(const AudioSource& source) {
    return std::ranges::any_of(TheMixer().voices, [&](const Voice& voice) {
        // Checks the time itself, since an ended voice stays in the list until the next `Update`.
        return voice.source == &source && (voice.Loops() || Clock::RealTime() < voice.end);
    });
}

}  // namespace sw
