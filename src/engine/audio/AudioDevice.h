#pragma once
#include <cstdint>

struct Mix_Chunk;

namespace engine {

/// The sound output (SDL2_mixer). One per program. When it cannot open (no sound card) the game runs
/// the same, silently: sources keep their playing state on their own clock either way.
class AudioDevice {
public:
    static constexpr int kChannels = 32;

    /// Opens the output; with SDL_AUDIODRIVER=dummy this is a device that plays into nothing (headless).
    /// False, with a log line, when no device opens.
    static bool Open();
    static void Close();
    static bool isOpen();
    /// Changes whenever a device opens, so clips know their converted copy is stale.
    static std::uint64_t generation();

    /// Starts a chunk on a free channel (loops -1: forever) and returns a ticket for it, or 0 when
    /// nothing could start (no device, no free channel).
    static std::uint64_t Play(Mix_Chunk* chunk, int loops, float volume);
    /// Acts only if the ticket's sound still owns its channel, so a channel reused by another sound
    /// is never touched.
    static void SetVolume(std::uint64_t ticket, float volume);
    static void Stop(std::uint64_t ticket);
    static bool IsPlaying(std::uint64_t ticket);
};

}  // namespace engine
