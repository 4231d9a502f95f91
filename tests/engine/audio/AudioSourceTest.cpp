/*
 * Drives one audio source through playing, muting, looping and stopping, once with SDL's dummy
 * output open and once with no output, so both runs must report the same state and position. The
 * fixture opens the device if asked, builds the source in the host's scene and gives it a
 * half-second tone; each case then advances the host's time and reads the source back. The two
 * tests at the end skip the fixture and open the device themselves, to look at converted chunks,
 * play tickets and clips whose samples are made later.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>

#include "TestHost.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::AudioDevice;
using engine::AudioSource;

namespace {

/// Tests play into SDL's dummy device, never the machine's sound card.
bool OpenDummyDevice() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return AudioDevice::Open();
}

// The length is the held time plus the release, 0.4 + 0.1 = 0.5 s. The times in the cases below
// are chosen around that half second, so changing either number breaks them.
engine::AudioClipPtr HalfSecondTone() {
    engine::Synth synth;
    engine::ToneDef tone;
    tone.seconds = 0.4f;
    tone.envelope.release = 0.1f;
    return synth.MakeClip("tone", synth.Render(tone));
}

/// Runs each case with the headless dummy device open and with no device at all: the game must
/// see the same playing state either way.
class AudioSourcePlayback : public ::testing::TestWithParam<bool> {
protected:
    // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
    // does not allow. A device that fails to open is recorded and the case still runs.
    AudioSourcePlayback() {
        if (GetParam()) {
            EXPECT_TRUE(OpenDummyDevice());
        }
        source = &host.scene().CreateObject("speaker").AddComponent<AudioSource>();
        source->clip = HalfSecondTone();
    }
    // The body runs before the members are destroyed, so the device closes while the host and its
    // source still exist. It also runs in the case that opened no device.
    ~AudioSourcePlayback() override { AudioDevice::Close(); }

    TestHost host;
    // Owned by the host's scene, so it is valid only while the host lives.
    AudioSource* source = nullptr;
};

}  // namespace

TEST_P(AudioSourcePlayback, PlaysForTheClipsLengthInRealTimeEvenWhenGameTimeStops) {
    host.Frames(1);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine::Time::timeScale = 0.0f;
    host.Seconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45f, 0.02f);
    // The total is now 0.55 s, past the 0.5 s clip, and the position reads zero again instead of
    // staying at the end.
    host.Seconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_P(AudioSourcePlayback, MutedSoundKeepsGoingAndResumesWhereItHasGotTo) {
    source->loop = true;
    source->Play();
    // Muting must not pause: a paused loop would come back near 0 s, not at the place it would
    // have reached unmuted.
    source->SetMute(true);
    host.Seconds(2.1);
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);  // 2.1 s into a 0.5 s loop
}

TEST_P(AudioSourcePlayback, StopPlayAgainAndDisablingEndTheSound) {
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    host.Seconds(0.3);
    // Without a restart the sound would be 0.6 s in after the next step and over; restarted, it is
    // 0.3 s in and still playing.
    source->Play();  // starts over
    host.Seconds(0.3);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourcePlayback, OneShotsPlayAlongsideWithoutChangingThePlayedClip) {
    // A one-shot is not the source's own clip, so it leaves the playing state false. A null
    // one-shot and a Play with no clip must both be harmless.
    source->PlayOneShot(HalfSecondTone());
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(nullptr);
    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioSourcePlayback, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "DummyDevice" : "NoDevice"; });

TEST(AudioDevice, ClipsAreConvertedToTheDevicesFormatAndChannelsAreNotTouchedOnceReused) {
    ASSERT_TRUE(OpenDummyDevice());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    const engine::AudioClipPtr clip = HalfSecondTone();
    Mix_Chunk* chunk = clip->chunk();
    ASSERT_NE(chunk, nullptr);
    // Bytes are divided by the bytes in one frame: for 16-bit stereo that is 16 / 8 * 2 = 4, so
    // half a second at 44100 Hz would be 88200 bytes.
    const double deviceFrames = double(chunk->alen) / (SDL_AUDIO_BITSIZE(format) / 8 * channels);
    EXPECT_NEAR(deviceFrames / rate, clip->length(), 0.01);
    // A second request must give the same pointer, so the conversion is kept rather than repeated.
    EXPECT_EQ(clip->chunk(), chunk);

    // Endless looping keeps a sound from ending by itself, so only Stop can change what the checks
    // below see. A ticket of 0 means that nothing was started.
    const std::uint64_t first = AudioDevice::Play(chunk, -1, 1.0f);
    ASSERT_NE(first, 0u);
    AudioDevice::Stop(first);
    const std::uint64_t second = AudioDevice::Play(chunk, -1, 1.0f);
    ASSERT_NE(second, 0u);
    AudioDevice::Stop(first);  // a stale ticket: the channel now belongs to the second sound
    EXPECT_TRUE(AudioDevice::IsPlaying(second));
    AudioDevice::Close();
    // The converted data belongs to the open device's format, so a clip has no chunk once the
    // device is closed.
    EXPECT_EQ(clip->chunk(), nullptr);
}

TEST(AudioClip, DeferredSamplesAreMadeOnceAndAPlayOnADeviceStartsWhenTheyAreReadyWithoutWaiting) {
    ASSERT_TRUE(OpenDummyDevice());
    TestHost host;
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    // Atomic because the render may run on another thread than the one that reads the count.
    std::atomic<int> renders = 0;
    const std::vector<float> tone = HalfSecondTone()->samples();
    // The render holds on until released (at most 2 s, so a Play that waited would show, not hang).
    const auto clip = engine::AudioClip::Deferred("slow", [&] {
        ++renders;
        gate.wait_for(std::chrono::seconds(2));
        return tone;
    });
    EXPECT_FALSE(clip->ready());
    // Declared after the gate, the counter and the tone, which the render uses by reference, so it
    // is destroyed before them.
    engine::ClipPreparer preparer({clip});
    auto& source = host.scene().CreateObject("speaker").AddComponent<AudioSource>();
    source.loop = true;
    source.clip = clip;
    source.Play();
    // The source counts as playing from the moment of Play, although no mixer channel is in use
    // until the samples exist.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    host.Frames(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    release.set_value();
    preparer.Wait();
    // The sound is started from a frame, so one must run after the samples are ready before a
    // channel is busy.
    host.Frames(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(clip->samples(), tone);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(renders, 1);
    source.Stop();
    AudioDevice::Close();
}
