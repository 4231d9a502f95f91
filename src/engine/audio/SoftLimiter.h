#pragma once
#include <cstdint>
#include <span>

namespace engine {

/// Keeps the master mix off full scale without the buzz of hard clipping. A peak follower with an
/// instant attack and a slow release sets the gain: below the knee the mix passes unchanged (after
/// the make-up gain), above it the level is bent smoothly towards the ceiling and never reaches it.
/// Because the gain follows the loudest recent sample of both channels, a burst turns the whole
/// mix down for a moment instead of squaring off its tops.
///
/// Runs on the sound device's thread, on the mixed block, after every voice has been added.
class SoftLimiter {
public:
    struct Settings {
        /// Gain applied to the mix before limiting, to win back the per-voice headroom; > 0.
        float makeupGain = 1.6f;
        /// Level (share of full scale) from which the limiter bends the level, in (0, ceiling).
        float knee = 0.6f;
        /// Level the output approaches and never reaches, in (knee, 1).
        float ceiling = 0.92f;
        /// Seconds the follower takes to fall by about two thirds after a peak.
        float releaseSeconds = 0.15f;
    };

    SoftLimiter() : SoftLimiter(Settings{}, 44100) {}
    SoftLimiter(const Settings& settings, int sampleRate);

    /// Limits interleaved 16-bit frames of `channels` samples each, in place.
    void Process(std::span<std::int16_t> samples, int channels);
    /// The level a peak of this size comes out at (share of full scale, before the sign).
    float OutputLevel(float peak) const;

private:
    Settings m_settings;
    float m_releasePerFrame = 0.0f;
    float m_envelope = 0.0f;
};

}  // namespace engine
