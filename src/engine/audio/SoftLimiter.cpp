#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(const Settings& settings, int sampleRate)
    : m_settings(settings), m_releasePerFrame(std::exp(-1.0f / (settings.releaseSeconds * float(std::max(sampleRate, 1))))) {}

float SoftLimiter::OutputLevel(float peak) const {
    const float knee = m_settings.knee;
    if (peak <= knee) return peak;
    // tanh bends the excess over the knee into the room left below the ceiling: its slope is 1 at
    // the knee, so the curve has no corner there, and it never quite arrives.
    const float room = m_settings.ceiling - knee;
    return knee + room * std::tanh((peak - knee) / room);
}

void SoftLimiter::Process(std::span<std::int16_t> samples, int channels) {
    if (channels < 1) return;
    constexpr float kFullScale = 32768.0f;
    const size_t frames = samples.size() / size_t(channels);
    for (size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = &samples[f * size_t(channels)];
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(float(frame[c]) / kFullScale) * m_settings.makeupGain);
        m_envelope = std::max(peak, m_envelope * m_releasePerFrame);
        const float gain = m_envelope > 0.0f ? OutputLevel(m_envelope) / m_envelope * m_settings.makeupGain : 1.0f;
        for (int c = 0; c < channels; ++c) {
            const float out = float(frame[c]) * gain;
            frame[c] = std::int16_t(std::lround(std::clamp(out, -kFullScale, kFullScale - 1.0f)));
        }
    }
}

}  // namespace engine
