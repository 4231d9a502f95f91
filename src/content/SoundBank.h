#pragma once
#include <string_view>
#include <vector>

#include "battle/flow/TheSoundManager.h"
#include "engine/audio/AudioClip.h"

/// Every sound of the game: one short effect per sound-manager member and a few looping music
/// tracks. Each is synthesised when first needed, or ahead on a worker thread once a sound device is
/// open, so start-up never waits for them. Deterministic, and each sound from its own seed, so every
/// run sounds the same whichever way and in whatever order the sounds were made.
class SoundBank {
public:
    /// The effect of a member; never null for a member of the enumeration.
    static engine::AudioClipPtr Effect(TheSoundManager::SOUND sound);
    /// The clip under an asset path "Sounds/<member name>", or null.
    static engine::AudioClipPtr Find(std::string_view path);
    static const std::vector<engine::AudioClipPtr>& MusicTracks();
    /// Starts making every clip's samples on a worker thread (once; later calls do nothing).
    static void PrepareAhead();
    /// The samples of an effect or of the music track at an index of MusicTracks, made afresh:
    /// what the clips hold once made.
    static std::vector<float> EffectSamples(TheSoundManager::SOUND sound);
    static std::vector<float> TrackSamples(size_t track);

    /// Every effect and every music track is made this loud (Synth::Loudness, share of full scale),
    /// so no sound drowns the others; the mixer's headroom and limiter keep their sum under full scale.
    static constexpr float kLoudness = 0.25f;
    /// No clip's own peak goes past this share of full scale, whatever its loudness.
    static constexpr float kPeakLimit = 0.95f;

private:
    struct Clips;
    static const Clips& All();
};

namespace engine {
class Scene;
}

/// Creates the long-lived sound and music managers, their audio sources filled from the bank.
void CreateSoundManagers(engine::Scene& scene);
