/*
 * Checks the effect and music managers, how their mute settings are stored, and the clips that the
 * sound bank renders. CreateSoundManagers starts both managers, which read their settings, post
 * the on/off event and register as static instances, so files and listeners must be in place
 * before it is called. The sound bank is tested without any scene, by measuring samples and
 * comparing them with fresh renders.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestHost.h"
#include "battle/flow/MusicManager.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;
using SOUND = TheSoundManager::SOUND;

namespace {

// Counts the event between construction and destruction. The event holds the address of this
// object, so it has to stay where it was built.
struct EventCount {
    int posts = 0;
    void Heard() { ++posts; }
    EventCount() { TheEventManager::OnSoundOnOff.Subscribe<&EventCount::Heard>(this); }
    ~EventCount() { TheEventManager::OnSoundOnOff.Unsubscribe<&EventCount::Heard>(this); }
};

engine::AudioSource& MusicSource() { return *MusicManager::Instance->gameObject().GetComponent<engine::AudioSource>(); }

}  // namespace

TEST(Sound, FirstStartPlaysEverythingAndWritesOnUnderBothKeys) {
    TestHost host;
    EventCount events;
    CreateSoundManagers(host.scene());
    ASSERT_NE(TheSoundManager::Instance, nullptr);
    ASSERT_NE(MusicManager::Instance, nullptr);
    EXPECT_FALSE(TheSoundManager::Instance->Mute());
    EXPECT_FALSE(MusicManager::Instance->Mute());
    EXPECT_TRUE(MusicSource().isPlaying());
    // Drops the values held in memory, so the two reads below show what was really written to the
    // file.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "on");
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "on");
    // Starting both managers posts one event in total, not one each.
    EXPECT_EQ(events.posts, 1);
}

TEST(Sound, MutedEffectsStaySilentFromTheFirstFrameAndTheChoicePersistsAcrossRestarts) {
    // The settings file outlives the first run's host the way it outlives a quit.
    std::string settings;
    {
        TestHost host;
        CreateSoundManagers(host.scene());
        TheSoundManager::Instance->SetMute(true);
        MusicManager::Instance->SetMute(true);
        EXPECT_TRUE(MusicSource().isPlaying());  // muted music plays on silently
        // The text of the file is taken out while the first host still exists, because the second
        // host has its own data folder.
        settings = engine::ReadWholeFile(host.dataDir() + "/settings.json").value_or("");
    }
    TestHost host;
    // Has to be written before the managers are created, since they read their mute state when
    // they start.
    ASSERT_TRUE(engine::WriteFileAtomically(host.dataDir() + "/settings.json", settings));
    EventCount events;
    CreateSoundManagers(host.scene());
    EXPECT_TRUE(TheSoundManager::Instance->Mute());
    EXPECT_TRUE(MusicManager::Instance->Mute());
    EXPECT_EQ(events.posts, 1);
    TheSoundManager::Instance->SetMute(false);
    EXPECT_EQ(events.posts, 2);
    PlayerPrefs::Unload();
    // Only the effects were switched back on; the music stays off, so each key is written on its
    // own.
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "on");
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "off");
}

TEST(Sound, SecondManagersLeaveAndTheFirstStaysRegistered) {
    TestHost host;
    CreateSoundManagers(host.scene());
    TheSoundManager* sound = TheSoundManager::Instance;
    MusicManager* music = MusicManager::Instance;
    CreateSoundManagers(host.scene());
    // The second pair is gone after a frame: two objects are left in the scene, and both instances
    // still point to the first pair.
    host.Frames(1);
    EXPECT_EQ(TheSoundManager::Instance, sound);
    EXPECT_EQ(MusicManager::Instance, music);
    EXPECT_EQ(host.scene().Objects().size(), 2u);
}

TEST(Sound, EffectsWithoutAClipOrOutsideTheListPlayNothingAndRaiseNothing) {
    TestHost host;
    CreateSoundManagers(host.scene());
    TheSoundManager& sound = *TheSoundManager::Instance;
    // Leaves three entries, the one at index 1 without a clip, so later sounds lie past the end of
    // the list. The cast to -4 adds an index below it.
    sound.LIST_SOUND.resize(3);
    sound.LIST_SOUND[1].auAudioClip = nullptr;
    EXPECT_NO_THROW(sound.PlaySound(SOUND::ui_click_back));
    EXPECT_NO_THROW(sound.PlaySound(SOUND::sfx_drop_shield));
    EXPECT_NO_THROW(sound.PlaySound(SOUND(-4)));
    EXPECT_NO_THROW(sound.PlayHumanHitWeapon());
}

TEST(Music, PlayKeepsTheCurrentTrackAndTheRandomPickReachesEveryTrack) {
    TestHost host;
    CreateSoundManagers(host.scene());
    MusicManager& music = *MusicManager::Instance;
    ASSERT_GE(music.LIST_SOUND_TRACK.size(), 3u);
    const auto playing = MusicSource().clip;
    // If Play chose a track each time, twenty calls over three or more tracks would almost surely
    // change the clip.
    for (int i = 0; i < 20; ++i) music.Play();
    EXPECT_EQ(MusicSource().clip, playing);
    std::set<const engine::AudioClip*> picked;
    // With a handful of tracks, 200 draws make it practically certain that every track that can be
    // picked does turn up.
    for (int i = 0; i < 200; ++i) {
        music.PlayHard();
        picked.insert(MusicSource().clip.get());
    }
    EXPECT_EQ(picked.size(), music.LIST_SOUND_TRACK.size());
    music.Stop();
    EXPECT_FALSE(MusicSource().isPlaying());
    // With no tracks left there is nothing to pick from: both calls must return quietly and leave
    // the source stopped.
    music.LIST_SOUND_TRACK.clear();
    music.Play();
    music.PlayHard();
    EXPECT_FALSE(MusicSource().isPlaying());
}

namespace {
/// At the bank's one loudness, unless its peak already stands at the limit.
void ExpectAtTheLoudness(const engine::AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
    const float loudness = engine::Synth(1, clip.sampleRate()).Loudness(clip.samples());
    EXPECT_LE(peak, SoundBank::kPeakLimit + 1e-4f) << clip.name();
    // A clip whose peak has reached the limit cannot be raised further and may stay below the
    // common loudness. Only the others have to hit it, while the last check keeps even the limited
    // ones above half of it.
    if (peak < SoundBank::kPeakLimit - 1e-4f) {
        EXPECT_NEAR(loudness, SoundBank::kLoudness, 1e-3f) << clip.name();
    }
    EXPECT_GT(loudness, SoundBank::kLoudness / 2) << clip.name();
}
}  // namespace

TEST(SoundBank, EveryMemberHasItsOwnShortAudibleClipAndEveryClipAndTrackOneLoudness) {
    for (const auto& track : SoundBank::MusicTracks()) ExpectAtTheLoudness(*track);
    // Holds whole sample lists, so two effects with identical sound fall together and the size
    // comes out below the number of sounds.
    std::set<std::vector<float>> distinct;
    for (int i = 0; i < TheSoundManager::kSoundCount; ++i) {
        const auto clip = SoundBank::Effect(SOUND(i));
        ASSERT_NE(clip, nullptr) << i;
        EXPECT_EQ(clip->name(), TheSoundManager::NameOf(SOUND(i)));
        EXPECT_GT(clip->length(), 0.02f) << clip->name();
        EXPECT_LT(clip->length(), 1.5f) << clip->name();
        ExpectAtTheLoudness(*clip);
        distinct.insert(clip->samples());
        // The same pointer is expected, so a lookup by path returns the existing clip and not a
        // second render.
        EXPECT_EQ(SoundBank::Find("Sounds/" + std::string(clip->name())), clip);
    }
    EXPECT_EQ(int(distinct.size()), TheSoundManager::kSoundCount);
    EXPECT_EQ(SoundBank::Find("Sounds/nothing"), nullptr);
    // A name without the folder prefix finds nothing.
    EXPECT_EQ(SoundBank::Find("sfx_coin"), nullptr);
}

TEST(SoundBank, ClipsMadeAheadOnAThreadOrOnDemandHoldTheSamplesOfAnEagerRender) {
    // The worker goes through the music and then the effects while this thread asks for effects
    // from the other end: whichever side makes a clip, in whatever order, its samples are the ones
    // a fresh, eager render gives.
    SoundBank::PrepareAhead();
    for (int i = TheSoundManager::kSoundCount - 1; i >= 0; --i) {
        // The floats are compared exactly, so a render may not depend on thread, order or anything
        // left over from an earlier clip.
        EXPECT_EQ(SoundBank::Effect(SOUND(i))->samples(), SoundBank::EffectSamples(SOUND(i))) << TheSoundManager::NameOf(SOUND(i));
    }
    const auto& tracks = SoundBank::MusicTracks();
    ASSERT_FALSE(tracks.empty());
    for (size_t t = 0; t < tracks.size(); ++t) {
        EXPECT_EQ(tracks[t]->samples(), SoundBank::TrackSamples(t)) << tracks[t]->name();
        EXPECT_GT(tracks[t]->length(), 4.0f) << tracks[t]->name();
    }
}
