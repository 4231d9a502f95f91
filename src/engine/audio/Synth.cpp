/*
 * Turns tone descriptions into float samples. Render takes each sample through a fixed chain:
 * pitch, waveform or held noise, low-pass, high-pass, then volume and envelope. RenderLoop and
 * MixInto add buffers together, the normalising methods scale the result, and MakeClip hands it
 * over as a mono clip. Adding does not clip, so a mix can pass 1 until it is normalised. Drawing
 * noise advances m_noise, so the samples of a noise tone depend on what was rendered before it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {
constexpr float kTwoPi = 6.28318530718f;

/// Coefficient of a one-pole filter for a cut-off frequency.
float PoleCoefficient(float cutoffHz, int sampleRate) {
    // The share of the gap to its input that the filter closes in one sample: 1000 Hz at 44100 Hz
    // gives 1 - exp(-0.1425), about 0.133.
    return 1.0f - std::exp(-kTwoPi * cutoffHz / float(sampleRate));
}
}  // namespace

// A zero seed becomes 1, because the xorshift in NextNoise would stay at zero for good.
Synth::Synth(std::uint32_t seed, int sampleRate)
    : m_noise(seed ? seed : 1u), m_sampleRate(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate) {}

float Synth::NextNoise() {
    // xorshift32: fast, and identical everywhere.
    m_noise ^= m_noise << 13;
    m_noise ^= m_noise >> 17;
    m_noise ^= m_noise << 5;
    // Dividing by 2^31 and taking off 1 maps the 32-bit state onto -1 to 1.
    return float(m_noise) / 2147483648.0f - 1.0f;
}

// Expects phase within one period, from 0 up to 1. The triangle runs from -1 at phase 0 to 1 at
// 0.5 and back; the clamp on duty keeps a square wave from turning into a constant.
float Synth::Oscillator(Waveform wave, float phase, float duty) {
    switch (wave) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Square: return phase < Clamp(duty, 0.01f, 0.99f) ? 1.0f : -1.0f;
        case Waveform::Triangle: return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case Waveform::Saw: return 2.0f * phase - 1.0f;
        case Waveform::Noise: return NextNoise();
    }
    return 0.0f;
}

float Synth::EnvelopeLevel(const Envelope& e, float t, float held) {
    const auto attackDecay = [&e](float at) {
        if (at < e.attack) return at / std::max(e.attack, 1e-6f);
        if (at < e.attack + e.decay) return 1.0f + (e.sustain - 1.0f) * (at - e.attack) / std::max(e.decay, 1e-6f);
        return e.sustain;
    };
    if (t < held) return attackDecay(t);
    // The release fades from wherever the note had got to, so a short note does not jump.
    const float releaseFrom = attackDecay(held);
    // With a release of 0.2 s, a note let go at level 0.6 is at 0.3 after 0.1 s.
    const float r = (t - held) / std::max(e.release, 1e-6f);
    return r >= 1.0f ? 0.0f : releaseFrom * (1.0f - r);
}

std::vector<float> Synth::Render(const ToneDef& tone) {
    const float held = std::max(tone.seconds, 0.0f);
    const float total = held + std::max(tone.envelope.release, 0.0f);
    const size_t count = size_t(std::ceil(total * float(m_sampleRate)));
    std::vector<float> out(count);
    const float dt = 1.0f / float(m_sampleRate);
    const float startHz = std::max(tone.startHz, 1.0f), endHz = std::max(tone.endHz, 1.0f);
    // The sweep spans the release too, so endHz is reached as the sound dies away: 440 to 880 Hz
    // over 0.5 s in all is 2 octaves per second.
    const float sweep = total > 0.0f ? std::log2(endHz / startHz) / total : 0.0f;  // octaves per second
    // A coefficient of 1 makes low equal to the sample, which switches the low-pass off; the
    // high-pass is skipped at 0.
    const float lowPass = tone.lowPassHz > 0.0f ? PoleCoefficient(tone.lowPassHz, m_sampleRate) : 1.0f;
    const float highPass = tone.highPassHz > 0.0f ? PoleCoefficient(tone.highPassHz, m_sampleRate) : 0.0f;
    float phase = 0.0f, low = 0.0f, lowOfHigh = 0.0f, heldNoise = 0.0f;
    // Most notes hold one pitch: they skip the per-sample sweep and vibrato maths altogether.
    const bool steadyPitch = sweep == 0.0f && tone.vibratoSemitones == 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = float(i) * dt;
        float hz = startHz;
        if (!steadyPitch) {
            // Dividing by 12 turns semitones into octaves, the unit exp2 needs.
            const float vibrato = tone.vibratoSemitones * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0f;
            hz = startHz * std::exp2(sweep * t + vibrato);
        }
        float sample;
        if (tone.wave == Waveform::Noise) {
            // Noise resampled at its pitch: a lower pitch gives a darker rumble.
            const float before = phase;
            phase += hz * dt;
            // A new value is drawn when the phase passes a whole number: at 441 Hz and 44100
            // samples per second each one is held for about 100 samples. The first sample has to
            // draw as well, having nothing to hold.
            if (std::floor(phase) != std::floor(before) || i == 0) heldNoise = NextNoise();
            sample = heldNoise;
        } else {
            sample = Oscillator(tone.wave, phase - std::floor(phase), tone.duty);
            phase += hz * dt;
        }
        // Wrapping keeps the phase small, so a long note does not lose float precision.
        phase -= std::floor(phase);
        low += lowPass * (sample - low);
        sample = low;
        if (highPass > 0.0f) {
            lowOfHigh += highPass * (sample - lowOfHigh);
            // Taking away the slow-moving part leaves the high frequencies.
            sample -= lowOfHigh;
        }
        out[i] = sample * tone.volume * EnvelopeLevel(tone.envelope, t, held);
    }
    return out;
}

void Synth::MixInto(std::vector<float>& target, std::span<const float> source, float atSeconds, float gain) const {
    // Adding 0.5 rounds to the nearest sample; a negative start counts as 0. source must not be a
    // view of target, since the resize can move its storage.
    const size_t offset = size_t(std::max(0.0f, atSeconds) * float(m_sampleRate) + 0.5f);
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

std::vector<float> Synth::RenderLoop(std::span<const Note> notes, float lengthSeconds) {
    const size_t length = size_t(std::max(0.0f, lengthSeconds) * float(m_sampleRate) + 0.5f);
    std::vector<float> loop(length, 0.0f);
    if (length == 0) return loop;
    std::vector<std::pair<ToneDef, std::vector<float>>> rendered;
    for (const Note& note : notes) {
        auto known = std::find_if(rendered.begin(), rendered.end(), [&](const auto& r) { return r.first == note.tone; });
        // The reference to the sound is taken after this insertion, which can move the earlier
        // entries.
        if (known == rendered.end()) known = rendered.insert(rendered.end(), {note.tone, Render(note.tone)});
        const std::vector<float>& sound = known->second;
        const size_t offset = size_t(std::max(0.0f, note.startSeconds) * float(m_sampleRate) + 0.5f);
        // In a loop of 1000 samples, sample 150 of a note at offset 900 lands on index 50. The
        // modulo also lets a sound longer than the loop wrap several times.
        for (size_t i = 0; i < sound.size(); ++i) loop[(offset + i) % length] += sound[i];
    }
    return loop;
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

float Synth::Loudness(std::span<const float> samples) const {
    if (samples.empty()) return 0.0f;
    const size_t window = std::clamp(size_t(kLoudnessWindowSeconds * float(m_sampleRate)), size_t(1), samples.size());
    // A running sum of squares over the window, in double so a long loop does not drift.
    double sum = 0.0;
    for (size_t i = 0; i < window; ++i) sum += double(samples[i]) * samples[i];
    double loudest = sum;
    for (size_t i = window; i < samples.size(); ++i) {
        // Sliding the window by one adds the square that enters and takes off the one that leaves,
        // so the cost does not grow with the window's size.
        sum += double(samples[i]) * samples[i] - double(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return float(std::sqrt(std::max(loudest, 0.0) / double(window)));
}

void Synth::NormalizeLoudness(std::vector<float>& samples, float loudness, float peakLimit) const {
    const float heard = Loudness(samples);
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (heard <= 0.0f || loudest <= 0.0f) return;
    // The smaller scale wins: raising 0.1 to 0.2 asks for 2, but a peak of 0.8 under a limit of
    // 0.9 allows 1.125.
    const float scale = std::min(loudness / heard, peakLimit / loudest);
    for (float& s : samples) s *= scale;
}

// Twelve notes double the frequency: 81 gives 880 Hz.
float Synth::NoteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

AudioClipPtr Synth::MakeClip(std::string name, std::vector<float> samples) const {
    return AudioClip::FromSamples(std::move(name), std::move(samples), m_sampleRate, 1);
}

}  // namespace engine
