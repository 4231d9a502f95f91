/*
 * Plays effects as one-shots on the object's audio source and keeps that source's mute in line
 * with a stored setting. The static Play and PlayAt forward to the registered instance, and the
 * other ways to play also end in PlayPanned, which finds the clip in LIST_SOUND by the enum's
 * value. That list must therefore stay in enum order. Awake has to run first, since it looks up
 * the source.
 */
#include "battle/flow/TheSoundManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/flow/MuteSetting.h"
#include "battle/flow/TheEventManager.h"
#include "data/StoredNames.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {
constexpr MuteSetting kSoundSetting{StoredNames::kSound};

// Indexed by the enum's value, so the order must match SOUND exactly. A name too few still
// compiles and leaves the last entry empty.
constexpr std::array<std::string_view, TheSoundManager::kSoundCount> kNames = {
    "ui_click_next", "ui_click_back", "ui_victory", "ui_gameover", "ui_highscore", "ui_show_popup",
    "ui_use_weapon", "ui_use_hat", "ui_use_shield", "ui_use_armor", "ui_step_coin", "ui_start_battle",
    "sfx_support_morehp", "sfx_support_freeze", "sfx_support_shield", "sfx_support_super_arrow", "sfx_coin",
    "sfx_throw_arrow", "sfx_hit_body", "sfx_headshot", "sfx_axe", "sfx_fireball", "sfx_weapon_hit_weapon",
    "sfx_weapon_hit_ground", "sfx_soldier_die", "sfx_ice_break", "sfx_human_die", "sfx_hit_enemy_ground",
    "sfx_explosion", "sfx_enemy_appear", "sfx_body_blood_8", "sfx_body_blood_7", "sfx_body_blood_6",
    "sfx_body_blood_5", "sfx_body_blood_4", "sfx_body_blood_3", "sfx_body_blood_2", "sfx_body_blood_1",
    "sfx_hit_hat", "sfx_hit_shield", "sfx_drop_hat", "sfx_drop_shield",
};
}  // namespace

std::string_view TheSoundManager::NameOf(SOUND sound) {
    const int index = int(sound);
    return index >= 0 && index < kSoundCount ? kNames[size_t(index)] : std::string_view{};
}

void TheSoundManager::Awake() {
    scene().DontDestroyOnLoad(gameObject());
    if (Instance && Instance != this) {
        // A copy would write the setting and post the event again for nothing: it only leaves.
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    m_audioSource = GetComponent<engine::AudioSource>();
    ApplyStoredMute();
}

void TheSoundManager::ApplyStoredMute() { SetMute(kSoundSetting.StoredMute()); }

void TheSoundManager::OnDestroy() {
    // A duplicate that removes itself must not unregister the first instance.
    if (Instance == this) Instance = nullptr;
}

bool TheSoundManager::Mute() const { return m_audioSource && m_audioSource->mute(); }

// Posts the event even when the value has not changed, so listeners also hear of each
// ApplyStoredMute.
void TheSoundManager::SetMute(bool mute) {
    kSoundSetting.Apply(m_audioSource.get(), mute);
    TheEventManager::PostGameEvent_OnSoundOnOff();
}

void TheSoundManager::PlaySound(SOUND sound) { PlayPanned(sound, 0.0f); }

void TheSoundManager::PlayPanned(SOUND sound, float pan) {
    // Sound is decoration: whatever goes wrong here must never reach the caller.
    try {
        const int index = int(sound);
        // Checked against the list's own size, so a list not yet filled plays nothing.
        if (!m_audioSource || index < 0 || index >= int(LIST_SOUND.size())) return;
        const auto& clip = LIST_SOUND[size_t(index)].auAudioClip;
        if (!clip) return;
        m_audioSource->PlayOneShot(clip, 1.0f, pan);
        // Which effect played, for a listener without speakers: headless runs and the tests.
        if (engine::Log::IsChannelEnabled(kSoundChannel)) engine::Log::Debug(kSoundChannel, "play " + std::string(NameOf(sound)));
    } catch (...) {
    }
}

void TheSoundManager::Play(SOUND sound) {
    if (Instance) Instance->PlaySound(sound);
}

void TheSoundManager::PlayAt(SOUND sound, float worldX) {
    if (Instance) Instance->PlayPanned(sound, PanOf(worldX));
}

// Linear up to the field's edge, then held: x = 6 gives 0.5 * 0.7 = 0.35, and x = -30 is clamped
// to -1 and gives -0.7.
float TheSoundManager::PanOf(float worldX) {
    constexpr float kHalfFieldWidth = 12.0f;
    return std::clamp(worldX / kHalfFieldWidth, -1.0f, 1.0f) * kPanWidth;
}

void TheSoundManager::PlaySound(SOUND sound, float delaySeconds) { StartCoroutine(IePlaySound(sound, delaySeconds)); }

// Waits in real time, so the effect still comes while game time is stopped.
engine::Sequence TheSoundManager::IePlaySound(SOUND sound, float delaySeconds) {
    co_await engine::WaitForSecondsRealtime(delaySeconds);
    PlaySound(sound);
}

void TheSoundManager::PlayHumanHitWeapon(float worldX) {
    const int n = engine::Random::Range(1, 9);
    // The body-blood members run downwards, from number 8 at value 30 to number 1 at value 37, so
    // 38 - n is number n for n from 1 to 8. Reordering SOUND breaks this.
    PlayPanned(SOUND(38 - n), PanOf(worldX));
}

bool TheSoundManager::CheckPlayingSound(SOUND sound) const {
    return m_audioSource && m_audioSource->clip && m_audioSource->clip->name() == NameOf(sound);
}

void TheSoundManager::AutoUpdateSoundToList(const std::function<engine::AudioClipPtr(std::string_view path)>& findClip) {
    LIST_SOUND.clear();
    for (int i = 0; i < kSoundCount; ++i) {
        const SOUND sound = SOUND(i);
        // Added even when no clip is found, since skipping an entry would shift all later sounds
        // to the wrong index.
        LIST_SOUND.push_back({sound, findClip("Sounds/" + std::string(NameOf(sound)))});
    }
}
