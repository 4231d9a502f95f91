#include "engine/app/MediaSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/render/Fonts.h"

namespace engine {
namespace {

/// SDL's dummy sound driver plays into nothing, yet its device would still mix every channel on a
/// thread and convert every clip for it. Headless runs on it open no device at all: sources keep
/// their playing state on their own clock without one. A real driver picked in the environment
/// (SDL_AUDIODRIVER=disk, to record a run's sound) still gets its device.
bool WantsSoundOutput(bool headless) {
    if (!headless) return true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::string_view(driver) != "dummy";
}

}  // namespace

MediaSession::MediaSession(bool headless) : m_headless(headless) {
    if (headless) {
        // Set before SDL starts; an explicit choice in the environment is kept.
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    // Desktop SDL starts with text input on; it is switched on only while a text field is focused.
    SDL_StopTextInput();
    IMG_Init(IMG_INIT_PNG);
    if (TTF_WasInit() == 0) TTF_Init();
    m_ok = true;
}

void MediaSession::OpenSound() {
    if (m_ok && WantsSoundOutput(m_headless)) AudioDevice::Open();
}

MediaSession::~MediaSession() {
    AudioDevice::Close();
    Fonts::CloseAll();
    if (TTF_WasInit() > 0) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace engine
