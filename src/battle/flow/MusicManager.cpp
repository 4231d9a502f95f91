#include "battle/flow/MusicManager.h"

#include "battle/flow/MuteSetting.h"
#include "data/StoredNames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {
constexpr MuteSetting kMusicSetting{StoredNames::kMusic};
}

void MusicManager::Awake() {
    scene().DontDestroyOnLoad(gameObject());
    if (Instance && Instance != this) {
        // A copy must not start a second track in the frame before it is gone.
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    m_audioSource = GetComponent<engine::AudioSource>();
    ApplyStoredMute();
    Play();
    StartCoroutine(IePrepareTracks());
}

engine::Sequence MusicManager::IePrepareTracks() {
    // Each track's sound-device copy is made soon after start-up, one per frame, rather than at its
    // first play: that play would stall a frame at some later scene change for the conversion, and
    // memory would step up megabytes at a random moment long into a session. Waiting keeps it off
    // the way to the first menu frame.
    co_await engine::WaitForSecondsRealtime(kPrepareDelaySeconds);
    for (const engine::AudioClipPtr& track : LIST_SOUND_TRACK) {
        if (track) track->chunk();
        co_await engine::NextFrame();
    }
}

void MusicManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool MusicManager::Mute() const { return m_audioSource && m_audioSource->mute(); }

void MusicManager::SetMute(bool mute) {
    kMusicSetting.Apply(m_audioSource.get(), mute);
}

bool MusicManager::isPlaying() const { return m_audioSource && m_audioSource->isPlaying(); }

void MusicManager::Play() {
    if (isPlaying()) return;
    PlayRandomTrack();
}

void MusicManager::PlayHard() { PlayRandomTrack(); }

void MusicManager::ApplyStoredMute() { SetMute(kMusicSetting.StoredMute()); }

void MusicManager::Stop() {
    if (m_audioSource) m_audioSource->Stop();
}

void MusicManager::PlayRandomTrack() {
    if (!m_audioSource || LIST_SOUND_TRACK.empty()) return;
    const int index = engine::Random::Range(0, int(LIST_SOUND_TRACK.size()));
    m_audioSource->Stop();
    m_audioSource->clip = LIST_SOUND_TRACK[size_t(index)];
    m_audioSource->Play();
}
