#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoftLimiter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A ticket keeps its channel in the low 6 bits and its serial above them: serial 5 on channel 3
// gives 5 * 64 + 3 = 323, and 323 & 63 is 3 while 323 >> 6 is 5.
constexpr int kChannelBits = 6;
static_assert(AudioDevice::kChannels <= (1 << kChannelBits));

struct DeviceState {
    bool open = false;
    bool startedAudioSubsystem = false;
    std::uint64_t generation = 0;
    // Starts at 1 because 0 marks a channel without an owner and a ticket for no sound.
    std::uint64_t nextSerial = 1;
    std::uint64_t owner[AudioDevice::kChannels] = {};
    /// What each channel last started, and when (SDL ticks, ms), to spot a sound started twice at once.
    const Mix_Chunk* started[AudioDevice::kChannels] = {};
    std::uint64_t startedAtMs[AudioDevice::kChannels] = {};
    SoftLimiter limiter;
    int outputChannels = 2;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

int ChannelOf(std::uint64_t ticket) { return int(ticket & ((1u << kChannelBits) - 1)); }

// True also for a sound that ended by itself, since only Stop, a new sound on the channel or a
// reopened device changes the owner. IsPlaying therefore asks the mixer as well.
bool Owns(std::uint64_t ticket) {
    const DeviceState& s = state();
    return ticket != 0 && s.open && s.owner[ChannelOf(ticket)] == (ticket >> kChannelBits);
}

int MixerVolume(float volume) {
    return int(std::clamp(volume, 0.0f, 1.0f) * AudioDevice::kVoiceHeadroom * float(MIX_MAX_VOLUME) + 0.5f);
}

/// The master mix, after every channel has been added: SDL_mixer's post-mix hook.
void LimitMix(void*, Uint8* stream, int bytes) {
    DeviceState& s = state();
    s.limiter.Process({reinterpret_cast<std::int16_t*>(stream), size_t(bytes) / sizeof(std::int16_t)}, s.outputChannels);
}

/// Constant-power pan: the centre keeps both sides at full level, a side fades the other out.
void Pan(int channel, float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    if (p == 0.0f) {
        Mix_SetPanning(channel, 255, 255);  // unregisters the panning effect
        return;
    }
    // Maps -1..1 to 0..90 degrees and scales by the square root of 2, capped at full level. For
    // pan 0.5 the angle is 67.5 degrees: the left side gets 0.541 * 255 = 138, and the right, at
    // 1.307, is capped to 255.
    const float angle = (p + 1.0f) * 0.25f * 3.14159265f;
    const auto level = [](float gain) { return Uint8(std::lround(std::min(1.0f, gain * std::sqrt(2.0f)) * 255.0f)); };
    Mix_SetPanning(channel, level(std::cos(angle)), level(std::sin(angle)));
}

/// The ticket of a copy of chunk that started a moment ago and is still sounding, or 0.
std::uint64_t FreshCopyOf(const Mix_Chunk* chunk, std::uint64_t nowMs) {
    const DeviceState& s = state();
    const auto window = std::uint64_t(AudioDevice::kRestackSeconds * 1000.0f);
    for (int c = 0; c < AudioDevice::kChannels; ++c) {
        if (s.started[c] == chunk && s.owner[c] != 0 && nowMs - s.startedAtMs[c] <= window && Mix_Playing(c)) {
            return (s.owner[c] << kChannelBits) | std::uint64_t(c);
        }
    }
    return 0;
}

}  // namespace

bool AudioDevice::Open() {
    DeviceState& s = state();
    if (s.open) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no sound output (") + SDL_GetError() + "); playing silently");
            return false;
        }
        s.startedAudioSubsystem = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The subsystem is left running until Close: stopping it waits for SDL's device-watching
        // thread to wake, a tenth of a second on a machine without sound, on the way to the menu.
        Log::Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); playing silently");
        return false;
    }
    Mix_AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter works on 16-bit samples; another format (never asked for) goes out unlimited.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) {
        s.limiter = SoftLimiter(SoftLimiter::Settings{}, rate);
        s.outputChannels = channels;
        Mix_SetPostMix(LimitMix, nullptr);
    }
    s.open = true;
    ++s.generation;
    std::fill(std::begin(s.owner), std::end(s.owner), 0);
    std::fill(std::begin(s.started), std::end(s.started), nullptr);
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = state();
    if (s.open) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        s.open = false;
    }
    if (s.startedAudioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.startedAudioSubsystem = false;
    }
}

bool AudioDevice::isOpen() { return state().open; }

std::uint64_t AudioDevice::generation() { return state().generation; }

std::uint64_t AudioDevice::Play(Mix_Chunk* chunk, int loops, float volume, float pan) {
    DeviceState& s = state();
    if (!s.open || !chunk) return 0;
    const std::uint64_t nowMs = SDL_GetTicks64();
    // Only one-shot sounds are merged. The second caller gets the first one's ticket and its own
    // volume and pan are not applied; stopping either stops the one shared sound.
    if (loops == 0) {
        if (const std::uint64_t copy = FreshCopyOf(chunk, nowMs)) return copy;
    }
    // Volume and pan are set before the chunk starts, so its first block already has them.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) {
        Log::Debug("audio", "no free channel for a sound");
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    Pan(channel, pan);
    if (Mix_PlayChannel(channel, chunk, loops) != channel) return 0;
    const std::uint64_t serial = s.nextSerial++;
    // Taking over the channel voids the ticket of the sound that used it before.
    s.owner[channel] = serial;
    s.started[channel] = chunk;
    s.startedAtMs[channel] = nowMs;
    return (serial << kChannelBits) | std::uint64_t(channel);
}

void AudioDevice::SetVolume(std::uint64_t ticket, float volume) {
    if (Owns(ticket)) Mix_Volume(ChannelOf(ticket), MixerVolume(volume));
}

void AudioDevice::Stop(std::uint64_t ticket) {
    if (!Owns(ticket)) return;
    Mix_HaltChannel(ChannelOf(ticket));
    // Clearing the owner voids the ticket and keeps FreshCopyOf from returning the stopped sound.
    state().owner[ChannelOf(ticket)] = 0;
}

bool AudioDevice::IsPlaying(std::uint64_t ticket) { return Owns(ticket) && Mix_Playing(ChannelOf(ticket)) != 0; }

}  // namespace engine
