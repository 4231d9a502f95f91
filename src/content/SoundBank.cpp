/*
 * Turns tables of notes into audio clips for the game's effects and music, and sets up the two
 * managers that play them. An effect goes from its list of notes through rendering, mixing and
 * loudness levelling; a track is first composed from chord roots and scale steps, then rendered as
 * a loop. The clips are created once with a function that makes their samples later, so lookups by
 * member, path or track list share the same clips. PrepareAhead hands those clips to a worker,
 * which is why the sample functions build everything from constants and a local synthesiser.
 */
#include "content/SoundBank.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "battle/flow/MusicManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Scene.h"

using engine::Note;
using engine::Synth;
using engine::ToneDef;
using engine::Waveform;
using SOUND = TheSoundManager::SOUND;

// One clip per sound, indexed by the enumeration's integer value, so the values have to run from 0
// to kSoundCount - 1.
struct SoundBank::Clips {
    std::array<engine::AudioClipPtr, TheSoundManager::kSoundCount> effects;
};

namespace {

/// A tone with the fields an effect usually changes; the rest keep the synthesiser's defaults.
ToneDef Tone(Waveform wave, float startHz, float endHz, float seconds, float volume, float attack = 0.003f,
             float decay = 0.04f, float sustain = 0.6f, float release = 0.06f) {
    ToneDef t;
    t.wave = wave;
    t.startHz = startHz;
    t.endHz = endHz;
    t.seconds = seconds;
    t.volume = volume;
    t.envelope = {attack, decay, sustain, release};
    return t;
}

// Works on its own copy of the tone, so it can be wrapped around Tone or Wobble within a table.
// Both limits are set on every call: nesting two calls keeps only the outer pair.
ToneDef Filtered(ToneDef t, float lowPassHz, float highPassHz = 0.0f) {
    t.lowPassHz = lowPassHz;
    t.highPassHz = highPassHz;
    return t;
}

// Like Filtered, changes a copy and returns it; the first number is the rate of the vibrato and
// the second its depth in semitones.
ToneDef Wobble(ToneDef t, float hz, float semitones) {
    t.vibratoHz = hz;
    t.vibratoSemitones = semitones;
    return t;
}

/// A few notes of the same timbre, one after another: arpeggios and jingles.
std::vector<Note> Run(Waveform wave, std::initializer_list<float> midiNotes, float step, float volume) {
    std::vector<Note> notes;
    float at = 0.0f;
    for (float midi : midiNotes) {
        const float hz = Synth::NoteHz(midi);
        // A constant pitch held for 80 % of the step, with a release as long as the whole step so
        // the notes run into each other. With a step of 0.11 the notes start at 0, 0.11, 0.22 and
        // so on.
        notes.push_back({at, Tone(wave, hz, hz, step * 0.8f, volume, 0.004f, 0.05f, 0.5f, step)});
        at += step;
    }
    return notes;
}

// For notes that carry their own start times, so they can sound together or staggered, where Run
// spaces them evenly.
std::vector<Note> Layers(std::initializer_list<Note> notes) { return notes; }

/// The layers of each effect: every one is short and distinct, and reads at a glance what happened.
std::vector<Note> EffectNotes(SOUND sound) {
    // There is no default label, so a compiler can warn when a new member of the enumeration has
    // no case. A value outside the cases falls through to the empty list at the end.
    switch (sound) {
        case SOUND::ui_click_next: return Layers({{0, Tone(Waveform::Square, 880, 1320, 0.04f, 0.25f)}});
        case SOUND::ui_click_back: return Layers({{0, Tone(Waveform::Square, 660, 440, 0.04f, 0.25f)}});
        case SOUND::ui_victory: {
            auto notes = Run(Waveform::Square, {72, 76, 79, 84}, 0.11f, 0.22f);
            // The four notes above start at 0, 0.11, 0.22 and 0.33, so 0.44 is the next slot: the
            // last pitch returns there, longer and with vibrato.
            notes.push_back({0.44f, Wobble(Tone(Waveform::Triangle, Synth::NoteHz(84), Synth::NoteHz(84), 0.45f, 0.35f), 6, 0.3f)});
            return notes;
        }
        case SOUND::ui_gameover: return Run(Waveform::Saw, {67, 63, 60, 55}, 0.22f, 0.22f);
        case SOUND::ui_highscore: return Run(Waveform::Triangle, {79, 83, 86, 91, 95}, 0.06f, 0.35f);
        case SOUND::ui_show_popup: return Layers({{0, Tone(Waveform::Sine, 300, 620, 0.1f, 0.35f)}});
        case SOUND::ui_use_weapon:
            return Layers({{0, Tone(Waveform::Square, 1250, 1250, 0.03f, 0.18f, 0.001f, 0.03f, 0.2f, 0.1f)},
                           {0, Filtered(Tone(Waveform::Noise, 9000, 9000, 0.02f, 0.2f), 0, 3000)}});
        case SOUND::ui_use_hat: return Layers({{0, Tone(Waveform::Triangle, 500, 760, 0.08f, 0.4f)}});
        case SOUND::ui_use_shield:
            return Layers({{0, Tone(Waveform::Sine, 220, 180, 0.08f, 0.5f)},
                           {0, Filtered(Tone(Waveform::Noise, 3000, 3000, 0.04f, 0.3f), 900)}});
        case SOUND::ui_use_armor: return Run(Waveform::Square, {45, 52}, 0.08f, 0.2f);
        case SOUND::ui_step_coin: return Layers({{0, Tone(Waveform::Sine, 1568, 1568, 0.025f, 0.3f, 0.001f, 0.02f, 0.3f, 0.03f)}});
        case SOUND::ui_start_battle:
            // The rising saw lasts 0.25 seconds, and the closing square note starts at exactly
            // that time.
            return Layers({{0, Tone(Waveform::Saw, 200, 800, 0.25f, 0.2f)},
                           {0, Filtered(Tone(Waveform::Noise, 2000, 400, 0.2f, 0.3f), 1200)},
                           {0.25f, Tone(Waveform::Square, Synth::NoteHz(72), Synth::NoteHz(72), 0.15f, 0.2f)}});
        case SOUND::sfx_support_morehp: return Run(Waveform::Sine, {60, 64, 67, 72, 76}, 0.07f, 0.4f);
        case SOUND::sfx_support_freeze:
            return Layers({{0, Wobble(Tone(Waveform::Sine, 2100, 1200, 0.4f, 0.3f), 14, 0.6f)},
                           {0, Filtered(Tone(Waveform::Noise, 12000, 12000, 0.35f, 0.15f, 0.05f), 0, 4000)}});
        case SOUND::sfx_support_shield: return Layers({{0, Wobble(Tone(Waveform::Triangle, 300, 520, 0.35f, 0.4f), 9, 0.5f)}});
        case SOUND::sfx_support_super_arrow:
            return Layers({{0, Tone(Waveform::Saw, 400, 1600, 0.3f, 0.2f)}, {0.05f, Tone(Waveform::Square, 800, 3200, 0.25f, 0.1f)}});
        case SOUND::sfx_coin: return Run(Waveform::Square, {83, 88}, 0.07f, 0.2f);
        case SOUND::sfx_throw_arrow:
            return Layers({{0, Filtered(Tone(Waveform::Noise, 3000, 9000, 0.14f, 0.45f, 0.03f, 0.05f, 0.5f, 0.06f), 5000, 800)}});
        case SOUND::sfx_hit_body:
            return Layers({{0, Tone(Waveform::Sine, 130, 55, 0.08f, 0.6f, 0.001f)},
                           {0, Filtered(Tone(Waveform::Noise, 2500, 800, 0.05f, 0.4f), 500)}});
        case SOUND::sfx_headshot:
            return Layers({{0, Tone(Waveform::Square, 1100, 300, 0.08f, 0.25f, 0.001f)},
                           {0, Filtered(Tone(Waveform::Noise, 9000, 9000, 0.03f, 0.4f, 0.001f), 0, 1500)},
                           {0.06f, Tone(Waveform::Sine, 140, 60, 0.1f, 0.5f)}});
        case SOUND::sfx_axe:
            return Layers({{0, Filtered(Tone(Waveform::Noise, 6000, 2000, 0.12f, 0.35f, 0.02f), 0, 1200)},
                           {0.1f, Tone(Waveform::Square, 1500, 1400, 0.05f, 0.15f, 0.001f, 0.05f, 0.2f, 0.2f)}});
        case SOUND::sfx_fireball:
            return Layers({{0, Filtered(Tone(Waveform::Noise, 1500, 600, 0.35f, 0.5f, 0.05f), 900)},
                           {0, Tone(Waveform::Sine, 180, 90, 0.3f, 0.3f)}});
        case SOUND::sfx_weapon_hit_weapon:
            return Layers({{0, Tone(Waveform::Square, 1800, 1750, 0.02f, 0.15f, 0.001f, 0.03f, 0.3f, 0.2f)},
                           {0, Tone(Waveform::Square, 2450, 2400, 0.02f, 0.12f, 0.001f, 0.03f, 0.3f, 0.15f)}});
        case SOUND::sfx_weapon_hit_ground:
            return Layers({{0, Filtered(Tone(Waveform::Noise, 2000, 500, 0.05f, 0.5f, 0.001f), 800)}});
        case SOUND::sfx_soldier_die: return Layers({{0, Wobble(Tone(Waveform::Saw, 300, 80, 0.45f, 0.25f), 7, 0.8f)}});
        case SOUND::sfx_ice_break:
            return Layers({{0, Filtered(Tone(Waveform::Noise, 11000, 6000, 0.2f, 0.4f, 0.001f, 0.05f, 0.3f), 0, 3000)},
                           {0, Tone(Waveform::Triangle, 2600, 1500, 0.12f, 0.25f)}});
        case SOUND::sfx_human_die: return Layers({{0, Wobble(Tone(Waveform::Square, 420, 110, 0.4f, 0.18f), 6, 0.7f)}});
        case SOUND::sfx_hit_enemy_ground:
            return Layers({{0, Filtered(Tone(Waveform::Noise, 1500, 400, 0.06f, 0.5f, 0.001f), 600)},
                           {0, Tone(Waveform::Sine, 90, 60, 0.05f, 0.3f)}});
        case SOUND::sfx_explosion:
            return Layers({{0, Filtered(Tone(Waveform::Noise, 2500, 300, 0.5f, 0.6f, 0.002f, 0.1f, 0.5f, 0.25f), 1400)},
                           {0, Tone(Waveform::Sine, 90, 30, 0.45f, 0.5f)}});
        case SOUND::sfx_enemy_appear:
            return Layers({{0, Tone(Waveform::Sine, 200, 420, 0.18f, 0.35f)},
                           {0, Filtered(Tone(Waveform::Noise, 4000, 4000, 0.15f, 0.15f, 0.05f), 3000, 600)}});
        case SOUND::sfx_body_blood_8:
        case SOUND::sfx_body_blood_7:
        case SOUND::sfx_body_blood_6:
        case SOUND::sfx_body_blood_5:
        case SOUND::sfx_body_blood_4:
        case SOUND::sfx_body_blood_3:
        case SOUND::sfx_body_blood_2:
        case SOUND::sfx_body_blood_1: {
            // Eight takes of one wet thud, each a little darker or brighter, so repeats do not drone.
            const float n = float(38 - int(sound));
            // A larger n starts the noise higher, lasts longer and lets more treble through: n = 1
            // gives 2050 Hz, 0.065 s and a low-pass of 510 Hz, n = 8 gives 3800 Hz, 0.1 s and 1280
            // Hz.
            return Layers({{0, Filtered(Tone(Waveform::Noise, 1800 + 250 * n, 500, 0.06f + 0.005f * n, 0.45f, 0.001f), 400 + 110 * n)},
                           {0, Tone(Waveform::Sine, 110 + 14 * n, 50, 0.07f, 0.45f, 0.001f)}});
        }
        case SOUND::sfx_hit_hat:
            return Layers({{0, Tone(Waveform::Triangle, 720, 480, 0.05f, 0.4f, 0.001f)},
                           {0, Filtered(Tone(Waveform::Noise, 5000, 5000, 0.02f, 0.2f), 0, 1500)}});
        case SOUND::sfx_hit_shield:
            return Layers({{0, Tone(Waveform::Square, 620, 600, 0.03f, 0.15f, 0.001f, 0.05f, 0.3f, 0.18f)},
                           {0, Tone(Waveform::Square, 930, 900, 0.03f, 0.12f, 0.001f, 0.05f, 0.3f, 0.15f)},
                           {0, Tone(Waveform::Sine, 200, 150, 0.05f, 0.3f)}});
        case SOUND::sfx_drop_hat: return Layers({{0, Tone(Waveform::Triangle, 420, 200, 0.18f, 0.35f)}});
        case SOUND::sfx_drop_shield:
            return Layers({{0, Tone(Waveform::Square, 320, 150, 0.15f, 0.15f)},
                           {0.12f, Filtered(Tone(Waveform::Noise, 1500, 500, 0.05f, 0.4f, 0.001f), 700)}});
    }
    return {};
}

/// Each sound has a synthesiser of its own, so its noise is the same whichever sound is made first.
constexpr std::uint32_t kEffectSeed = 7;
// The track's index is added to this, so the three tracks use seeds 11, 12 and 13. Changing a seed
// or reordering the tracks changes their noise.
constexpr std::uint32_t kTrackSeed = 11;
/// Half the effects' rate: plenty for these tunes, and half the work.
constexpr int kTrackSampleRate = engine::AudioClip::kDefaultSampleRate / 2;

// A four-bar tune in 4/4 time. The first root is also the tonic of the melody, so changing it
// moves the melody as well as the first chord.
struct TrackDef {
    const char* name;
    float bpm;
    /// Root notes (MIDI) of the chords, one per bar.
    std::array<float, 4> roots;
    /// Scale steps of the melody, one per eighth note over four bars; -1 rests.
    std::array<int, 32> melody;
    Waveform lead;
};

/// Degrees of a major scale, so melodies stay in key whatever the root.
float ScaleNote(float tonic, int step) {
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    // Steps past the seventh carry on into the next octave: step 9 is 12 + 4 = 16 semitones above
    // the tonic. The step must not be negative, as it would index before the table; RenderTrack
    // skips the -1 rests before calling.
    return tonic + float(12 * (step / 7) + kMajor[step % 7]);
}

// Collects bass, hats, chords and melody in one list with start times in seconds, then renders
// them together. All times derive from the beat, so a new tempo rescales the whole tune: at 96 bpm
// a beat is 0.625 s, a bar 2.5 s and the loop 10 s.
std::vector<float> RenderTrack(Synth& synth, const TrackDef& def) {
    const float beat = 60.0f / def.bpm;
    const float bar = 4 * beat;
    const float tonic = def.roots[0];
    std::vector<Note> notes;
    for (int b = 0; b < 4; ++b) {
        const float root = def.roots[size_t(b)];
        const float at = float(b) * bar;
        // Bass on every beat, a soft chord on beats one and three, a hat on the off-beats.
        for (int q = 0; q < 4; ++q) {
            // Two octaves below the root, moving up a fifth on beat three: a root of 57 gives
            // notes 33, 33, 40, 33.
            const float hz = Synth::NoteHz(root - 24 + (q == 2 ? 7.0f : 0.0f));
            notes.push_back({at + float(q) * beat, Filtered(Tone(Waveform::Triangle, hz, hz, beat * 0.7f, 0.5f, 0.005f, 0.1f, 0.7f, 0.05f), 900)});
            notes.push_back({at + (float(q) + 0.5f) * beat,
                             Filtered(Tone(Waveform::Noise, 9000, 9000, 0.01f, 0.12f, 0.001f, 0.02f, 0.2f, 0.03f), 0, 5000)});
        }
        // The same major triad is built on every root, for example 57, 61 and 64. It is struck
        // twice a bar, two beats apart, and each stroke is 1.6 beats long, leaving room before the
        // next one.
        for (float third : {0.0f, 4.0f, 7.0f}) {
            for (int half = 0; half < 2; ++half) {
                const float hz = Synth::NoteHz(root + third);
                ToneDef chord = Filtered(Tone(Waveform::Square, hz, hz, beat * 1.6f, 0.08f, 0.02f, 0.2f, 0.5f, 0.2f), 1800);
                // Tone has no parameter for the pulse width, so it is set on the finished tone.
                chord.duty = 0.3f;
                notes.push_back({at + float(half) * 2 * beat, chord});
            }
        }
    }
    for (size_t i = 0; i < def.melody.size(); ++i) {
        // A rest adds no note but still uses up its eighth, because start times come from the
        // index and not from a running sum.
        if (def.melody[i] < 0) continue;
        // The melody is an octave above the tonic, clear of the chords' register: step 0 over a
        // tonic of 57 is note 69.
        const float hz = Synth::NoteHz(ScaleNote(tonic + 12, def.melody[i]));
        notes.push_back({float(i) * beat / 2, Wobble(Tone(def.lead, hz, hz, beat * 0.4f, 0.25f, 0.01f, 0.08f, 0.6f, 0.1f), 5, 0.15f)});
    }
    // The length is given as exactly four bars, which the 32 melody steps of half a beat also
    // fill. It must not depend on where the last note ends, or the repeat would fall out of time.
    std::vector<float> samples = synth.RenderLoop(notes, 4 * bar);
    synth.NormalizeLoudness(samples, SoundBank::kLoudness, SoundBank::kPeakLimit);
    return samples;
}

// The order here is the order of MusicTracks and the index TrackSamples takes; it also enters the
// seed. Melody steps count from the first root, so the 7 in the first tune is its tonic one octave
// up.
const TrackDef kTracks[] = {
    {"music_march", 112, {57, 53, 60, 55},
     {0, 2, 4, 2, 0, -1, 4, 5, 5, 4, 2, 0, 2, -1, -1, -1, 4, 5, 7, 5, 4, 2, 4, -1, 2, 1, 0, 1, 2, -1, 0, -1},
     Waveform::Square},
    {"music_skirmish", 132, {55, 60, 62, 55},
     {4, -1, 4, 5, 7, -1, 5, 4, 2, -1, 2, 4, 5, 4, 2, -1, 0, 2, 4, 2, 0, -1, 0, 2, 4, 5, 4, 2, 1, -1, -1, -1},
     Waveform::Triangle},
    {"music_dusk", 96, {50, 55, 57, 53},
     {7, -1, 5, -1, 4, 2, 4, -1, 2, -1, 0, -1, 2, 4, 2, -1, 5, -1, 4, -1, 2, 0, 2, -1, 0, -1, -1, 1, 0, -1, -1, -1},
     Waveform::Sine},
};

}  // namespace

// Renders each layer on its own and adds it into one buffer at its start time. The levelling comes
// last, because it has to judge the finished mix: the volumes in the tables therefore set the
// balance between layers rather than the final loudness.
std::vector<float> SoundBank::EffectSamples(SOUND sound) {
    // A new synthesiser for every call keeps no state between sounds, so a repeated call gives the
    // same samples and calls on different threads share nothing here.
    Synth synth(kEffectSeed + std::uint32_t(sound));
    std::vector<float> samples;
    for (const Note& layer : EffectNotes(sound)) synth.MixInto(samples, synth.Render(layer.tone), layer.startSeconds);
    synth.NormalizeLoudness(samples, SoundBank::kLoudness, SoundBank::kPeakLimit);
    return samples;
}

std::vector<float> SoundBank::TrackSamples(size_t track) {
    // An index past the last track gives an empty buffer instead of reading beyond the table.
    if (track >= std::size(kTracks)) return {};
    // The rate must match the one MusicTracks gives its clips; a mismatch would play the tune at
    // the wrong speed and pitch.
    Synth synth(kTrackSeed + std::uint32_t(track), kTrackSampleRate);
    return RenderTrack(synth, kTracks[track]);
}

// The static local is filled on the first call and then stays as it is. C++ guarantees that this
// happens once even when several threads arrive together.
const SoundBank::Clips& SoundBank::All() {
    // Only the clips are made here; each one's samples wait for their first use (see PrepareAhead).
    static const Clips clips = [] {
        Clips made;
        for (int i = 0; i < TheSoundManager::kSoundCount; ++i) {
            const SOUND sound = SOUND(i);
            // The function is kept beyond this loop, so it captures the sound by value.
            made.effects[size_t(i)] = engine::AudioClip::Deferred(std::string(TheSoundManager::NameOf(sound)),
                                                                  [sound] { return EffectSamples(sound); });
        }
        return made;
    }();
    return clips;
}

void SoundBank::PrepareAhead() {
    static std::unique_ptr<engine::ClipPreparer> preparer;
    // The static pointer keeps the worker's owner alive after the function returns and doubles as
    // the mark that it was started. The test and the assignment are separate steps, so calls
    // should come from one thread.
    if (preparer) return;
    // Music first: a track starts with the menu, and it is the longest to make.
    std::vector<engine::AudioClipPtr> clips = MusicTracks();
    // The list copies pointers, not clips: the samples made by the worker end up in the very clips
    // that Effect and MusicTracks hand out.
    for (const engine::AudioClipPtr& effect : All().effects) clips.push_back(effect);
    preparer = std::make_unique<engine::ClipPreparer>(std::move(clips));
}

engine::AudioClipPtr SoundBank::Effect(SOUND sound) {
    const int index = int(sound);
    // The range is tested before the array is touched, so a number cast to the enumeration from
    // outside it gives null.
    return index >= 0 && index < TheSoundManager::kSoundCount ? All().effects[size_t(index)] : nullptr;
}

// Strips the prefix and compares the rest with each member's name, exactly and with regard to
// case. Only effects are searched, so a music track's name gives null. The search is linear, which
// suits filling a list once better than looking up a clip for every playback.
engine::AudioClipPtr SoundBank::Find(std::string_view path) {
    constexpr std::string_view prefix = "Sounds/";
    if (!path.starts_with(prefix)) return nullptr;
    const std::string_view name = path.substr(prefix.size());
    for (int i = 0; i < TheSoundManager::kSoundCount; ++i) {
        if (TheSoundManager::NameOf(SOUND(i)) == name) return Effect(SOUND(i));
    }
    return nullptr;
}

// Built once in the order of the track table, so an index into this list is also valid for
// TrackSamples.
const std::vector<engine::AudioClipPtr>& SoundBank::MusicTracks() {
    static const std::vector<engine::AudioClipPtr> tracks = [] {
        std::vector<engine::AudioClipPtr> made;
        for (size_t i = 0; i < std::size(kTracks); ++i) {
            // The index is captured by value because the function runs after the loop has ended.
            made.push_back(engine::AudioClip::Deferred(kTracks[i].name, [i] { return TrackSamples(i); }, kTrackSampleRate));
        }
        return made;
    }();
    return tracks;
}

void CreateSoundManagers(engine::Scene& scene) {
    // Without a sound device nothing needs the samples but a non-looping clip's length: they are
    // made on demand then, and most never are.
    if (engine::AudioDevice::isOpen()) SoundBank::PrepareAhead();
    scene.Build([](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& sound = s.CreateObject("TheSoundManager");
        sound.AddComponent<engine::AudioSource>();
        // The manager gets the lookup function itself and fills its list through it, by path.
        sound.AddComponent<TheSoundManager>().AutoUpdateSoundToList(SoundBank::Find);
        return sound;
    });
    scene.Build([](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& music = s.CreateObject("MusicManager");
        auto& source = music.AddComponent<engine::AudioSource>();
        // The tracks are composed to repeat without a break, so the source loops them.
        source.loop = true;
        music.AddComponent<MusicManager>().LIST_SOUND_TRACK = SoundBank::MusicTracks();
        return music;
    });
}
