/*
 * Playback is tracked twice: m_playing, m_playingLoops and m_startedAt answer isPlaying and time
 * from the clock, while tickets steer what the device is sounding. Play either asks for a ticket
 * at once or sets m_waitingForClip and leaves the start to Update. Volume and mute changes go
 * through ApplyVolume, which reaches the main ticket and the one-shots alike.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioDevice::SetVolume(m_ticket, EffectiveVolume(1.0f));
    std::erase_if(m_oneShots, [](const OneShot& s) { return !AudioDevice::IsPlaying(s.ticket); });
    for (const OneShot& s : m_oneShots) AudioDevice::SetVolume(s.ticket, EffectiveVolume(s.volumeScale));
}

void AudioSource::Play() {
    // Stopping comes before the null check, so Play with no clip still silences the earlier one.
    Stop();
    if (!clip) return;
    m_playing = clip;
    m_playingLoops = loop;
    m_startedAt = Time::unscaledTimeExact();
    if (AudioDevice::isOpen() && !clip->ready()) {
        m_waitingForClip = true;
        return;
    }
    m_ticket = AudioDevice::Play(clip->chunk(), loop ? -1 : 0, EffectiveVolume(1.0f));
}

void AudioSource::Update() {
    // m_playing is not null while m_waitingForClip is set: Play sets both and Stop clears both.
    if (!m_waitingForClip || !m_playing->ready()) return;
    m_waitingForClip = false;
    m_ticket = AudioDevice::Play(m_playing->chunk(), m_playingLoops ? -1 : 0, EffectiveVolume(1.0f));
}

void AudioSource::Stop() {
    AudioDevice::Stop(m_ticket);
    m_ticket = 0;
    m_waitingForClip = false;
    m_playing.reset();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, float pan) {
    if (!oneShot) return;
    // Tickets of finished one-shots are dropped here and in ApplyVolume, so the list does not grow
    // with every sound played.
    std::erase_if(m_oneShots, [](const OneShot& s) { return !AudioDevice::IsPlaying(s.ticket); });
    const std::uint64_t ticket = AudioDevice::Play(oneShot->chunk(), 0, EffectiveVolume(volumeScale), pan);
    if (ticket) m_oneShots.push_back({ticket, volumeScale});
}

bool AudioSource::isPlaying() const {
    if (!m_playing) return false;
    if (m_playingLoops) return true;
    return Time::unscaledTimeExact() - m_startedAt < double(m_playing->length());
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.0f;
    const double elapsed = Time::unscaledTimeExact() - m_startedAt;
    // The floor keeps fmod from a zero divisor when the clip is empty; 5 s into a 2 s loop reads
    // as 1 s.
    const double length = std::max(double(m_playing->length()), 1e-6);
    return float(m_playingLoops ? std::fmod(elapsed, length) : elapsed);
}

void AudioSource::StopOneShots() {
    for (const OneShot& s : m_oneShots) AudioDevice::Stop(s.ticket);
    m_oneShots.clear();
}

void AudioSource::OnDisable() {
    Stop();
    StopOneShots();
}

}  // namespace engine
