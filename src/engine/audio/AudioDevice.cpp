#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannelBits = 6;
static_assert(AudioDevice::kChannels <= (1 << kChannelBits));

struct DeviceState {
    bool open = false;
    bool startedAudioSubsystem = false;
    std::uint64_t generation = 0;
    std::uint64_t nextSerial = 1;
    std::uint64_t owner[AudioDevice::kChannels] = {};
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

int ChannelOf(std::uint64_t ticket) { return int(ticket & ((1u << kChannelBits) - 1)); }

bool Owns(std::uint64_t ticket) {
    const DeviceState& s = state();
    return ticket != 0 && s.open && s.owner[ChannelOf(ticket)] == (ticket >> kChannelBits);
}

int MixerVolume(float volume) { return int(std::clamp(volume, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f); }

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
        Log::Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); playing silently");
        Close();
        return false;
    }
    Mix_AllocateChannels(kChannels);
    s.open = true;
    ++s.generation;
    std::fill(std::begin(s.owner), std::end(s.owner), 0);
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = state();
    if (s.open) {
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

std::uint64_t AudioDevice::Play(Mix_Chunk* chunk, int loops, float volume) {
    DeviceState& s = state();
    if (!s.open || !chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 || channel >= kChannels) {
        Log::Debug("audio", "no free channel for a sound");
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    const std::uint64_t serial = s.nextSerial++;
    s.owner[channel] = serial;
    return (serial << kChannelBits) | std::uint64_t(channel);
}

void AudioDevice::SetVolume(std::uint64_t ticket, float volume) {
    if (Owns(ticket)) Mix_Volume(ChannelOf(ticket), MixerVolume(volume));
}

void AudioDevice::Stop(std::uint64_t ticket) {
    if (!Owns(ticket)) return;
    Mix_HaltChannel(ChannelOf(ticket));
    state().owner[ChannelOf(ticket)] = 0;
}

bool AudioDevice::IsPlaying(std::uint64_t ticket) { return Owns(ticket) && Mix_Playing(ChannelOf(ticket)) != 0; }

}  // namespace engine
