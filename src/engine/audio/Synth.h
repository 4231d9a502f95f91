#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// Loudness over a note's life, in seconds and a level in [0, 1]: rise to full in attack, fall to
/// sustain in decay, hold while the note lasts, then fade to silence in release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.08f;
    bool operator==(const Envelope&) const = default;
};

/// One synthesised sound.
struct ToneDef {
    Waveform wave = Waveform::Sine;
    /// Pitch in Hz at the start and at the end of the sound; a difference sweeps it exponentially
    /// (the same musical interval per second). Ignored by Noise except as its brightness.
    float startHz = 440.0f;
    float endHz = 440.0f;
    /// How long the note is held before its release, in seconds.
    float seconds = 0.2f;
    Envelope envelope;
    /// Peak amplitude in [0, 1].
    float volume = 0.5f;
    /// Fraction of each period a square wave is high, in (0, 1).
    float duty = 0.5f;
    /// Pitch wobble: rate in Hz and depth in semitones; 0 depth for none.
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    /// One-pole filters, cut-off in Hz; 0 leaves the sound unfiltered.
    float lowPassHz = 0.0f;
    float highPassHz = 0.0f;
    bool operator==(const ToneDef&) const = default;
};

/// A tone placed in a sequence, start in seconds from the sequence's beginning.
struct Note {
    float startSeconds = 0.0f;
    ToneDef tone;
};

/// Makes every sound of the game from code: tones with envelopes, sweeps and filtered noise, and
/// short sequences of them for music loops. Deterministic: the same seed and definitions give the
/// same samples on every machine (its noise has its own generator, apart from the game's random).
class Synth {
public:
    explicit Synth(std::uint32_t seed = 1, int sampleRate = AudioClip::kDefaultSampleRate);

    int sampleRate() const { return m_sampleRate; }
    /// Mono samples of one tone: its held length plus its release.
    std::vector<float> Render(const ToneDef& tone);
    /// The notes rendered and mixed into a buffer exactly lengthSeconds long; a note that runs past
    /// the end wraps round to the beginning, so the buffer loops without a click. A tone that comes
    /// back is rendered once and reused (a repeated drum hit is the very same hit).
    std::vector<float> RenderLoop(std::span<const Note> notes, float lengthSeconds);
    /// Adds source into target from atSeconds on, scaled by gain, growing target as needed.
    void MixInto(std::vector<float>& target, std::span<const float> source, float atSeconds, float gain = 1.0f) const;
    /// Scales the samples so the loudest is at peak (silence stays silence).
    static void Normalize(std::vector<float>& samples, float peak);
    /// The loudness of a sound as a listener hears it: the root mean square of its loudest stretch
    /// of kLoudnessWindowSeconds (the whole sound when shorter). Short bursts and long loops are
    /// measured alike, so sounds set to one loudness sit together in a mix.
    float Loudness(std::span<const float> samples) const;
    /// Scales the samples to this loudness, or less where their peak would pass peakLimit.
    void NormalizeLoudness(std::vector<float>& samples, float loudness, float peakLimit) const;
    static constexpr float kLoudnessWindowSeconds = 0.1f;
    /// The frequency of a MIDI note number (69 is A4 = 440 Hz).
    static float NoteHz(float midiNote);
    AudioClipPtr MakeClip(std::string name, std::vector<float> samples) const;

private:
    float Oscillator(Waveform wave, float phase, float duty);
    float NextNoise();
    static float EnvelopeLevel(const Envelope& e, float t, float held);

    std::uint32_t m_noise;
    int m_sampleRate;
};

}  // namespace engine
