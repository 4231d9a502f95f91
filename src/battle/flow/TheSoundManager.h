#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

/// Plays every short sound effect of the game, overlapping on one audio source. Long-lived: the first
/// instance registers itself and survives scene loads, a later one removes its own object. The mute
/// choice lives in the stored setting "Sound" ("on" or "off") and is applied again at every start.
class TheSoundManager : public engine::Component {
public:
    enum class SOUND : std::int32_t {
        ui_click_next = 0,
        ui_click_back,
        ui_victory,
        ui_gameover,
        ui_highscore,
        ui_show_popup,
        ui_use_weapon,
        ui_use_hat,
        ui_use_shield,
        ui_use_armor,
        ui_step_coin,
        ui_start_battle,
        sfx_support_morehp,
        sfx_support_freeze,
        sfx_support_shield,
        sfx_support_super_arrow,
        sfx_coin,
        sfx_throw_arrow,
        sfx_hit_body,
        sfx_headshot,
        sfx_axe,
        sfx_fireball,
        sfx_weapon_hit_weapon,
        sfx_weapon_hit_ground,
        sfx_soldier_die,
        sfx_ice_break,
        sfx_human_die,
        sfx_hit_enemy_ground,
        sfx_explosion,
        sfx_enemy_appear,
        sfx_body_blood_8,
        sfx_body_blood_7,
        sfx_body_blood_6,
        sfx_body_blood_5,
        sfx_body_blood_4,
        sfx_body_blood_3,
        sfx_body_blood_2,
        sfx_body_blood_1,
        sfx_hit_hat,
        sfx_hit_shield,
        sfx_drop_hat,
        sfx_drop_shield,
    };
    static constexpr int kSoundCount = int(SOUND::sfx_drop_shield) + 1;
    /// The member's name, as its clip's asset path ends ("Sounds/sfx_coin"); empty for a non-member.
    static std::string_view NameOf(SOUND sound);

    struct SOUND_CONFIG {
        SOUND eSound = SOUND::ui_click_next;
        engine::AudioClipPtr auAudioClip;
    };

    static inline TheSoundManager* Instance = nullptr;
    /// The debug log channel on which every effect played is named ("play sfx_coin").
    static constexpr const char* kSoundChannel = "sound";

    /// Entry i holds the clip of the member with value i.
    std::vector<SOUND_CONFIG> LIST_SOUND;

    bool Mute() const;
    /// Mutes or unmutes the effects, stores the choice under "Sound", saves the settings and posts
    /// OnSoundOnOff.
    void SetMute(bool mute);
    /// Mutes or unmutes the effects as the stored setting says (after something that changed them
    /// without lasting, such as a replay).
    void ApplyStoredMute();

    /// Plays the effect once, over whatever plays. Never fails: a missing clip plays nothing.
    void PlaySound(SOUND sound);
    /// PlaySound on the live manager; nothing while there is none (tests, start-up).
    static void Play(SOUND sound);
    /// Play, heard from where it happens on the battlefield: panned by its world x.
    static void PlayAt(SOUND sound, float worldX);
    /// The pan of a sound at this world x, in [-kPanWidth, kPanWidth]: the field's edges (x = ±12)
    /// lean well to one side without leaving the other speaker silent.
    static float PanOf(float worldX);
    static constexpr float kPanWidth = 0.7f;
    /// Plays the effect after delaySeconds of real time.
    void PlaySound(SOUND sound, float delaySeconds);
    /// One of the eight body-blood effects at random, heard from this world x.
    void PlayHumanHitWeapon(float worldX = 0.0f);
    /// Whether the clip assigned to the source is this member's (one-shots do not assign it).
    bool CheckPlayingSound(SOUND sound) const;
    /// Refills LIST_SOUND in member order with the clip found under "Sounds/<member name>".
    void AutoUpdateSoundToList(const std::function<engine::AudioClipPtr(std::string_view path)>& findClip);

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayPanned(SOUND sound, float pan);
    engine::Sequence IePlaySound(SOUND sound, float delaySeconds);
    engine::Ref<engine::AudioSource> m_audioSource;
};
