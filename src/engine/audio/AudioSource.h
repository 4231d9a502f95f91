#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays clips from its object. The playing state is kept on the real-time clock, so it reads the
/// same with a sound device, with the headless dummy device and with none; game time (pause, time
/// scale 0) does not stop sound.
///
/// Muting keeps the sound going silently: unmuting resumes it where it has got to. Disabling the
/// source or its object stops everything it plays.
class AudioSource : public Component {
public:
    /// The clip Play starts.
    AudioClipPtr clip;

    /// Loudness in [0, 1], applied at once to everything this source is playing.
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    /// Whether Play repeats the clip until stopped (read when Play is called).
    bool loop = false;

    /// Starts clip from its beginning, stopping whatever Play started before. One-shots go on. A
    /// deferred clip still being made on a device starts sounding in the first frame it is ready,
    /// rather than holding up this one; its time counts from the call either way.
    void Play();
    /// Stops what Play started (one-shots go on).
    void Stop();
    /// Plays a clip once, alongside anything already playing; volumeScale multiplies the volume and
    /// pan in [-1, 1] places it between the left (-1) and the right (1) speaker.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f, float pan = 0.0f);
    /// Whether the clip started by Play is still sounding (muted counts as sounding).
    bool isPlaying() const;
    /// Seconds into the clip started by Play (wrapped for a loop); 0 when not playing.
    float time() const;

    /// Starts a clip Play found not ready yet, once it is.
    void Update() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::uint64_t ticket;
        float volumeScale;
    };
    float EffectiveVolume(float scale) const { return m_mute ? 0.0f : m_volume * scale; }
    void ApplyVolume();
    void StopOneShots();

    float m_volume = 1.0f;
    bool m_mute = false;
    AudioClipPtr m_playing;
    bool m_playingLoops = false;
    double m_startedAt = 0.0;
    std::uint64_t m_ticket = 0;
    bool m_waitingForClip = false;
    std::vector<OneShot> m_oneShots;
};

}  // namespace engine
