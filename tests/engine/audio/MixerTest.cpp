/*
 * Checks what reaches the speakers when loud sounds are summed. The limiter is fed hand-made
 * buffers directly, while the mixer cases play clips through SDL's disk driver, read back the raw
 * file it wrote and add up each side. The last case uses the dummy driver and compares tickets to
 * see when a repeated sound gets a voice of its own. A clip's chunk is asked for only while a
 * device is open, which is why the recorded cases do so inside the callback.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/audio/Synth.h"

using engine::AudioDevice;
using engine::SoftLimiter;

namespace {

// The largest positive 16-bit sample. The negative side reaches one further, to -32768, so the
// checks compare with <= -kFullScale.
constexpr std::int16_t kFullScale = 32767;

/// A loud square tone, peak at full scale: the kind of sound that clips when several are summed.
engine::AudioClipPtr LoudTone(const char* name, float hz, float seconds = 0.3f) {
    engine::Synth synth;
    engine::ToneDef tone;
    tone.wave = engine::Waveform::Square;
    tone.startHz = tone.endHz = hz;
    tone.seconds = seconds;
    tone.volume = 1.0f;
    // Attack, decay, sustain and release: full level is reached after 1 ms and held, and the 10 ms
    // release is added to the requested length.
    tone.envelope = {0.001f, 0.01f, 1.0f, 0.01f};
    return synth.MakeClip(name, synth.Render(tone));
}

/// Stereo 16-bit frames that SDL's disk driver wrote while `play` ran and the device kept going for
/// `seconds` of real time.
template <class Play>
std::vector<std::int16_t> Record(Play play, double seconds) {
    // The process id keeps test processes running at the same time from writing to one file.
    const std::string path = (std::filesystem::temp_directory_path() / ("arcfall-mix-" + std::to_string(::getpid()) + ".raw")).string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // SDL reads the driver and file name as the device opens, so both variables must be set before
    // this.
    EXPECT_TRUE(AudioDevice::Open());
    play();
    SDL_Delay(Uint32(seconds * 1000.0));
    // Closing ends the writing, so the file is complete before it is read.
    AudioDevice::Close();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    // Two bytes make a sample; an odd last byte is dropped by the division.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Sums of absolute sample values for each side, and the number of samples at full scale over both
// sides together.
struct Sides {
    double left = 0, right = 0;
    int fullScale = 0;
};

Sides Measure(const std::vector<std::int16_t>& stereo) {
    Sides sides;
    // Samples alternate left and right; the i + 1 bound skips a last sample that has no partner.
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        sides.left += std::abs(double(stereo[i]));
        sides.right += std::abs(double(stereo[i + 1]));
        sides.fullScale += (stereo[i] >= kFullScale || stereo[i] <= -kFullScale) + (stereo[i + 1] >= kFullScale || stereo[i + 1] <= -kFullScale);
    }
    return sides;
}

}  // namespace

TEST(SoftLimiter, QuietMixPassesWithTheMakeUpGainAndABurstStaysUnderTheCeilingThenRecovers) {
    const SoftLimiter::Settings settings;
    // At 1000 frames a second the stereo buffers are easy to read as time: 200 samples are 100 ms,
    // the burst 200 ms and the last buffer one second.
    SoftLimiter limiter(settings, 1000);
    std::vector<std::int16_t> quiet(200, 4000);
    limiter.Process(quiet, 2);
    EXPECT_EQ(quiet.back(), std::int16_t(std::lround(4000 * settings.makeupGain)));

    std::vector<std::int16_t> burst(400);
    // i / 2 is the frame number, so both sides of a frame share a sign and the sign flips on each
    // frame.
    for (size_t i = 0; i < burst.size(); ++i) burst[i] = (i / 2) % 2 ? kFullScale : std::int16_t(-32768);
    limiter.Process(burst, 2);
    for (std::int16_t s : burst) {
        EXPECT_LT(std::abs(int(s)), int(settings.ceiling * 32768.0f) + 1);
        EXPECT_GT(std::abs(int(s)), int(settings.knee * 32768.0f));
    }

    // Well after the burst the quiet mix is back to its own level.
    std::vector<std::int16_t> after(2000, 4000);
    // The same limiter is used throughout, so this buffer begins with whatever gain reduction the
    // burst left behind.
    limiter.Process(after, 2);
    EXPECT_EQ(after.back(), quiet.back());
    // The curve has no corner at the knee and never arrives at the ceiling.
    EXPECT_FLOAT_EQ(limiter.OutputLevel(settings.knee), settings.knee);
    EXPECT_LT(limiter.OutputLevel(settings.makeupGain), settings.ceiling);
}

TEST(Mixer, ManyLoudVoicesAtOnceNeverReachFullScaleAndAPannedVoiceLeansToItsSide) {
    const engine::AudioClipPtr a = LoudTone("a", 220), b = LoudTone("b", 331), c = LoudTone("c", 447), d = LoudTone("d", 563);
    const Sides crowd = Measure(Record(
        [&] {
            // Four different loud tones, and the first started five times at once as a volley does.
            for (const auto& clip : {a, a, a, a, a, b, c, d}) AudioDevice::Play(clip->chunk(), 0, 1.0f);
        },
        0.5));
    // Without this an empty or silent recording would pass the full-scale check.
    EXPECT_GT(crowd.left, 0.0);
    EXPECT_EQ(crowd.fullScale, 0);

    const engine::AudioClipPtr right = LoudTone("right", 300);
    const Sides panned = Measure(Record([&] { AudioDevice::Play(right->chunk(), 0, 1.0f, 0.7f); }, 0.5));
    EXPECT_GT(panned.right, 2.0 * panned.left);
    EXPECT_GT(panned.left, 0.0) << "the far speaker is quieter, not silent";
}

TEST(Mixer, AOneShotStartedAgainAtOnceIsNotStackedButALaterOneOrALoopIs) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Open());
    const engine::AudioClipPtr clip = LoudTone("hit", 400, 1.0f);
    const std::uint64_t first = AudioDevice::Play(clip->chunk(), 0, 1.0f);
    // A repeat inside the restack time hands back the ticket of the voice already sounding. The
    // loop below gets its own although it follows just as closely.
    EXPECT_EQ(AudioDevice::Play(clip->chunk(), 0, 1.0f), first);
    const std::uint64_t loop = AudioDevice::Play(clip->chunk(), -1, 1.0f);
    EXPECT_NE(loop, first);
    // Waits 30 ms beyond the restack time. The clip lasts about a second so that the first voice
    // is still sounding when the later one joins it.
    SDL_Delay(Uint32(AudioDevice::kRestackSeconds * 1000.0f) + 30);
    const std::uint64_t later = AudioDevice::Play(clip->chunk(), 0, 1.0f);
    EXPECT_NE(later, first);
    EXPECT_TRUE(AudioDevice::IsPlaying(first));
    EXPECT_TRUE(AudioDevice::IsPlaying(later));
    AudioDevice::Close();
}
