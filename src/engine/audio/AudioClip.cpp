/*
 * Holds a sound as float samples and converts them to the open device's format when a playable
 * chunk is asked for. Samples are given up front or rendered once on first need, from whichever
 * thread asks first. The converted chunk is cached with the device generation it was made for, so
 * reopening the device leads to a new conversion at the next request.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate, int channels) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_name = std::move(name);
    // Channel counts other than 2 are treated as mono, which also keeps the divisions by
    // m_channels away from zero.
    clip->m_channels = channels == 2 ? 2 : 1;
    clip->m_sampleRate = sampleRate > 0 ? sampleRate : kDefaultSampleRate;
    // A trailing half frame of a stereo clip cannot be played; it is dropped.
    samples.resize(samples.size() - samples.size() % size_t(clip->m_channels));
    clip->m_samples = std::move(samples);
    clip->m_ready = true;
    return clip;
}

AudioClipPtr AudioClip::Deferred(std::string name, std::function<std::vector<float>()> render, int sampleRate, int channels) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_name = std::move(name);
    clip->m_channels = channels == 2 ? 2 : 1;
    clip->m_sampleRate = sampleRate > 0 ? sampleRate : kDefaultSampleRate;
    clip->m_render = std::move(render);
    return clip;
}

// The release store of m_ready comes after m_samples is filled and pairs with the acquire load in
// ready(), so a thread that sees true also sees the finished samples. Threads arriving during the
// render wait in call_once.
void AudioClip::Prepare() const {
    if (ready()) return;
    std::call_once(m_rendered, [this] {
        std::vector<float> samples = m_render ? m_render() : std::vector<float>{};
        samples.resize(samples.size() - samples.size() % size_t(m_channels));
        m_samples = std::move(samples);
        // Dropping the function frees whatever it captured.
        m_render = nullptr;
        m_ready.store(true, std::memory_order_release);
    });
}

const std::vector<float>& AudioClip::samples() const {
    Prepare();
    return m_samples;
}

AudioClip::~AudioClip() { ReleaseChunk(); }

void AudioClip::ReleaseChunk() const {
    // Freed before its bytes are cleared: Mix_FreeChunk stops channels still playing the chunk,
    // which would otherwise read a released buffer.
    if (m_chunk) Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
    m_deviceBytes.clear();
}

Mix_Chunk* AudioClip::chunk() const {
    if (!AudioDevice::isOpen() || samples().empty()) return nullptr;
    if (m_chunk && m_deviceGeneration == AudioDevice::generation()) return m_chunk;
    ReleaseChunk();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(m_channels), m_sampleRate, format, Uint8(channels), rate) < 0) {
        Log::Error("audio: cannot convert clip " + m_name + ": " + SDL_GetError());
        return nullptr;
    }
    const size_t inputBytes = m_samples.size() * sizeof(float);
    // SDL converts in place, so the buffer must hold the largest intermediate result: 1000 mono
    // floats are 4000 bytes, and a len_mult of 2 makes the buffer 8000.
    m_deviceBytes.assign(inputBytes * size_t(std::max(1, cvt.len_mult)), 0);
    auto* input = reinterpret_cast<float*>(m_deviceBytes.data());
    for (size_t i = 0; i < m_samples.size(); ++i) input[i] = std::clamp(m_samples[i], -1.0f, 1.0f);
    cvt.buf = m_deviceBytes.data();
    cvt.len = int(inputBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("audio: cannot convert clip " + m_name + ": " + SDL_GetError());
        m_deviceBytes.clear();
        return nullptr;
    }
    m_deviceBytes.resize(cvt.needed ? size_t(cvt.len_cvt) : inputBytes);
    // The conversion needed room for len_mult times the input; a music track would keep megabytes
    // of it for nothing.
    m_deviceBytes.shrink_to_fit();
    // The mixer plays from our buffer without copying it; the buffer lives as long as the chunk.
    m_chunk = Mix_QuickLoad_RAW(m_deviceBytes.data(), Uint32(m_deviceBytes.size()));
    m_deviceGeneration = AudioDevice::generation();
    return m_chunk;
}

}  // namespace engine
