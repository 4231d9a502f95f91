#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A sound in memory: float samples in [-1, 1], interleaved when there is more than one channel.
/// The sound device's copy is made when the clip is first played on an open device.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    /// A clip of these samples; channels is 1 (mono) or 2 (interleaved stereo). Values outside
    /// [-1, 1] are clipped when the device's copy is made.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate,
                                    int channels = 1);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    /// Samples per channel.
    int frames() const { return int(m_samples.size()) / m_channels; }
    /// Duration in seconds.
    float length() const { return float(frames()) / float(m_sampleRate); }
    const std::vector<float>& samples() const { return m_samples; }

    /// The device's copy of the sound, converted to the open device's format; nullptr while no
    /// device is open or if conversion fails.
    Mix_Chunk* chunk() const;

private:
    AudioClip() = default;
    void ReleaseChunk() const;

    std::string m_name;
    std::vector<float> m_samples;
    int m_sampleRate = kDefaultSampleRate;
    int m_channels = 1;
    mutable Mix_Chunk* m_chunk = nullptr;
    mutable std::vector<std::uint8_t> m_deviceBytes;
    mutable std::uint64_t m_deviceGeneration = 0;
};

}  // namespace engine
