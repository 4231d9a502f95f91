#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A sound in memory: float samples in [-1, 1], interleaved when there is more than one channel.
/// The sound device's copy is made when the clip is first played on an open device. A deferred clip
/// makes its samples when they are first needed (its length, its samples, a play on a device), or
/// earlier on a ClipPreparer's thread; either way they are made once.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    /// A clip of these samples; channels is 1 (mono) or 2 (interleaved stereo). Values outside
    /// [-1, 1] are clipped when the device's copy is made.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate,
                                    int channels = 1);
    /// A clip whose samples `render` makes on first need. It may run on any thread, once, so it must
    /// depend on nothing but its own captures: the samples are then the same whoever asks first.
    static AudioClipPtr Deferred(std::string name, std::function<std::vector<float>()> render,
                                 int sampleRate = kDefaultSampleRate, int channels = 1);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    /// Samples per channel.
    int frames() const { return int(samples().size()) / m_channels; }
    /// Duration in seconds.
    float length() const { return float(frames()) / float(m_sampleRate); }
    /// Makes a deferred clip's samples first, waiting if another thread is making them.
    const std::vector<float>& samples() const;
    /// Whether the samples exist already (asking never waits).
    bool ready() const { return m_ready.load(std::memory_order_acquire); }
    /// Makes the samples now unless they exist; safe from any thread.
    void Prepare() const;

    /// The device's copy of the sound, converted to the open device's format; nullptr while no
    /// device is open or if conversion fails.
    Mix_Chunk* chunk() const;

private:
    AudioClip() = default;
    void ReleaseChunk() const;

    std::string m_name;
    mutable std::vector<float> m_samples;
    mutable std::function<std::vector<float>()> m_render;
    mutable std::once_flag m_rendered;
    mutable std::atomic<bool> m_ready{false};
    int m_sampleRate = kDefaultSampleRate;
    int m_channels = 1;
    mutable Mix_Chunk* m_chunk = nullptr;
    mutable std::vector<std::uint8_t> m_deviceBytes;
    mutable std::uint64_t m_deviceGeneration = 0;
};

}  // namespace engine
