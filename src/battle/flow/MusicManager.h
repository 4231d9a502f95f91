#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class AudioSource;
}

/// Plays the background music: one track at a time, picked at random from its list. Long-lived like
/// the sound manager; the mute choice lives in the stored setting "Music" ("on" or "off").
class MusicManager : public engine::Component {
public:
    static inline MusicManager* Instance = nullptr;

    /// The music tracks.
    std::vector<engine::AudioClipPtr> LIST_SOUND_TRACK;

    bool Mute() const;
    /// Mutes or unmutes the music (it plays on silently), stores the choice under "Music" and saves.
    void SetMute(bool mute);
    /// Mutes or unmutes the music as the stored setting says (after something that changed it
    /// without lasting, such as a replay).
    void ApplyStoredMute();
    /// Starts a random track unless one is playing. Does nothing without tracks.
    void Play();
    bool isPlaying() const;
    /// Starts a freshly picked random track even if one is playing.
    void PlayHard();
    void Stop();

    void Awake() override;
    void OnDestroy() override;

private:
    /// Real seconds after start-up before the tracks' device copies are made.
    static constexpr float kPrepareDelaySeconds = 1.0f;

    void PlayRandomTrack();
    engine::Sequence IePrepareTracks();
    engine::Ref<engine::AudioSource> m_audioSource;
};
