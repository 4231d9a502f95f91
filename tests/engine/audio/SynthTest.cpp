/*
 * Renders tones to sample buffers and measures them without an audio device: length, peak,
 * loudness and how often the signal changes sign. Pitch is judged from the sign changes and
 * envelopes from the peak of chosen slices, so the expected numbers follow from the tone's
 * settings and the 44100 Hz rate. Most cases use one tone; the loop case also checks where a note
 * lands, and the last case compares loudness across very different lengths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

using engine::Note;
using engine::Synth;
using engine::ToneDef;
using engine::Waveform;

namespace {

// Zero counts as positive, so -1, 0, 1 is one crossing, not two. The pair at the start of the
// range is first compared from index from + 1, which keeps i - 1 inside it.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    return n;
}

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

}  // namespace

TEST(Synth, SameSeedSameSoundAndNoiseFollowsTheSeed) {
    ToneDef noise;
    noise.wave = Waveform::Noise;
    noise.startHz = noise.endHz = 8000;
    // A new synth is made for each render so that equal seeds begin from the same noise state.
    EXPECT_EQ(Synth(5).Render(noise), Synth(5).Render(noise));
    EXPECT_NE(Synth(5).Render(noise), Synth(6).Render(noise));
}

TEST(Synth, LengthIsHeldTimePlusReleaseAndTheEnvelopeFadesToSilence) {
    Synth synth;
    ToneDef tone;
    tone.seconds = 0.25f;
    tone.envelope = {0.01f, 0.05f, 0.5f, 0.1f};
    tone.volume = 0.8f;
    const std::vector<float> s = synth.Render(tone);
    // 0.25 s held plus 0.1 s release is 0.35 s, or 15435 samples.
    EXPECT_EQ(s.size(), size_t(std::ceil(0.35f * 44100)));
    EXPECT_NEAR(s.front(), 0.0f, 1e-6f);
    EXPECT_NEAR(Peak(s), 0.8f, 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.001f);
    // Held at half level between decay and release.
    const std::vector<float> held(s.begin() + 0.15 * 44100, s.begin() + 0.2 * 44100);
    // Attack and decay end at 0.06 s and the release begins at 0.25 s, so this slice sees only the
    // sustain: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(Peak(held), 0.4f, 0.01f);
}

TEST(Synth, ASweepChangesPitchFromStartToEnd) {
    Synth synth;
    ToneDef sweep;
    sweep.startHz = 200;
    sweep.endHz = 1600;
    sweep.seconds = 1.0f;
    sweep.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    const std::vector<float> s = synth.Render(sweep);
    // The sweep climbs three octaves in one second, so a tenth covers 0.3 octave and its middle
    // lies 0.15 octave from the edge. That gives about 44 crossings in the first tenth and 288 in
    // the last.
    const size_t tenth = 4410;
    // Crossings per tenth of a second: twice the frequency over ten.
    EXPECT_NEAR(ZeroCrossings(s, 0, tenth), 2 * 200 * std::exp2(0.15f) / 10, 6);
    EXPECT_NEAR(ZeroCrossings(s, s.size() - tenth, s.size()), 2 * 1600 * std::exp2(-0.15f) / 10, 12);
}

TEST(Synth, ALoopIsExactlyItsLengthAndANoteRunningPastTheEndWrapsToTheStart) {
    Synth synth;
    ToneDef tone;
    tone.seconds = 0.2f;
    // Starting at 0.9 s and held for 0.2 s, the note passes the 1 s end, so its tail must sound in
    // the first 0.1 s. The silent slice, 0.5 s to about 0.88 s, lies after that tail and before
    // the note.
    const Note notes[] = {{0.9f, tone}};
    const std::vector<float> loop = synth.RenderLoop(notes, 1.0f);
    ASSERT_EQ(loop.size(), 44100u);
    EXPECT_GT(Peak(std::vector<float>(loop.begin(), loop.begin() + 4410)), 0.3f);
    EXPECT_EQ(Peak(std::vector<float>(loop.begin() + 22050, loop.begin() + 39000)), 0.0f);
}

TEST(Synth, NormalizeAndNoteFrequencies) {
    std::vector<float> s = {0.1f, -0.25f, 0.2f};
    // The peak is taken by absolute value: -0.25 is scaled by 4 to -1.
    Synth::Normalize(s, 1.0f);
    EXPECT_FLOAT_EQ(s[1], -1.0f);
    // Silence has no peak to divide by and must stay zero.
    std::vector<float> silence(10, 0.0f);
    Synth::Normalize(silence, 1.0f);
    EXPECT_EQ(Peak(silence), 0.0f);
    EXPECT_FLOAT_EQ(Synth::NoteHz(69), 440.0f);
    EXPECT_NEAR(Synth::NoteHz(60), 261.63f, 0.01f);
}

TEST(Synth, SoundsSetToOneLoudnessMatchWhateverTheirLengthUnlessTheirPeakWouldPassTheLimit) {
    Synth synth;
    ToneDef hum;
    hum.seconds = 2.0f;
    hum.volume = 0.05f;
    // Copied from the hum, so the two differ only in wave, length and volume.
    ToneDef click = hum;
    click.wave = engine::Waveform::Square;
    click.seconds = 0.03f;
    click.volume = 1.0f;
    std::vector<float> longQuiet = synth.Render(hum), shortLoud = synth.Render(click);
    synth.NormalizeLoudness(longQuiet, 0.2f, 0.95f);
    synth.NormalizeLoudness(shortLoud, 0.2f, 0.95f);
    EXPECT_NEAR(synth.Loudness(longQuiet), 0.2f, 1e-3f);
    // A 30 ms click is shorter than the window: its loudness counts the silence after it too.
    EXPECT_NEAR(synth.Loudness(shortLoud), 0.2f, 1e-3f);

    std::vector<float> spiky(44100, 0.0f);
    spiky[100] = 0.5f;
    // The peak of 0.5 may grow only to 0.95, a factor of 1.9, which is too little to bring a
    // single spike to the wanted loudness.
    synth.NormalizeLoudness(spiky, 0.2f, 0.95f);
    EXPECT_FLOAT_EQ(Peak(spiky), 0.95f);
    EXPECT_LT(synth.Loudness(spiky), 0.2f);
}
