#pragma once
#include <cstdint>

struct Mix_Chunk;

namespace engine {

/// The sound output (SDL2_mixer). One per program. When it cannot open (no sound card) the game runs
/// the same, silently: sources keep their playing state on their own clock either way.
///
/// The mix never clips: every voice plays with headroom, a soft limiter on the master mix takes
/// the sum back up and bends its peaks under full scale, and a sound started again while its last
/// copy has only just begun is not stacked on it (identical copies add up in step and would only
/// be louder). Voices can be panned.
class AudioDevice {
public:
    static constexpr int kChannels = 32;
    /// Share of a voice's volume that reaches the mix, so that several loud voices fit under full
    /// scale before the limiter; the limiter's make-up gain wins it back.
    static constexpr float kVoiceHeadroom = 0.5f;
    /// A sound started again within this many seconds of its last start, while that copy plays, is
    /// not started a second time.
    static constexpr float kRestackSeconds = 0.035f;

    /// Opens the output; with SDL_AUDIODRIVER=dummy this is a device that plays into nothing (headless).
    /// False, with a log line, when no device opens.
    static bool Open();
    static void Close();
    static bool isOpen();
    /// Changes whenever a device opens, so clips know their converted copy is stale.
    static std::uint64_t generation();

    /// Starts a chunk on a free channel (loops -1: forever) and returns a ticket for it, or 0 when
    /// nothing could start (no device, no free channel). pan in [-1, 1] places it from left to right
    /// at constant power (0: centre). A one-shot started again within kRestackSeconds returns the
    /// ticket of the copy already sounding.
    static std::uint64_t Play(Mix_Chunk* chunk, int loops, float volume, float pan = 0.0f);
    /// Acts only if the ticket's sound still owns its channel, so a channel reused by another sound
    /// is never touched.
    static void SetVolume(std::uint64_t ticket, float volume);
    static void Stop(std::uint64_t ticket);
    static bool IsPlaying(std::uint64_t ticket);
};

}  // namespace engine
